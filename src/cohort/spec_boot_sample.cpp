#include "cohort/spec_boot_sample.h"

#include "cohort/data_errors.h"
#include "cohort/derived_data_file.h"
#include "cohort/field_reader.h"
#include "cohort/input_data_a.h"
#include "store/flow_record.h"
#include "store/lifetabl.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// The fields of the record, with its faults worded as data errors.
class SampleRecordFields {
   public:
    explicit SampleRecordFields(InputFile& in) : r_(in) {}

    // The field `read_field` reads; its fault worded as a data error.
    template <class Read>
    auto read(Read read_field) -> decltype(read_field()) {
        try {
            return read_field();
        } catch (const FieldFault& e) {
            throw data_errors::sample_record_fault(e);
        }
    }

    // A text that goes into the header of the file written: the header's
    // rules apply, so that the file opens.
    std::string header_text() {
        const TextField f = read([this] { return r_.text(); });
        if (f.stray_quote || f.text.find('"') != std::string::npos)
            throw data_errors::sample_record_text_with_quote(f.text);
        return f.text;
    }
    void skip() {
        read([this] { return r_.text_or_number(); });
    }
    double number() {
        return read([this] { return r_.number(); });
    }
    int whole_number() {
        const double v = number();
        if (!is_whole_in(v, -2147483647.0, 2147483647.0)) throw data_errors::sample_record_not_whole(v);
        return static_cast<int>(v);
    }

   private:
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
    s.SpecSampleLine1 = f.header_text();
    s.SpecSampleLine2 = f.header_text();
    s.SpecSampleLine3 = f.header_text();
    f.skip();
    f.number();  // a count of the companion program
    f.skip();
    s.SpecBootN = f.whole_number();
    f.skip();
    s.SpecSampleNo = f.whole_number();
    // The first line of the file written joins the first text and the number.
    const std::string first_line = s.SpecSampleLine1 + ": " + plain_form(s.SpecSampleNo);
    if (first_line.size() > MaxFieldBytes)
        throw data_errors::sample_record_fault(
            FieldFault(FieldFault::Kind::TooLong, first_line.substr(0, 64)));
    // The written file copies members 1..N: a record of any other size is not
    // a sample of this cohort.
    const int n = s.NumIndividuals;
    if (s.SpecBootN != n) throw data_errors::sample_record_size(s.SpecBootN, n);
    s.BootSampleIndiv.allocate(n, {1, 1});
    for (int k = 1; k <= s.SpecBootN; ++k) {
        const int member = f.whole_number();
        if (member < 1 || member > n) throw data_errors::sample_record_member(k, member, n);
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
    try {
        InputDataA(s);
        write_file(s);
        s.files.close(files::OneSample);
    } catch (...) {
        // Half written: never given its name, so an earlier file of the name
        // stays whole.
        s.files.discard(files::OneSample);
        throw;
    }
}
