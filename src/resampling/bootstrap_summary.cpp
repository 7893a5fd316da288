/*
 * Summarises the bootstrap replicates held on the lifetabl. Boot01 (random mode) and Boot01Same
 * (same-samples mode) first sum each statistic and its squares over b = 1..B and track the
 * smallest and largest C0 with extremes. They then call bootstrap_classes, which needs those
 * extremes, and turn the sums into mean, variance and S.E. with bootstrap_stats. Next each opens
 * the report through open_report, raises TableNo for its table heading, writes the table and
 * closes the file. BootStageMeanSub writes onto a report its caller has opened, and Boot1StageMean
 * writes only its trace line.
 */
#include "resampling/bootstrap_summary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "lifetable/descriptive.h"
#include "lifetable/sex_line.h"
#include "store/flow_record.h"
#include "textout/missing_statistic.h"
#include "textout/number_text.h"
#include "textout/text_lines.h"
#include "textout/writers.h"

namespace {

// The bootstrap statistics of B values from their sum and sum of squares:
// the mean, the variance (exactly 0 when every value is the same; below 0
// from rounding: 0) and its root, the S.E.
struct Stats {
    double mean = 0, var = 0, se = 0;
};
// The all_equal flag of the collected values lets summarise return exactly 0 for the variance and
// S.E. For example, five replicates all 0.3 give a mean of 0.3 and a variance of 0, not a rounding
// remainder. The summary's sd becomes the S.E.
Stats bootstrap_stats(double sum, double sum_sq, int count, const descriptive::EqualValues& values) {
    const descriptive::Summary r = descriptive::summarise(count, sum, sum_sq, values.all_equal());
    return {r.mean, r.var, r.sd};
}

// Smallest and largest of the values seen so far; a tie keeps the earlier.
void extremes(int b, double v, double& min, double& max) {
    // The first replicate seeds both bounds, so callers must pass b in order starting at 1. Values
    // left over from an earlier run are overwritten there and never compared.
    if (b == 1) {
        min = max = v;
        return;
    }
    if (v > max) max = v;
    if (v < min) min = v;
}

// A run of width copies of c from column 5, used as the table's top, middle and bottom lines.
void rule(FileTable& files, int width, char c) {
    report(files, files::Report).col(5).text(std::string(static_cast<std::size_t>(width), c)).end();
}

// Variance: fewer decimals once it is large.
double shown_variance(double var, double limit, int large, int small) {
    // Example with limit 10000, large 2 and small 4: 12345.678 shows as 12345.68, and 0.123456 as
    // 0.1235.
    return round_decimals(var, var > limit ? large : small);
}

std::string table_heading(const lifetabl& s, const char* title) {
    return "Table" + signed_form(s.TableNo) + title;
}

void open_report(lifetabl& s) {
    s.OutputFileName = s.BaseName + BootReportTail;
    s.files.open_output(files::Report, s.OutputFileName, OutputMode::WholeOnClose);
}

}  // namespace

void bootstrap_classes(lifetabl& s) {
    // Twenty classes of width w span BootMinC0 to BootMaxC0. For example, min 2 and max 6 give w =
    // 0.2 and lower limits 2, 2.2, 2.4, and so on, each class's centre half a width above its
    // lower limit. Limits are filled for classes 0..23, past the maximum at class 20.
    const double w = (s.BootMaxC0 - s.BootMinC0) / 20;
    s.BootClassWidth = w;
    for (int c = 0; c <= 23; ++c) {
        s.BootClassLower(c) = c * w + s.BootMinC0;
        s.BootClassMid(c) = w / 2 + s.BootClassLower(c);
    }
    for (int b = 1; b <= s.BootCount; ++b) {
        const double v = s.BootC0(b);
        // Replicates whose C0 is 0 are left out of every class.
        if (v == 0) continue;
        // The first lower limit above v closes v's class, which is the one before it. With min 2
        // and w 0.2, v = 2.5 first falls below L(3) = 2.6 and counts in class 2. v = 6, the
        // maximum, counts in class 20, whose lower limit it equals.
        for (int c = 0; c <= 22; ++c)
            if (v < s.BootClassLower(c)) {
                // v reaches the minimum L(0), so c is at least 1.
                if (c > 0) s.BootClassCount(c - 1) += 1;
                break;
            }
    }
}

void Boot01(lifetabl& s, const platform::Clock& clock) {
    Trace(s, "Boot01");
    const int count = s.BootCount;
    s.BootSumC0 = 0;
    s.BootSumSqC0 = 0;
    descriptive::EqualValues c0_values;
    for (int b = 1; b <= count; ++b) {
        const double v = s.BootC0(b);
        extremes(b, v, s.BootMinC0, s.BootMaxC0);
        s.BootSumC0 += v;
        s.BootSumSqC0 += v * v;
        c0_values.add(v);
    }
    // The classes must come after the loop, because they are built from the minimum and maximum it
    // has just found.
    bootstrap_classes(s);
    const Stats c0 = bootstrap_stats(s.BootSumC0, s.BootSumSqC0, count, c0_values);
    s.BootMeanC0 = c0.mean;
    s.BootVarC0 = c0.var;
    s.BootSEC0 = c0.se;

    open_report(s);
    FileTable& f = s.files;
    constexpr int R = files::Report;
    // Raised before the heading so that this table carries the new number.
    s.TableNo += 1;
    report(f, R).col(5).value(s.Project).end();
    report(f, R).col(5).text(s.Treatment).end();
    report(f, R).col(5).text("Analyzed on : " + platform::general_text(clock.now())).end();
    report(f, R).text(" ").end();
    report(f, R).col(5).text(table_heading(s, ". Table of net consumption rate")).end();
    rule(f, 37, '=');
    report(f, R).col(5).text("Bootstrap no.").col(22).text("Net consumption rate").end();
    rule(f, 37, '-');
    // The replicate lines in memory, written in one piece.
    std::string lines;
    // About 40 characters per replicate line. max(count, 0) keeps a negative count from turning
    // into a huge size_t.
    lines.reserve(static_cast<std::size_t>(std::max(count, 0)) * 40);
    for (int b = 1; b <= count; ++b)
        ReportText(lines).col(5).num(b).col(26).num(round_decimals(s.BootC0(b), 4)).end();
    f.out(R).write_lines(lines);
    rule(f, 37, '-');
    report(f, R).col(5).text("Mean").col(26).num(round_decimals(s.BootMeanC0, 4)).end();
    // A variance above 10000 prints with 2 decimals, any other with 4.
    report(f, R).col(5).text("Variance").col(26).num(shown_variance(s.BootVarC0, 10000, 2, 4)).end();
    report(f, R).col(5).text("S.E.").col(26).num(round_decimals(s.BootSEC0, 4)).end();
    rule(f, 37, '-');
    report(f, R).col(5).text("Original").col(26).num(round_decimals(s.OriginalC0, 4)).end();
    rule(f, 37, '-');
    // Four spaces of indent followed by 67 '=' characters, framing the note below.
    const std::string equals = "    " + std::string(67, '=');
    report(f, R).text("    Original is the parameter calculated using all individuals.").end();
    report(f, R).text(equals).end();
    report(f, R).text("    If you don't use the same bootstrap samples of life table analysis,").end();
    report(f, R).text("    you cannot estimate the standard errors of Qp.").end();
    report(f, R).text(equals).end();
    f.close_output(R);
}

namespace {

// One report row's values in column order: C0, R0, Qp, Psi, the FP column and lambda.
struct ValueRow {
    double c0, r0, qp, psi, fp, lambda;
};

// Psi and FP are computed from an SASD file only: without one they print as
// not computed.
void value_row(FileTable& f, const ValueRow& v, int c0_d, int r0_d, int qp_d, int psi_d, int fp_d,
               int lambda_d, bool with_sasd) {
    // The caller writes the row label at column 5 just before and does not end the line. The six
    // values follow from column 15, each rounded to its own number of decimals, and end() closes
    // the row.
    ReportLine l = report(f, files::Report);
    l.col(15).num(round_decimals(v.c0, c0_d)).col(27).num(round_decimals(v.r0, r0_d));
    l.col(37).num(round_decimals(v.qp, qp_d));
    statistic(l.col(50), with_sasd, round_decimals(v.psi, psi_d));
    statistic(l.col(60), with_sasd, round_decimals(v.fp, fp_d));
    l.col(70).num(round_decimals(v.lambda, lambda_d)).end();
}

void same_samples_heading(FileTable& f) {
    report(f, files::Report)
        .col(18)
        .text("C0")
        .col(30)
        .text("R0")
        .col(40)
        .text("Qp")
        .col(50)
        .text(" Psi")
        .col(60)
        .text(" FP (FC)")
        .col(73)
        .text("lambda")
        .end();
}

}  // namespace

void Boot01Same(lifetabl& s, const platform::Clock& clock) {
    Trace(s, "Boot01Same");
    const int count = s.BootCount;
    const int m = s.NumStages;
    // The female and male groups are the sex lines coded "F" and "M".
    const int females = sex_line_of(s, "F");
    // sex_line_of returns 0 when no sex line has that code.
    const int males = sex_line_of(s, "M");
    // An absent group contributes 0 to every replicate. All its values are then equal, so its
    // variance and S.E. come out exactly 0.
    const auto group_mean = [&](int line, int b, int j) {
        return line != 0 ? s.BootConsMeanSex(b, line, j) : 0.0;
    };

    s.BootSumC0 = s.BootSumSqC0 = 0;
    s.BootOmegaSum = s.BootOmegaSumSq = 0;
    s.BootSumSqPsi = 0;
    using descriptive::EqualValues;
    // Indexed by stage 1..m, with index 0 unused, so m must not exceed cap::Stage.
    std::array<EqualValues, cap::Stage + 1> pj_values{}, group1_values{}, group2_values{};
    EqualValues c0_values, qp_values, psi_values, omega_values;
    for (int b = 1; b <= count; ++b) {
        for (int j = 1; j <= m; ++j) {
            const auto slot = static_cast<std::size_t>(j);
            const double p = s.BootStageConsMean(b, j);
            s.BootPjSum(j) += p;
            s.BootPjSumSq(j) += p * p;
            pj_values[slot].add(p);
            const double g1 = group_mean(females, b, j);
            s.BootPjGroup1Sum(j) += g1;
            s.BootPjGroup1SumSq(j) += g1 * g1;
            group1_values[slot].add(g1);
            const double g2 = group_mean(males, b, j);
            s.BootPjGroup2Sum(j) += g2;
            s.BootPjGroup2SumSq(j) += g2 * g2;
            group2_values[slot].add(g2);
        }
        const double c0 = s.BootC0(b);
        // Qp is computed and stored per replicate so that the detailed listing and the Qp
        // statistics both use the same value.
        const double qp = c0 / s.BootR0LT(b);
        s.BootQp(b) = qp;
        extremes(b, c0, s.BootMinC0, s.BootMaxC0);
        extremes(b, qp, s.BootMinQp, s.BootMaxQp);
        const double psi = s.BootPsi(b), omega = s.BootOmega(b);
        s.BootSumC0 += c0;
        s.BootSumSqC0 += c0 * c0;
        s.BootSumPsi += psi;
        s.BootSumSqPsi += psi * psi;
        s.BootSumQp += qp;
        s.BootSumSqQp += qp * qp;
        s.BootOmegaSum += omega;
        s.BootOmegaSumSq += omega * omega;
        c0_values.add(c0);
        qp_values.add(qp);
        psi_values.add(psi);
        omega_values.add(omega);
    }
    for (int j = 1; j <= m; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        const Stats all = bootstrap_stats(s.BootPjSum(j), s.BootPjSumSq(j), count, pj_values[slot]);
        s.BootPjMean(j) = all.mean;
        s.BootPjVar(j) = all.var;
        s.BootPjSE(j) = all.se;
        const Stats g1 =
            bootstrap_stats(s.BootPjGroup1Sum(j), s.BootPjGroup1SumSq(j), count, group1_values[slot]);
        s.BootPjGroup1Mean(j) = g1.mean;
        s.BootPjGroup1Var(j) = g1.var;
        s.BootPjGroup1SE(j) = g1.se;
        const Stats g2 =
            bootstrap_stats(s.BootPjGroup2Sum(j), s.BootPjGroup2SumSq(j), count, group2_values[slot]);
        s.BootPjGroup2Mean(j) = g2.mean;
        s.BootPjGroup2Var(j) = g2.var;
        s.BootPjGroup2SE(j) = g2.se;
    }
    // Called only after the replicate loop has set BootMinC0 and BootMaxC0.
    bootstrap_classes(s);
    const Stats c0 = bootstrap_stats(s.BootSumC0, s.BootSumSqC0, count, c0_values);
    const Stats qp = bootstrap_stats(s.BootSumQp, s.BootSumSqQp, count, qp_values);
    const Stats psi = bootstrap_stats(s.BootSumPsi, s.BootSumSqPsi, count, psi_values);
    const Stats omega = bootstrap_stats(s.BootOmegaSum, s.BootOmegaSumSq, count, omega_values);
    s.BootMeanC0 = c0.mean, s.BootVarC0 = c0.var, s.BootSEC0 = c0.se;
    s.BootMeanQp = qp.mean, s.BootVarQp = qp.var, s.BootSEQp = qp.se;
    s.BootMeanPsi = psi.mean, s.BootVarPsi = psi.var, s.BootSEPsi = psi.se;
    s.BootOmegaMean = omega.mean, s.BootOmegaVar = omega.var, s.BootOmegaSE = omega.se;

    open_report(s);
    FileTable& f = s.files;
    constexpr int R = files::Report;
    // Only an SASD file read in this run turns on the Psi and FP columns.
    const bool sasd = s.SASDRead == "Yes";
    s.TableNo += 1;
    report(f, R).col(5).text("Project: " + plain_form(s.Project)).end();
    report(f, R).col(5).text("User: " + s.UserName).end();
    report(f, R).col(5).text("Treatment code: " + s.Treatment).end();
    report(f, R).col(5).text("Analyzed on : " + platform::general_text(clock.now())).end();
    report(f, R).text(" ").end();
    report(f, R).col(5).text(table_heading(s, ". Table of bootstrap samples")).end();
    rule(f, 75, '=');
    same_samples_heading(f);
    rule(f, 75, '-');
    report(f, R).col(5).text("Original");
    // The FP column shows Omega: s.Omega here, and BootOmegaMean, BootOmegaVar and BootOmegaSE in
    // the rows below. The R0 and lambda statistics in those rows come from the LTBoot fields,
    // which this function reads but does not set.
    value_row(f, {s.OriginalC0, s.OriginalR0, s.OriginalC0 / s.OriginalR0, s.Psi, s.Omega, s.OriginalLambda},
              4, 4, 4, 4, 4, 6, sasd);
    rule(f, 75, '-');
    report(f, R).col(5).text("Mean");
    value_row(
        f, {s.BootMeanC0, s.LTBootMeanR0, s.BootMeanQp, s.BootMeanPsi, s.BootOmegaMean, s.LTBootMeanLambda},
        4, 4, 4, 4, 4, 6, sasd);
    report(f, R).col(5).text("Variance");
    // Decimals drop when a variance is large. For example, an R0 variance of 12000 shows 2
    // decimals and one of 50 shows 3. A lambda variance above 100 shows 4 decimals instead of 6.
    value_row(f, {s.BootVarC0, s.LTBootVarR0, s.BootVarQp, s.BootVarPsi, s.BootOmegaVar, s.LTBootVarLambda},
              s.BootVarC0 > 10000 ? 2 : 4, s.LTBootVarR0 > 10000 ? 2 : 3, s.BootVarQp > 10000 ? 2 : 4,
              s.BootVarPsi > 10000 ? 2 : 4, s.BootOmegaVar > 10000 ? 2 : 4, s.LTBootVarLambda > 100 ? 4 : 6,
              sasd);
    report(f, R).col(5).text("S.E.");
    value_row(f, {s.BootSEC0, s.LTBootSER0, s.BootSEQp, s.BootSEPsi, s.BootOmegaSE, s.LTBootSELambda}, 4, 4,
              4, 4, 4, 6, sasd);
    // The listing repeats the column heading after the last replicate so that a long table stays
    // readable at its end.
    if (s.DetailedResults == "Yes") {
        rule(f, 75, '-');
        for (int b = 1; b <= count; ++b) {
            report(f, R).col(5).num(b);
            value_row(
                f, {s.BootC0(b), s.BootR0LT(b), s.BootQp(b), s.BootPsi(b), s.BootOmega(b), s.BootLambdaLT(b)},
                4, 4, 4, 4, 4, 6, sasd);
        }
        rule(f, 75, '-');
        same_samples_heading(f);
    }
    rule(f, 75, '-');
    report(f, R).text("    Original parameters are calculated using all individuals.").end();
    report(f, R).text("    C0: Net predation rate.     R0: Net reproductive rate.").end();
    report(f, R).text("    FP: Finite predation rate.  FC: Finite consumption rate.").end();
    report(f, R).text("    Psi: Stable predation rate. lambda: Finite rate of increase.").end();
    f.close_output(R);
}

// Does nothing besides recording that it ran.
void Boot1StageMean(lifetabl& s) {
    Trace(s, "Boot1StageMean");
}

void BootStageMeanSub(lifetabl& s) {
    Trace(s, "BootStageMeanSub");
    FileTable& f = s.files;
    constexpr int R = files::Report;
    const int m = s.NumStages;
    // The summary tables it would print are never filled: every cell is 0.
    ReportLine heading = report(f, R).col(5).text("B");
    // Stage j's column starts at 5 + 12j: stage 1 at 17, stage 2 at 29.
    for (int j = 1; j <= m; ++j) heading.col(5 + 12 * j).num(j);
    heading.end();
    for (const char* row : {"Max", "Mean", "Min", "Variance", "S.E."}) {
        ReportLine line = report(f, R).col(5).text(row);
        for (int j = 1; j <= m; ++j) line.col(5 + 12 * j).num(0);
        line.end();
    }
    // The rule matches the table's width, for example 72 characters when m = 5.
    rule(f, 12 * (m + 1), '-');
}
