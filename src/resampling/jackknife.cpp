/*
 * Computes the jackknife of the net consumption rate C0 in the shared lifetabl store.
 * run_jackknife_omissions reruns the data reader and life01, life03 and life05 once for each
 * left-out individual, which fills PseudoC0. jack01 must come after it: it sums the pseudo-values,
 * finds their extremes, bins them, derives mean, variance, S.D. and S.E., and appends a table to
 * the report. WritePseudoValueForTtest and WriteJackknifeFrequency then write files from those
 * same cells, so the frequency file needs jack01 to have run first.
 */
#include "resampling/jackknife.h"

#include <cmath>
#include <string>

#include "cohort/resampling_readers.h"
#include "consumption/report_lines.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/descriptive.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "store/flow_record.h"
#include "textout/number_text.h"
#include "textout/writers.h"

using report_lines::line;
using report_lines::rule;

namespace {

// Ages cleared before each omission; older values beyond stay, and no
// cohort's life table reads them (every omission keeps the full cohort's MaxAge).
constexpr int kClearedAges = 300;
// Classes counted: limits 0..22, or 0..21 when the smallest value is 0.
constexpr int kLastLimit = 22;
// Classes the frequency file lists.
constexpr int kListedClasses = 21;
// Width in characters of each '=' or '-' rule of the pseudo-value table.
constexpr int kRuleLength = 42;
// A variance above this is printed as a whole number.
constexpr double kWholeVariance = 1e6;
// A class limit nearer 0 than this is a rounding remainder of 0.
constexpr double kZeroLimit = 0.000001;

// Zeroes T, c and k so that each omission's tables start from zeros rather than the previous
// omission's values; the column loop runs one past NumStages.
void clear_before_omission(lifetabl& s) {
    const int columns = s.NumStages + 1;
    for (int x = 1; x <= kClearedAges; ++x)
        for (int j = 1; j <= columns; ++j) {
            s.Txj(x, j) = 0;
            s.Cxj(x, j) = 0;
        }
    for (int x = 1; x <= kClearedAges; ++x) s.Kx(x) = 0;
}

// Returns whether the pseudo-values are all the same.
bool sums_and_range(lifetabl& s, int n) {
    // The sums are reset here because they accumulate in the store across the loop.
    s.JackSumPseudoC0 = 0;
    s.JackSumSqPseudoC0 = 0;
    descriptive::EqualValues values;
    for (int i = 1; i <= n; ++i) {
        const double p = s.PseudoC0(i);
        // The first value seeds both extremes, so no sentinel value is needed.
        if (i == 1) {
            s.JackMin = p;
            s.JackMax = p;
        } else {
            if (p > s.JackMax) s.JackMax = p;
            if (p < s.JackMin) s.JackMin = p;
        }
        s.JackSumPseudoC0 += p;
        s.JackSumSqPseudoC0 += p * p;
        // Equality is tracked exactly so that statistics can return a variance of exactly 0
        // instead of a rounding remainder.
        values.add(p);
    }
    return values.all_equal();
}

// Value v falls in class c when L(c) <= v < L(c+1); the largest value lies at
// L(20), so the counts fall into classes 0..20. With all values equal (w = 0)
// nothing is counted.
void frequency_classes(lifetabl& s, int n) {
    // Example: min 2, max 12 gives w = 0.5 and lower limits 2, 2.5, …, 12 at c = 20, 12.5 at c =
    // 21 and 13 at c = 22.
    const double w = (s.JackMax - s.JackMin) / 20;
    s.JackClassWidth = w;
    const bool from_zero = s.JackMin == 0;
    // When the smallest value is exactly 0, one fewer limit is set and searched.
    const int last = from_zero ? kLastLimit - 1 : kLastLimit;
    for (int c = 0; c <= last; ++c) {
        s.JackClassLower(c) = s.JackMin + c * w;
        s.JackClassMid(c) = s.JackClassLower(c) + w / 2;
    }
    // Counts are cleared so that a repeated call does not add to earlier counts.
    s.JackClassCount.clear();
    for (int i = 1; i <= n; ++i) {
        const double p = s.PseudoC0(i);
        // With a minimum of exactly 0, zero pseudo-values are left out of every class.
        if (from_zero && p == 0) continue;
        // The first limit above p closes its class. With min 2 and w 0.5, p = 7 fails at L(10) =
        // 7, passes at L(11) = 7.5 and is counted in class 10. When w = 0 every limit equals the
        // minimum, no test passes and nothing is counted.
        for (int k = 1; k <= last; ++k)
            if (p < s.JackClassLower(k)) {
                ++s.JackClassCount(k - 1);
                break;
            }
    }
}

// all_equal is passed on so that summarise can report the variance as exactly 0 for identical
// pseudo-values.
void statistics(lifetabl& s, int n, bool all_equal) {
    const descriptive::Summary r =
        descriptive::summarise(n, s.JackSumPseudoC0, s.JackSumSqPseudoC0, all_equal);
    s.JackMeanC0 = r.mean;
    s.JackVarC0 = r.var;
    s.JackSDC0 = r.sd;
    s.JackSEC0 = r.se;
}

double two_decimals(double v) {
    return round_decimals(v, 2);
}

void value_row(lifetabl& s, const char* label, double v) {
    line(s).col(5).text(label).col(30).num(v).end();
}

void print_table(lifetabl& s, int n) {
    // Both counters are raised before printing, so this table's numbers continue from those
    // printed earlier in the report.
    ++s.PageNo;
    ++s.TableNo;
    line(s).text("\x08").col(70).text("Page").num(s.PageNo).end();
    line(s).col(5).value(s.Project).end();
    line(s).col(5).text(s.UserName).end();
    line(s).col(5).text(s.Treatment).end();
    line(s).col(5).text("Treatment code : " + s.Treatment).end();
    line(s).text(" ").end();
    line(s).col(5).text("Table" + signed_form(s.TableNo) + ". Table of Jackknife pseudo-values").end();
    rule(s, '=', kRuleLength);
    line(s).col(5).text("Omitted no.").col(20).text("Pseudo-net predation rate").end();
    rule(s, '-', kRuleLength);
    for (int i = 1; i <= n; ++i) line(s).col(5).num(i).col(30).num(two_decimals(s.PseudoC0(i))).end();
    rule(s, '-', kRuleLength);
    value_row(s, "Mean", two_decimals(s.JackMeanC0));
    value_row(s, "Variance",
              s.JackVarC0 > kWholeVariance ? round_decimals(s.JackVarC0, 0) : two_decimals(s.JackVarC0));
    value_row(s, "S.D.", two_decimals(s.JackSDC0));
    value_row(s, "S.E.", two_decimals(s.JackSEC0));
    rule(s, '-', kRuleLength);
    value_row(s, "Original", two_decimals(s.C0Full));
    rule(s, '-', kRuleLength);
    line(s).text("    Original are the parameters calculated using all individuals.").end();
}

}  // namespace

// Expects JackN to be at least 1, because the loop stops only when JackIndex equals it. The break
// comes before the increment, so JackIndex is left at JackN.
void run_jackknife_omissions(lifetabl& s, platform::FormState& form1) {
    s.JackIndex = 1;
    for (;;) {
        clear_before_omission(s);
        // The clear, the read without individual JackIndex and the three life-table steps run in
        // this order on every pass, and each pass replaces the store's cohort.
        InputDataForJackknife(s, form1);
        life01(s);
        life03(s);
        life05(s);
        if (s.JackIndex == s.JackN) break;
        ++s.JackIndex;
    }
}

void jack01(lifetabl& s) {
    Trace(s, "jack01");
    const int n = s.JackN;
    // This call must come first, because frequency_classes reads JackMin and JackMax and
    // statistics reads the sums it sets.
    const bool all_equal = sums_and_range(s, n);
    frequency_classes(s, n);
    statistics(s, n, all_equal);
    print_table(s, n);
}

void WritePseudoValueForTtest(lifetabl& s) {
    // OutFile is left naming this file after the call.
    s.OutFile = s.BaseName + PseudoValueFileTail;
    s.files.open_output(files::Report, s.OutFile);
    const auto rec = [&s] { return record(s.files, files::Report); };
    rec().value(s.Project).end();
    rec().text(s.Treatment).end();
    rec().text(s.UserName).end();
    for (int i = 1; i <= s.JackN; ++i) rec().num(i).num(s.PseudoC0(i)).end();
    s.files.close_output(files::Report);
}

void WriteJackknifeFrequency(lifetabl& s) {
    // Closes whatever is still open in the Figure slot before that slot is reused for this file.
    s.files.close(files::Figure);
    s.OutFileTail = JackFrequencyFileTail;
    s.OutFile2 = s.BaseName + s.OutFileTail;
    s.files.open_output(files::Figure, s.OutFile2);
    const auto rec = [&s] { return record(s.files, files::Figure); };
    rec().value(s.Project).end();
    rec().text("User: " + s.UserName).end();
    rec().text("Treatment: " + s.Treatment).end();
    rec().text("Total individual =" + plain_form(s.NumIndividuals)).end();
    rec().text("Net reproductive rate (C0)").end();
    rec().text("Max of pseudo-C0 =").num(s.JackMax).text(".  Min of pseudo-C0 =").num(s.JackMin).end();
    int sum = 0;
    // Only classes 0..20 can receive counts, so class 21 adds nothing. The sum is N minus any
    // zeros skipped, or 0 when all values are equal.
    for (int c = 0; c <= kListedClasses; ++c) sum += s.JackClassCount(c);
    rec().text("Sum of frequency of C0 =").num(sum).end();
    rec().text("Class begin").text("Class center").text("Frequency").end();
    for (int c = 0; c <= kListedClasses; ++c) {
        // Only a rounding remainder of 0 becomes 0; a negative limit is kept.
        if (std::fabs(s.JackClassLower(c)) < kZeroLimit) s.JackClassLower(c) = 0;
        rec().num(s.JackClassLower(c)).num(s.JackClassMid(c)).num(s.JackClassCount(c)).end();
    }
    s.files.close_output(files::Figure);
}
