#include "cohort/spec_boot_sample.h"

#include <filesystem>

#include "cohort/data_errors.h"
#include "cohort/derived_data_file.h"
#include "cohort/field_reader.h"
#include "cohort/input_data_a.h"
#include "store/flow_record.h"
#include "store/lifetabl.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

const char* const ChooseAnother = "\nPlease choose a bootstrap sample record of this cohort.";

DataError record_error(const std::string& sentence) {
    return DataError(std::string(data_errors::Title), sentence + ChooseAnother);
}

// The fields of the record, with its faults worded as data errors.
class SampleRecordFields {
   public:
    explicit SampleRecordFields(InputFile& in) : r_(in) {}

    std::string text() {
        try {
            return r_.text().text;
        } catch (const FieldFault&) {
            throw ends_early();
        }
    }
    void skip() {
        try {
            r_.text_or_number();
        } catch (const FieldFault&) {
            throw ends_early();
        }
    }
    double number() {
        try {
            return r_.number();
        } catch (const FieldFault& e) {
            if (e.kind() == FieldFault::Kind::EndOfFile) throw ends_early();
            throw record_error("A text where a number is expected in the bootstrap sample record: " +
                               data_errors::shown_field(e.field()));
        }
    }
    int whole_number() {
        const double v = number();
        if (!IsWholeIn(v, -2147483647.0, 2147483647.0))
            throw record_error("The bootstrap sample record holds " + plain_form(v) +
                               " where a whole number is expected.");
        return static_cast<int>(v);
    }

   private:
    static DataError ends_early() {
        return record_error("The bootstrap sample record ends before it is complete.");
    }
    FieldReader r_;
};

// Report style: each item followed by ",", the last one ending the line.
void write_fields(ReportLine line, const lifetabl& s, int k, int j) {
    for (int p = 1; p <= cap::Field; ++p) {
        const double v = s.ConsumeOriginal(k, j, p);
        line.num(v);
        if (v < 0 || p == cap::Field) break;  // the -1 marker ends the block
        line.text(",");
    }
    line.end();
}

void write_member(lifetabl& s, int i, int k) {
    const int m = s.NumStages;
    ReportLine record = report(s.files, files::OneSample);
    record.num(i).text(",").text(s.SexCode(k)).text(",");
    const bool adult = s.SexCode(k) == "F" || s.SexCode(k) == "M";
    int stages = m;
    for (int j = 1; j < m; ++j) {
        if (!adult && s.Duration(k, j) <= 0) {
            stages = j;  // the death stage ends the line
            break;
        }
        record.num(s.Duration(k, j)).text(",");
    }
    record.num(s.Duration(k, stages)).end();
    for (int j = 1; j <= stages; ++j) write_fields(report(s.files, files::OneSample), s, k, j);
}

void write_file(lifetabl& s) {
    const int n = s.NumIndividuals;
    const int m = s.NumStages;
    record(s.files, files::OneSample).text(s.SpecSampleLine1 + ": " + plain_form(s.SpecSampleNo)).end();
    record(s.files, files::OneSample).text(s.SpecSampleLine3).end();
    record(s.files, files::OneSample).text(s.SpecSampleLine2).end();
    record(s.files, files::OneSample).num(n).end();
    record(s.files, files::OneSample).num(s.SexCount).num(m).end();
    for (int g = 1; g <= s.SexCount; ++g) {
        ReportLine line = report(s.files, files::OneSample);
        line.text(data_file_name(s.SexName(g)));
        for (int j = 1; j <= m; ++j) line.text(",").text(data_file_name(s.StageName(g, j)));
        line.end();
    }
    record(s.files, files::OneSample).text(s.SpecialGroup(1)).text(s.SpecialGroup(2)).end();
    // As many members as the data file has individuals.
    for (int i = 1; i <= n; ++i) write_member(s, i, s.BootSampleIndiv(i, 1));
}

}  // namespace

void InputSpecBootSample(lifetabl& s) {
    Trace(s, "InputSpecBootSample");
    SampleRecordFields f(s.files.in(files::BootSample));
    s.SpecSampleLine1 = f.text();
    s.SpecSampleLine2 = f.text();
    s.SpecSampleLine3 = f.text();
    f.skip();
    f.number();  // a count of the companion program
    f.skip();
    s.SpecBootN = f.whole_number();
    f.skip();
    s.SpecSampleNo = f.whole_number();
    // The written file copies members 1..N: a record of any other size is not
    // a sample of this cohort.
    const int n = s.NumIndividuals;
    if (s.SpecBootN != n)
        throw record_error("The bootstrap sample record lists " + plain_form(s.SpecBootN) +
                           " members, but the data file holds " + plain_form(n) + " individuals.");
    for (int k = 1; k <= s.SpecBootN; ++k) {
        const int member = f.whole_number();
        if (member < 1 || member > n)
            throw record_error("Member no. " + plain_form(k) +
                               " of the bootstrap sample record is individual no. " + plain_form(member) +
                               ", but the data file holds individuals no. 1 to " + plain_form(n) + ".");
        s.BootSampleIndiv(k, 1) = member;
    }
    f.skip();
    f.number();
    f.skip();
    f.number();
    s.files.close(files::BootSample);
}

void WriteSpecBootSampleFile(lifetabl& s) {
    Trace(s, "WriteSpecBootSampleFile");
    const std::string path = s.files.out(files::OneSample).path();
    try {
        InputDataA(s);
        write_file(s);
        s.files.close(files::OneSample);
    } catch (...) {
        // The file is removed, so a failure to close it loses nothing more.
        try {
            s.files.close(files::OneSample);
        } catch (const FileError&) {
        }
        std::error_code ec;
        std::filesystem::remove(path, ec);
        throw;
    }
}
