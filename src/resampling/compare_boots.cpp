/*
 * Reads a second treatment's bootstrap values and compares their mean with this program start's
 * bootstrap of C0 by a t value. missing_bootstrap decides whether there is a treatment 1 at all.
 * read_second_bootstrap parses the file with SecondFileReader, which throws a Mismatch at the
 * first departure from the layout; the Mismatch becomes a message with the path and the expected
 * layout. compare_two_bootstraps computes treatment 2's statistics and t into the Compare2 cells,
 * and write_comparison_file prints from those cells, so it must follow a successful comparison.
 */
#include "resampling/compare_boots.h"

#include <cmath>
#include <string>

#include "cohort/data_file_fields.h"
#include "cohort/field_reader.h"
#include "lifetable/descriptive.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// What the reader expects, for every refusal.
std::string expected_layout() {
    // Appended to every refusal of the reader's layout, but not to a file that cannot be opened.
    return "A second bootstrap file holds, field by field (a field ends at a comma or a line end), in this "
           "order: three texts (the first names treatment 2), a label, the sample size of treatment 2, a "
           "label, the number B of bootstrap values (" +
           plain_form(kFewestSecondValues) + " to " + plain_form(kMostSecondValues) +
           "), and then B pairs, each the number of the value (1, 2, ... B in order) and the value.";
}

// Ends both refusals of compare_two_bootstraps.
constexpr const char* kNothingWritten = "\nNo comparison was written.";

// The field that stood where a number was expected, as the message shows it.
std::string shown(const FieldFault& e) {
    // An empty field would otherwise show as a bare pair of quotes.
    return e.field().empty() ? "an empty field" : "\"" + e.field() + "\"";
}

// A place where the file differs from the layout: what should stand there.
struct Mismatch {
    // Holds only the sentence about the file's content; read_second_bootstrap adds the path and
    // the layout around it.
    std::string fault;
};

// Wraps a FieldReader and turns each FieldFault into a Mismatch. before_ is updated before each
// part of the file, so running out of fields there reads, for example, "The file ends before the
// number of bootstrap values."
class SecondFileReader {
   public:
    explicit SecondFileReader(InputFile& in) : r_(in) {}

    // The file into `second`; throws Mismatch.
    void read(SecondBootstrap& second) {
        before_ = "within its three texts";
        second.header1 = text();
        second.header2 = text();
        second.header3 = text();
        before_ = "before the sample size of treatment 2";
        // The label is read by its place and dropped, whatever its text.
        text();
        second.n = static_cast<int>(
            count("The sample size of treatment 2 should be a whole number of 1 or more", 1, 2147483647.0));
        before_ = "before the number of bootstrap values";
        text();
        const int b = static_cast<int>(count("The number of bootstrap values should be a whole number from " +
                                                 plain_form(kFewestSecondValues) + " to " +
                                                 plain_form(kMostSecondValues),
                                             kFewestSecondValues, kMostSecondValues));
        // b already lies between kFewestSecondValues and kMostSecondValues, so the size is never
        // negative.
        second.values.assign(static_cast<std::size_t>(b), 0.0);
        for (int k = 1; k <= b; ++k) {
            // For k = 3 and b = 10 this reads "after 2 of the 10 bootstrap values it announces".
            before_ =
                "after " + plain_form(k - 1) + " of the " + plain_form(b) + " bootstrap values it announces";
            const std::string serial_expected =
                "Line " + plain_form(k) + " of the values should begin with its number " + plain_form(k);
            const double serial = number(serial_expected);
            if (serial != k)
                throw Mismatch{serial_expected + "; the file holds " + plain_form(serial) + " there."};
            second.values[static_cast<std::size_t>(k - 1)] =
                number("The value of line " + plain_form(k) + " should be a number");
        }
    }

   private:
    std::string text() {
        try {
            return r_.text().text;
        } catch (const FieldFault&) {
            throw Mismatch{"The file ends " + before_ + "."};
        }
    }

    double number(const std::string& expected) {
        try {
            return r_.number();
        } catch (const FieldFault& e) {
            // Only the end of the file gives the "ends" message; any other fault shows the field
            // that stood there.
            if (e.kind() == FieldFault::Kind::EndOfFile) throw Mismatch{"The file ends " + before_ + "."};
            throw Mismatch{expected + "; the file holds " + shown(e) + " there."};
        }
    }

    // A count: a whole number from lo to hi.
    double count(const std::string& expected, double lo, double hi) {
        const double v = number(expected);
        if (!is_whole_in(v, lo, hi))
            throw Mismatch{expected + "; the file holds " + plain_form(v) + " there."};
        return v;
    }

    FieldReader r_;
    std::string before_;  // where the file would have ended, for the message
};

}  // namespace

std::optional<std::string> missing_bootstrap(const lifetabl& s) {
    // Both conditions are needed: a bootstrap that was started but not finished is refused too.
    if (s.RunMode == "b" && s.ResamplingDone == "yes") return std::nullopt;
    return "The comparison needs the bootstrap of this data file, run to its end in this start of the "
           "program: its mean and variance of C0 are treatment 1.\nPlease run Bootstrap first.";
}

std::optional<std::string> read_second_bootstrap(lifetabl& s, const std::string& path,
                                                 SecondBootstrap& second) {
    InputFile* in = nullptr;
    try {
        in = &s.files.open_input(files::Report, path);
    } catch (const NotRegularFile& e) {
        return e.what();
    } catch (const FileError& e) {
        return "The file " + path + " cannot be opened.\n" + e.what();
    }
    std::optional<std::string> fault;
    try {
        SecondFileReader(*in).read(second);
    } catch (const Mismatch& m) {
        fault = "The file " + path + " cannot be compared.\n" + m.fault + "\n" + expected_layout();
    }
    // The file is closed whether the reading succeeded or ended in a Mismatch.
    s.files.close(files::Report);
    return fault;
}

std::optional<std::string> compare_two_bootstraps(lifetabl& s, const std::string& path,
                                                  const SecondBootstrap& second) {
    const int b = static_cast<int>(second.values.size());
    descriptive::Tally values;
    for (double v : second.values) values.add(v);
    const double sum = values.sum(), sum_sq = values.sumsq();
    // A value near 1E+200, for example, squares to infinity. Because this check comes before any
    // store write, the refusal leaves the Compare2 cells unchanged.
    if (!std::isfinite(sum_sq) || !std::isfinite(sum * sum))
        return std::string("The values of the second bootstrap file are too large to square.") +
               kNothingWritten;
    // Exactly 0 when the file's values are all the same.
    const descriptive::Summary second_stats = values.summary();
    const double mean = second_stats.mean;
    const double var = second_stats.var;
    // A negative variance of C0 left by rounding counts as 0.
    const double boot_var = s.BootVarC0 < 0 ? 0 : s.BootVarC0;
    const double denominator = std::sqrt(boot_var + var);
    // The negated test also catches a NaN, not only 0.
    if (!(denominator > 0))
        return std::string("Both bootstraps have a variance of 0, so t has no value.") + kNothingWritten;
    // For example, mean2 = 5, mean1 = 3, var1 = 1 and var2 = 3 give a denominator of 2 and t = 1.
    const double t = std::fabs(mean - s.BootMeanC0) / denominator;

    // The store is written only after both refusals above are ruled out.
    s.Compare2File = path;
    s.Compare2Header1 = second.header1;
    s.Compare2Header2 = second.header2;
    s.Compare2Header3 = second.header3;
    s.Compare2N = second.n;
    s.Compare2B = b;
    // Compare2BootValue is indexed 1..b, so file value k goes to cell k.
    s.Compare2BootValue.allocate(b);
    for (int k = 1; k <= b; ++k) s.Compare2BootValue(k) = second.values[static_cast<std::size_t>(k - 1)];
    s.Compare2Sum = sum;
    s.Compare2SumSq = sum_sq;
    s.Compare2Mean = mean;
    s.Compare2Var = var;
    s.Compare2SE = std::sqrt(var);
    s.Compare2TValue = t;
    return std::nullopt;
}

void write_comparison_file(lifetabl& s) {
    // For BaseName "c1" this gives "c1_6-Compare2Bs-output.txt".
    s.OutputFileName = s.BaseName + ComparisonFileTail;
    s.files.open_output(files::Report, s.OutputFileName);
    // Each call starts a new report line on file number 3.
    const auto line = [&s] { return report(s.files, files::Report); };
    const std::string equals(60, '='), dashes(60, '-');
    line().text("Treatment 1: ").value(s.Project).end();
    line().text("Treatment 2: " + s.Compare2Header1).end();
    line().text(equals).end();
    // The headings start two columns to the right of the numbers they head, which begin at 15 and
    // 40.
    line().col(17).text("Treatment 1").col(42).text("Treatment 2").end();
    line().text(dashes).end();
    line().text("Mean =").col(15).num(s.BootMeanC0).col(40).num(s.Compare2Mean).end();
    line().text("Variance =").col(15).num(s.BootVarC0).col(40).num(s.Compare2Var).end();
    line().text("SE =").col(15).num(s.BootSEC0).col(40).num(s.Compare2SE).end();
    line().text(dashes).end();
    line().text("t-value =").num(s.Compare2TValue).end();
    line().text(" ").end();
    line().end();
    s.files.close_output(files::Report);
}
