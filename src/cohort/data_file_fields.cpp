#include "cohort/data_file_fields.h"

#include <cmath>

#include "cohort/data_errors.h"
#include "store/lifetabl.h"

namespace {

std::string checked_header_text(TextField f) {
    if (f.stray_quote || f.text.find('"') != std::string::npos)
        throw data_errors::header_text_with_quote(f.text);
    return std::move(f.text);
}

}  // namespace

Value DataFileFields::header_value() {
    try {
        Value v = r_.text_or_number();
        if (!v.is_number && v.text.find('"') != std::string::npos)
            throw data_errors::header_text_with_quote(v.text);
        return v;
    } catch (const FieldFault&) {
        throw data_errors::header_ends_early();  // a text field fails only at the end of the file
    }
}

std::string DataFileFields::header_text() {
    try {
        return checked_header_text(r_.text());
    } catch (const FieldFault&) {
        throw data_errors::header_ends_early();
    }
}

double DataFileFields::header_number(std::string_view what) {
    try {
        return r_.number();
    } catch (const FieldFault& e) {
        if (e.kind() == FieldFault::Kind::EndOfFile) throw data_errors::header_ends_early();
        throw data_errors::header_not_a_number(what, e.field());
    }
}

double DataFileFields::number(int i) {
    try {
        return r_.number();
    } catch (const FieldFault& e) {
        if (e.kind() == FieldFault::Kind::EndOfFile) throw data_errors::record_ends_early(i);
        throw data_errors::record_not_a_number(i, e.field());
    }
}

std::string DataFileFields::text(int i) {
    try {
        return r_.text().text;
    } catch (const FieldFault&) {
        throw data_errors::record_ends_early(i);
    }
}

void DataFileFields::expect_end(int last) {
    if (!r_.only_separators_left()) throw data_errors::data_after_last_record(last);
}

bool IsWholeIn(double v, double lo, double hi) {
    return v >= lo && v <= hi && v == std::floor(v);
}

bool IsSexCode(const std::string& code) {
    return code == "F" || code == "M" || code == "N";
}

void RaiseMaxAgeWithData(lifetabl& s, double x) {
    if (s.MaxAgeWithData < x) s.MaxAgeWithData = x;
}

int ReadDataFileHeader(lifetabl& s, DataFileFields& f) {
    s.Project = f.header_value();
    s.UserName = f.header_text();
    s.Treatment = f.header_text();
    const double n = f.header_number("the number of individuals");
    if (!IsWholeIn(n, 1, cap::Individual)) throw data_errors::individuals_out_of_range(n);
    const double sex_lines = f.header_number("the number of sex lines");
    if (!IsWholeIn(sex_lines, 1, cap::SexLine)) throw data_errors::sex_lines_out_of_range(sex_lines);
    s.SexCount = static_cast<int>(sex_lines);
    const double stages = f.header_number("the number of stages");
    if (!IsWholeIn(stages, data_limits::MinStages, data_limits::MaxStages))
        throw data_errors::stages_out_of_range(stages);
    s.NumStages = static_cast<int>(stages);

    const int m = s.NumStages;
    for (int g = 1; g <= s.SexCount; ++g) {
        s.SexName(g) = f.header_text();
        for (int j = 1; j <= m; ++j) s.StageName(g, j) = f.header_text();
    }
    // The special-group statistics run from its first to its last stage as
    // the stages of the first sex line name them.
    for (int k = 0; k <= 1; ++k) {
        s.SpecialGroup(k + 1) = f.header_text();
        bool found = false;
        for (int j = 1; j <= m && !found; ++j) found = s.StageName(1, j) == s.SpecialGroup(k + 1);
        if (!found) throw data_errors::special_group_not_a_stage(s.SpecialGroup(k + 1));
    }
    return static_cast<int>(n);
}

double ReadDuration(DataFileFields& f, int i, double& life) {
    const double d = f.number(i);
    if (d != std::floor(d)) throw data_errors::duration_not_whole(i);
    life += std::fabs(d);
    if (life > data_limits::MaxLifeSpan) throw data_errors::life_too_long(i);
    return d;
}
