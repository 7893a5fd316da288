/*
 * Wraps one FieldReader so that each fault of a field becomes a DataError naming the header or
 * record i, and folds every record field into a per-record hash that lets the resampling readers
 * check that the file still holds the analysed cohort. ReadDataFileHeader reads the header cells
 * in file order, checking each limit as it goes, and holds back a sex-line layout fault until a
 * special-group name matches no stage. Record readers call number(i) and text(i), then compare
 * record_digest(i) through expect_analysed_record. The digest restarts whenever i changes, so a
 * record's fields must all be read before the next record's. header_digest folds the header cells
 * with the same hash.
 */
#include "cohort/data_file_fields.h"

#include <cmath>
#include <optional>

#include "cohort/data_errors.h"
#include "store/lifetabl.h"

namespace {

// How the fields of sex line g stood on the lines of the file.
class SexLineLayout {
   public:
    SexLineLayout(int g, int m) : g_(g), m_(m) {}
    // Only the first field that ends a line is kept: with m = 3, a code and three names with the
    // line ending after the third name give first_end_ = 3.
    void add(const std::string& field, bool ended_line) {
        if (field.find('\t') != std::string::npos) tab_ = true;
        if (ended_line && first_end_ < 0) first_end_ = fields_;
        ++fields_;
    }
    // Its code and m names on a line of their own, or what is wrong.
    std::optional<DataError> fault() const {
        // The layout is right only when the first line end came after name m. A tab is reported
        // before a wrong count. Example: with m = 3, a line "F,a,b" ends at field 2, giving
        // sex_line_stage_count(g, 2, 3). When no field ended a line, the names ran on past m.
        if (first_end_ == m_) return std::nullopt;
        if (tab_) return data_errors::sex_line_with_tabs(g_);
        if (first_end_ >= 0) return data_errors::sex_line_stage_count(g_, first_end_, m_);
        return data_errors::sex_line_too_many_stages(g_, m_);
    }

   private:
    int g_, m_;
    int fields_ = 0;      // fields read: the code is field 0, name j field j
    int first_end_ = -1;  // the first field that ended a line
    bool tab_ = false;
};

// Refuses a quote left by a quoted field that was not closed or had text after it (stray_quote),
// as well as a quote inside the text.
std::string checked_header_text(TextField f) {
    if (f.stray_quote || f.text.find('"') != std::string::npos)
        throw data_errors::header_text_with_quote(f.text);
    return std::move(f.text);
}

// A fault of the header's fields; `what` names a number expected.
DataError header_fault(const FieldFault& e, std::string_view what = "") {
    switch (e.kind()) {
        case FieldFault::Kind::EndOfFile:
            return data_errors::header_ends_early();
        case FieldFault::Kind::OutOfRange:
            return data_errors::header_number_out_of_range(what, e.field());
        case FieldFault::Kind::TooLong:
            return data_errors::header_field_too_long(e.field());
        case FieldFault::Kind::NotPlainText:
            return data_errors::header_not_plain_text();
        case FieldFault::Kind::NotANumber:
            break;
    }
    return data_errors::header_not_a_number(what, e.field());
}

// Same mapping as header_fault, with each message naming record i.
DataError record_fault(const FieldFault& e, int i) {
    switch (e.kind()) {
        case FieldFault::Kind::EndOfFile:
            return data_errors::record_ends_early(i);
        case FieldFault::Kind::OutOfRange:
            return data_errors::record_number_out_of_range(i, e.field());
        case FieldFault::Kind::TooLong:
            return data_errors::record_field_too_long(i, e.field());
        case FieldFault::Kind::NotPlainText:
            return data_errors::record_not_plain_text(i);
        case FieldFault::Kind::NotANumber:
            break;
    }
    return data_errors::record_not_a_number(i, e.field());
}

// FNV-1a, 64 bits.
constexpr std::uint64_t DigestStart = 14695981039346656037ull;
constexpr std::uint64_t DigestPrime = 1099511628211ull;

std::uint64_t folded(std::uint64_t h, const void* bytes, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    // One byte at a time: xor, then multiply, with the product wrapping modulo 2^64.
    for (std::size_t k = 0; k < size; ++k) h = (h ^ b[k]) * DigestPrime;
    return h;
}

std::uint64_t folded(std::uint64_t h, const std::string& text) {
    const std::uint64_t size = text.size();
    // The length goes in before the bytes, so field boundaries change the hash.
    return folded(folded(h, &size, sizeof size), text.data(), text.size());
}

}  // namespace

Value DataFileFields::header_value() {
    try {
        // A quote-free text that reads as a number comes back as a number; only text values are
        // checked for quotes.
        Value v = r_.text_or_number();
        if (!v.is_number && v.text.find('"') != std::string::npos)
            throw data_errors::header_text_with_quote(v.text);
        return v;
    } catch (const FieldFault& e) {
        throw header_fault(e);
    }
}

std::string DataFileFields::header_text() {
    try {
        return checked_header_text(r_.text());
    } catch (const FieldFault& e) {
        throw header_fault(e);
    }
}

double DataFileFields::header_number(std::string_view what) {
    try {
        // No limits are checked here; ReadDataFileHeader checks each number against its range.
        return r_.number();
    } catch (const FieldFault& e) {
        throw header_fault(e, what);
    }
}

double DataFileFields::number(int i) {
    double v = 0;
    try {
        v = r_.number();
    } catch (const FieldFault& e) {
        throw record_fault(e, i);
    }
    // The magnitude check follows the read, so a number of 1e15 or more is refused before it
    // reaches the digest.
    if (std::fabs(v) >= data_limits::MaxMagnitude) throw data_errors::number_too_large(i, v);
    const double by_value = v == 0 ? 0.0 : v;  // -0 reads as 0
    // The double's own bytes are folded, so 5, 5.0 and a quoted "5" all read as the same value and
    // fold alike.
    fold(i, &by_value, sizeof by_value);
    return v;
}

std::string DataFileFields::text(int i) {
    std::string t;
    try {
        t = r_.text().text;
    } catch (const FieldFault& e) {
        throw record_fault(e, i);
    }
    const std::uint64_t size = t.size();  // so that "ab","c" differs from "a","bc"
    fold(i, &size, sizeof size);
    fold(i, t.data(), t.size());
    return t;
}

// The first field of a new record resets the hash, and record_digest of the earlier record then
// gives 0.
void DataFileFields::fold(int i, const void* bytes, std::size_t size) {
    if (i != digest_record_) {
        digest_record_ = i;
        digest_ = DigestStart;
    }
    digest_ = folded(digest_, bytes, size);
}

std::uint64_t header_digest(const lifetabl& s) {
    std::uint64_t h = DigestStart;
    const int counts[] = {s.SexCount, s.NumStages};
    // S and m go in as raw ints, then each name with its length, in the order the header holds
    // them.
    h = folded(h, counts, sizeof counts);
    for (int g = 1; g <= s.SexCount; ++g) {
        h = folded(h, s.SexName(g));
        for (int j = 1; j <= s.NumStages; ++j) h = folded(h, s.StageName(g, j));
    }
    return folded(folded(h, s.SpecialGroup(1)), s.SpecialGroup(2));
}

void expect_analysed_header(const lifetabl& s, int n) {
    const CohortPrint& analysed = s.AnalysedCohort;
    // An N of 0 means that no Basic Run recorded a cohort, so nothing is compared.
    if (analysed.N == 0) return;
    if (n != analysed.N) throw data_errors::cohort_size_changed(n, analysed.N);
    if (header_digest(s) != analysed.header) throw data_errors::cohort_header_changed();
}

void expect_analysed_record(const lifetabl& s, const DataFileFields& f, int i) {
    const CohortPrint& analysed = s.AnalysedCohort;
    // Records past the analysed N are skipped, since expect_analysed_header has already refused a
    // changed N.
    if (analysed.N == 0 || i > analysed.N) return;
    if (f.record_digest(i) != analysed.records(i)) throw data_errors::cohort_record_changed(i);
}

void DataFileFields::expect_end(int last) {
    try {
        if (!r_.only_separators_left()) throw data_errors::data_after_last_record(last);
    } catch (const FieldFault& e) {
        // A NUL byte found after the last record is reported against record `last`.
        throw record_fault(e, last);
    }
}

bool is_whole_in(double v, double lo, double hi) {
    // A NaN fails every comparison, so it is never whole.
    return v >= lo && v <= hi && v == std::floor(v);
}

bool is_sex_code(const std::string& code) {
    return code == "F" || code == "M" || code == "N";
}

int SexLineOf(const lifetabl& s, const std::string& code) {
    for (int g = 1; g <= s.SexCount; ++g)
        if (s.SexName(g) == code) return g;
    return 0;
}

void raise_max_age_with_data(lifetabl& s, double x) {
    if (s.MaxAgeWithData < x) s.MaxAgeWithData = x;
}

int ReadDataFileHeader(lifetabl& s, DataFileFields& f) {
    s.Project = f.header_value();
    s.UserName = f.header_text();
    s.Treatment = f.header_text();
    const double n = f.header_number("the number of individuals");
    // is_whole_in is checked before each cast, so every static_cast to int takes a whole value in
    // range.
    if (!is_whole_in(n, 1, cap::Individual)) throw data_errors::individuals_out_of_range(n);
    const double sex_lines = f.header_number("the number of sex lines");
    if (!is_whole_in(sex_lines, 1, cap::SexLine)) throw data_errors::sex_lines_out_of_range(sex_lines);
    s.SexCount = static_cast<int>(sex_lines);
    const double stages = f.header_number("the number of stages");
    if (!is_whole_in(stages, data_limits::MinStages, data_limits::MaxStages))
        throw data_errors::stages_out_of_range(stages);
    s.NumStages = static_cast<int>(stages);

    const int m = s.NumStages;
    std::optional<DataError> layout;  // the first sex line not on a line of its own
    for (int g = 1; g <= s.SexCount; ++g) {
        SexLineLayout line(g, m);
        // Each name's line end is noted straight after it is read, since text_ended_line tells
        // only of the latest field.
        s.SexName(g) = f.header_text();
        line.add(s.SexName(g), f.text_ended_line());
        for (int j = 1; j <= m; ++j) {
            s.StageName(g, j) = f.header_text();
            line.add(s.StageName(g, j), f.text_ended_line());
        }
        // Only the first sex line with a faulty layout is kept.
        if (!layout) layout = line.fault();
    }
    // The special-group statistics run from its first to its last stage as
    // the stages of the first sex line name them.
    for (int k = 0; k <= 1; ++k) {
        s.SpecialGroup(k + 1) = f.header_text();
        bool found = false;
        for (int j = 1; j <= m && !found; ++j) found = s.StageName(1, j) == s.SpecialGroup(k + 1);
        if (found) continue;
        // A misplaced sex line shifts every field after it, so its layout fault explains a failed
        // match better than the name does.
        if (layout) throw *layout;
        if (s.SpecialGroup(k + 1).find('\t') != std::string::npos)
            throw data_errors::special_group_with_tab();
        throw data_errors::special_group_not_a_stage(s.SpecialGroup(k + 1));
    }
    return static_cast<int>(n);
}

double ReadDuration(DataFileFields& f, int i, double& life) {
    const double d = f.number(i);
    if (d != std::floor(d)) throw data_errors::duration_not_whole(i);
    // Negative durations also count toward the life: durations 300, -200 and 105 give 605, which
    // is refused at the third.
    life += std::fabs(d);
    if (life > data_limits::MaxLifeSpan) throw data_errors::life_too_long(i);
    return d;
}
