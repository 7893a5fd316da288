// The bootstrap summary on replicate values set by hand: the statistics, the
// frequency classes and both forms of the report, byte for byte.
#include "resampling/bootstrap_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "store/replicate_tables.h"
#include "support/temp_dir.h"

namespace {

const platform::ManualClock kClock{{2026, 12, 12, 9, 30, 0, 0}};

std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A store after B replicates with C0 values `c0`, a cohort of two stages and
// the sex lines F and M.
std::unique_ptr<lifetabl> replicates(const std::vector<double>& c0, const std::string& base) {
    auto s = make_store();
    s->NumStages = 2;
    s->SexCount = 2;
    s->SexName(1) = "F";
    s->SexName(2) = "M";
    s->BootCount = static_cast<int>(c0.size());
    size_replicate_tables(*s, s->BootCount, 3, true);
    for (std::size_t b = 0; b < c0.size(); ++b) s->BootC0(static_cast<long long>(b) + 1) = c0[b];
    s->BaseName = base;
    s->Project = "Mites";
    s->UserName = "A. Example";
    s->Treatment = "25 C";
    return s;
}

}  // namespace

TEST(BootstrapSummary, RandomModeReportByteForByte) {
    TempDir dir;
    auto s = replicates({10, 12.5, 11.25}, dir.file("c"));
    s->OriginalC0 = 11.5;
    s->TableNo = 2;  // the SASD tables came first
    Boot01(*s, kClock);
    // mean 11.25, variance ((10-11.25)^2 + 1.25^2 + 0) / 2 = 1.5625
    EXPECT_DOUBLE_EQ(s->BootMeanC0, 11.25);
    EXPECT_DOUBLE_EQ(s->BootVarC0, 1.5625);
    EXPECT_DOUBLE_EQ(s->BootSEC0, 1.25);
    EXPECT_EQ(s->BootMinC0, 10);
    EXPECT_EQ(s->BootMaxC0, 12.5);
    EXPECT_EQ(s->TableNo, 3);
    const std::string rule = "    " + std::string(37, '-') + "\r\n";
    const std::string equals = "    " + std::string(67, '=') + "\r\n";
    const std::string expected =
        "    Mites\r\n"
        "    25 C\r\n"
        "    Analyzed on : 12/12/2026 9:30:00 AM\r\n"
        " \r\n"
        "    Table 3. Table of net consumption rate\r\n"
        "    " +
        std::string(37, '=') +
        "\r\n"
        "    Bootstrap no.    Net consumption rate\r\n" +
        rule + "     1 " + spaces(18) +
        " 10 \r\n"
        "     2 " +
        spaces(18) +
        " 12.5 \r\n"
        "     3 " +
        spaces(18) + " 11.25 \r\n" + rule + "    Mean" + spaces(17) +
        " 11.25 \r\n"
        "    Variance" +
        spaces(13) +
        " 1.5625 \r\n"
        "    S.E." +
        spaces(17) + " 1.25 \r\n" + rule + "    Original" + spaces(13) + " 11.5 \r\n" + rule +
        "    Original is the parameter calculated using all individuals.\r\n" + equals +
        "    If you don't use the same bootstrap samples of life table analysis,\r\n"
        "    you cannot estimate the standard errors of Qp.\r\n" +
        equals;
    EXPECT_EQ(read_bytes(dir.file("c_0B_Boot_Output.txt")), expected);
    EXPECT_EQ(s->OutputFileName, dir.file("c_0B_Boot_Output.txt"));
}

// Variances above 10000 lose decimals; exactly 10000 keeps them.
TEST(BootstrapSummary, LargeVariancesShowFewerDecimals) {
    struct Case {
        std::vector<double> c0;
        std::string variance_line;
    };
    const Case cases[] = {
        {{0, 200}, "    Variance" + spaces(13) + " 20000 "},
        {{0, 100 * std::sqrt(2.0)}, "    Variance" + spaces(13) + " 10000 "},
        {{0, 150.0001}, "    Variance" + spaces(13) + " 11250.02 "},
        {{1, 1.0001}, "    Variance" + spaces(13) + " 0 "},
    };
    for (const Case& c : cases) {
        TempDir dir;
        auto s = replicates(c.c0, dir.file("v"));
        Boot01(*s, kClock);
        const std::string text = read_bytes(dir.file("v_0B_Boot_Output.txt"));
        EXPECT_NE(text.find(c.variance_line + "\r\n"), std::string::npos) << c.variance_line << "\n" << text;
    }
}

// Classes of width (max - min)/20 from the minimum; zeros are not counted; a
// value on a limit counts in the class that begins there; class 21 and the
// limits of 22 and 23 exist but count nothing.
TEST(BootstrapSummary, FrequencyClasses) {
    TempDir dir;
    auto s = replicates({0, 2, 22, 7, 7, 12, 12.5}, dir.file("f"));
    Boot01(*s, kClock);
    EXPECT_EQ(s->BootMinC0, 0);
    EXPECT_EQ(s->BootMaxC0, 22);
    EXPECT_DOUBLE_EQ(s->BootClassWidth, 1.1);
    EXPECT_DOUBLE_EQ(s->BootClassLower(23), 23 * 1.1);
    EXPECT_DOUBLE_EQ(s->BootClassMid(0), .55);
    std::vector<int> counts;
    for (int c = 0; c <= 23; ++c) counts.push_back(s->BootClassCount(c));
    // 2 -> class 1; 7 -> class 6 (twice); 12 -> class 10; 12.5 -> class 11; 22 -> class 20
    std::vector<int> expected(24, 0);
    expected[1] = 1, expected[6] = 2, expected[10] = 1, expected[11] = 1, expected[20] = 1;
    EXPECT_EQ(counts, expected);

    // A value equal to a lower limit: in the class that begins there.
    auto limits = replicates({1, 6, 21}, dir.file("g"));  // w = 1, L(5) = 6
    Boot01(*limits, kClock);
    EXPECT_EQ(limits->BootClassCount(5), 1);
    EXPECT_EQ(limits->BootClassCount(4), 0);

    // All equal: no width, nothing counted.
    auto equal = replicates({4, 4, 4}, dir.file("h"));
    Boot01(*equal, kClock);
    for (int c = 0; c <= 23; ++c) EXPECT_EQ(equal->BootClassCount(c), 0) << c;
    EXPECT_EQ(equal->BootClassLower(7), 4);
}

// Same-samples mode: Qp = C0/R0 per replicate; the statistics of Qp, Psi,
// Omega and P(j) for all individuals and the "F" and "M" lines, whatever
// their order in the data file; the report with and without the replicates.
TEST(BootstrapSummary, SameSamplesStatisticsAndReport) {
    for (const char* detailed : {"No", "Yes"}) {
        SCOPED_TRACE(detailed);
        TempDir dir;
        auto s = replicates({12, 18}, dir.file("s"));
        s->SexName(1) = "M";  // the male line first
        s->SexName(2) = "F";
        s->DetailedResults = detailed;
        s->SASDRead = "Yes";
        s->BootR0LT.allocate(2);
        s->BootLambdaLT.allocate(2);
        s->BootR0LT(1) = 4, s->BootR0LT(2) = 6;
        s->BootLambdaLT(1) = 1.1, s->BootLambdaLT(2) = 1.2;
        s->BootPsi(1) = 2, s->BootPsi(2) = 4;
        s->BootOmega(1) = 2.2, s->BootOmega(2) = 4.8;
        for (int b = 1; b <= 2; ++b)
            for (int j = 1; j <= 2; ++j) {
                s->BootStageConsMean(b, j) = b * 10 + j;
                s->BootConsMeanSex(b, 1, j) = 100 * b;   // males
                s->BootConsMeanSex(b, 2, j) = 1000 * b;  // females
            }
        s->OriginalC0 = 15, s->OriginalR0 = 5, s->OriginalLambda = 1.15;
        s->Psi = 3, s->Omega = 3.45;
        s->LTBootMeanR0 = 5, s->LTBootVarR0 = 2, s->LTBootSER0 = std::sqrt(2.0);
        s->LTBootMeanLambda = 1.15, s->LTBootVarLambda = .005, s->LTBootSELambda = std::sqrt(.005);
        Boot01Same(*s, kClock);

        EXPECT_EQ(s->BootQp(1), 3);
        EXPECT_EQ(s->BootQp(2), 3);
        EXPECT_EQ(s->BootMeanQp, 3);
        EXPECT_EQ(s->BootVarQp, 0);
        EXPECT_EQ(s->BootSEQp, 0);
        EXPECT_DOUBLE_EQ(s->BootMeanPsi, 3);
        EXPECT_DOUBLE_EQ(s->BootVarPsi, 2);
        EXPECT_DOUBLE_EQ(s->BootOmegaMean, 3.5);
        EXPECT_DOUBLE_EQ(s->BootPjMean(1), 16);
        EXPECT_DOUBLE_EQ(s->BootPjVar(2), 50);
        EXPECT_DOUBLE_EQ(s->BootPjGroup1Mean(1), 1500);  // group 1: the "F" line
        EXPECT_DOUBLE_EQ(s->BootPjGroup2Mean(1), 150);   // group 2: the "M" line
        EXPECT_DOUBLE_EQ(s->BootPjGroup2SE(2), std::sqrt(5000.0));

        const std::string rule = "    " + std::string(75, '-') + "\r\n";
        const std::string heading = spaces(17) + "C0" + spaces(10) + "R0" + spaces(8) + "Qp" + spaces(8) +
                                    " Psi" + spaces(6) + " FP (FC)" + spaces(5) + "lambda\r\n";
        const auto row = [](const std::string& label, const std::string& rest) {
            return "    " + label + spaces(10 - static_cast<int>(label.size())) + rest + "\r\n";
        };
        std::string expected =
            "    Project: Mites\r\n"
            "    User: A. Example\r\n"
            "    Treatment code: 25 C\r\n"
            "    Analyzed on : 12/12/2026 9:30:00 AM\r\n"
            " \r\n"
            "    Table 1. Table of bootstrap samples\r\n"
            "    " +
            std::string(75, '=') + "\r\n" + heading + rule +
            row("Original", " 15 " + spaces(8) + " 5 " + spaces(7) + " 3 " + spaces(10) + " 3 " + spaces(7) +
                                " 3.45 " + spaces(4) + " 1.15 ") +
            rule +
            row("Mean", " 15 " + spaces(8) + " 5 " + spaces(7) + " 3 " + spaces(10) + " 3 " + spaces(7) +
                            " 3.5 " + spaces(5) + " 1.15 ") +
            row("Variance", " 18 " + spaces(8) + " 2 " + spaces(7) + " 0 " + spaces(10) + " 2 " + spaces(7) +
                                " 3.38 " + spaces(4) + " .005 ") +
            row("S.E.", " 4.2426 " + spaces(4) + " 1.4142 " + spaces(2) + " 0 " + spaces(10) + " 1.4142 " +
                            spaces(2) + " 1.8385 " + spaces(2) + " .070711 ");
        if (std::string(detailed) == "Yes")
            expected += rule + "     1 " + spaces(7) + " 12 " + spaces(8) + " 4 " + spaces(7) + " 3 " +
                        spaces(10) + " 2 " + spaces(7) + " 2.2 " + spaces(5) + " 1.1 \r\n" + "     2 " +
                        spaces(3) + spaces(4) + " 18 " + spaces(8) + " 6 " + spaces(7) + " 3 " + spaces(10) +
                        " 4 " + spaces(7) + " 4.8 " + spaces(5) + " 1.2 \r\n" + rule + heading;
        expected += rule +
                    "    Original parameters are calculated using all individuals.\r\n"
                    "    C0: Net predation rate.     R0: Net reproductive rate.\r\n"
                    "    FP: Finite predation rate.  FC: Finite consumption rate.\r\n"
                    "    Psi: Stable predation rate. lambda: Finite rate of increase.\r\n";
        EXPECT_EQ(read_bytes(dir.file("s_0B_Boot_Output.txt")), expected);
    }
}

// The companion program's samples without an SASD file read first: Psi and
// the finite predation rate were not computed, and every row of the report
// says so where their numbers would stand; the other columns are as ever.
TEST(BootstrapSummary, SameSamplesWithoutAnSasdFileComputeNoPsiOrFp) {
    TempDir dir;
    auto s = replicates({12, 18}, dir.file("n"));
    s->DetailedResults = "Yes";
    s->SASDRead = "No";
    s->BootR0LT.allocate(2);
    s->BootLambdaLT.allocate(2);
    s->BootR0LT(1) = 4, s->BootR0LT(2) = 6;
    s->BootLambdaLT(1) = 1.1, s->BootLambdaLT(2) = 1.2;
    s->OriginalC0 = 15, s->OriginalR0 = 5, s->OriginalLambda = 1.15;
    Boot01Same(*s, kClock);

    const std::string report = read_bytes(dir.file("n_0B_Boot_Output.txt"));
    EXPECT_NE(report.find("    Original   15          5         3            -         -         1.15 \r\n"),
              std::string::npos)
        << report;
    // Every value row, the samples' too: "-" where Psi (column 50) and FP
    // (column 60) print their numbers' sign position, one column on.
    for (const char* label :
         {"    Original ", "    Mean ", "    Variance ", "    S.E. ", "     1 ", "     2 "}) {
        const std::size_t at = report.find(std::string("\n") + label);
        ASSERT_NE(at, std::string::npos) << label;
        const std::string line = report.substr(at + 1, report.find("\r\n", at) - at - 1);
        EXPECT_EQ(line.substr(49, 13), " - " + spaces(7) + " - ") << line;
        EXPECT_NE(line.substr(69, 2), "  ") << line << ": lambda";
    }
}

// A data file without an "M" line: the male group's P(j) is 0, not another line's.
TEST(BootstrapSummary, MissingSexLineGivesZeros) {
    TempDir dir;
    auto s = replicates({1, 2}, dir.file("z"));
    s->SexName(2) = "N";
    s->BootR0LT.allocate(2);
    s->BootLambdaLT.allocate(2);
    s->BootR0LT(1) = s->BootR0LT(2) = 1;
    s->OriginalR0 = 1;
    for (int b = 1; b <= 2; ++b) s->BootConsMeanSex(b, 2, 1) = 7 * b;
    Boot01Same(*s, kClock);
    EXPECT_EQ(s->BootPjGroup2Mean(1), 0);
    EXPECT_EQ(s->BootPjGroup2SE(1), 0);
}

TEST(BootstrapSummary, StageTableNobodyFills) {
    TempDir dir;
    auto s = make_store();
    s->NumStages = 2;
    s->files.open_output(files::Report, dir.file("t.txt"));
    s->FlowRecord = "Yes";
    s->files.open_output(files::Flow, dir.file("flow.txt"), OutputMode::InPlace);
    Boot1StageMean(*s);
    BootStageMeanSub(*s);
    s->files.close(files::Report);
    s->files.close_all();
    // A label at column 5, then the stages' numbers at columns 17 and 29.
    const auto line = [](const std::string& label, const std::string& a, const std::string& b) {
        const std::string start = "    " + label;
        return start + spaces(16 - static_cast<int>(start.size())) + a +
               spaces(28 - 16 - static_cast<int>(a.size())) + b + "\r\n";
    };
    EXPECT_EQ(read_bytes(dir.file("t.txt")), line("B", " 1 ", " 2 ") + line("Max", " 0 ", " 0 ") +
                                                 line("Mean", " 0 ", " 0 ") + line("Min", " 0 ", " 0 ") +
                                                 line("Variance", " 0 ", " 0 ") + line("S.E.", " 0 ", " 0 ") +
                                                 "    " + std::string(36, '-') + "\r\n");
    EXPECT_EQ(read_bytes(dir.file("flow.txt")), "In Sub Boot1StageMean\r\nIn Sub BootStageMeanSub\r\n");
}
