// The finite predation rate from the companion program's SASD files no. 10
// and 10A, read through the main window's buttons after a real Basic Run of
// our mixed cohort (eight records, three females of which two lay eggs), with
// SASD files written from the cohort's own age-stage two-sex life table.
#include "resampling/finite_predation_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "sasd_session.h"
#include "support/cohort_fixtures.h"
#include "textout/number_text.h"

namespace {

using sasd_fixture::Eggs;
using sasd_fixture::LifeTable;

const std::string CRLF = "\r\n";
const std::string RateTitle = "Finit predation rate";

// A report line from (column, text) items, as it must stand in a file.
std::string at(std::initializer_list<std::pair<int, std::string>> items) {
    std::string l;
    for (const auto& [column, text] : items) {
        if (static_cast<int>(l.size()) < column - 1) l.resize(static_cast<std::size_t>(column - 1), ' ');
        l += text;
    }
    return l + CRLF;
}

// One line of the female table: the seven items at their columns.
std::string row(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f,
                const char* g) {
    return at({{5, a}, {15, b}, {25, c}, {40, d}, {50, e}, {60, f}, {70, g}});
}

const std::string Equals = "    " + std::string(75, '=') + CRLF;
const std::string Dashes = "    " + std::string(75, '-') + CRLF;

const std::string Notes =
    "    TPOP: total preoviposition period.\r\n"
    "    TPOPCon: Total consumption during TPOP.\r\n"
    "    OviP: Oviposition period.\r\n"
    "    OviCon: Total consumption during oviposition period.\r\n"
    "    PostP: Post oviposition period.\r\n"
    "    PostCon: Total consumption during post oviposition period.\r\n";

// The project lines and the four rate lines, from column `c` on.
std::string head(int c, const std::string& rates) {
    const std::string pad(static_cast<std::size_t>(c - 1), ' ');
    std::string out =
        pad + "\"Mixed cohort\"" + CRLF + pad + "\"2026-01-15\"" + CRLF + pad + "\"test bench\"" + CRLF;
    std::istringstream lines(rates);
    for (std::string l; std::getline(lines, l);) out += pad + l + CRLF;
    return out;
}

const std::string MixedRates =
    "Finite rate = 1.11862139 \n"
    "Psi = 1.44187270238095 \n"
    "Finite Predation Rate = 1.61290964654044 \n"
    "Intrinsic Predation Rate = .478039781790147 \n";

// "_0A_" of the mixed cohort with its invented eggs, worked by hand: female 1
// ate 17 before her first egg (days 0..7), 9 while laying (8..10) and nothing
// after; female 7 ate 10, 8 and 2 (day 11, her last).
const std::string MixedReport = head(5, MixedRates) + "    " + CRLF + Equals +
                                row("Ind.", "TPOP", "TPOPCon", "OviP", "OviCon", "PostP", "PostCon") +
                                Dashes + row(" 1 ", " 8 ", " 17 ", " 3 ", " 9 ", " 0 ", " 0 ") +
                                row(" 7 ", " 7 ", " 10 ", " 4 ", " 8 ", " 1 ", " 2 ") + Dashes +
                                row("n", " 2 ", " 2 ", " 2 ", " 2 ", " 2 ", " 2 ") + Dashes +
                                row("Mean", " 7.5 ", " 13.5 ", " 3.5 ", " 8.5 ", " .5 ", " 1 ") + Dashes +
                                row("SD", " .71 ", " 4.95 ", " .71 ", " .71 ", " .71 ", " 1.41 ") + Dashes +
                                row("SE", " .5 ", " 3.5 ", " .5 ", " .5 ", " .5 ", " 1 ") + Dashes + Notes;

std::string file10(const SasdSession& f, const Eggs& eggs, const std::string& keyword) {
    return sasd_fixture::sasd10_text(f.cohort, eggs, keyword);
}

// The text with line k (1 for the first) replaced, or the file cut before
// line k when `replacement` is nullopt.
std::string with_line(const std::string& text, int k, const std::optional<std::string>& replacement) {
    std::size_t begin = 0;
    for (int line = 1; line < k; ++line) begin = text.find("\r\n", begin) + 2;
    if (!replacement) return text.substr(0, begin);
    const std::size_t end = text.find("\r\n", begin);
    return text.substr(0, begin) + *replacement + text.substr(end);
}

// Everything an SASD file leaves in the store, as one text.
std::string sasd_state(const lifetabl& s) {
    std::string out = s.SASDFile + "|" + s.SASDRead + "|" + s.SASDFile10A + "|" + s.SASDLayout + "|";
    const auto put = [&out](double v) { out += number_text(v) + ","; };
    put(s.Lambda);
    put(s.NLifeTable);
    put(s.NumSASDRecords);
    for (int x = 0; x <= cap::Age; ++x) {
        for (int j = 0; j <= cap::Stage; ++j) put(s.SASD(x, j));
        put(s.Rx(x));
        put(s.Px(x));
    }
    for (int i = 0; i <= cap::Individual; ++i) {
        out += s.SASDSex(i) + ",";
        for (double v : {s.SASDDeathAge(i), s.Fecundity(i), s.TPOP(i), s.LastOviAge(i), s.OviP(i), s.PostP(i),
                         s.TPOPCon(i), s.OviCon(i), s.PostCon(i)})
            put(v);
    }
    for (double v : {s.Psi, s.Omega, s.SumSASDxCxj, s.IntrinsicPredationRate, s.NumReproFemales, s.TPOPMean,
                     s.TPOPConSD, s.OviPSE, s.OviConMean, s.PostPSD, s.PostConSE})
        put(v);
    return out;
}

TEST(FinitePredationRate, FileNo10OfTheMixedCohortInEitherLayout) {
    const Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    // "In Row" is the stage-major block; any other keyword, its letter case
    // changed too, the age-major block.
    for (const char* keyword : {"In Row", "In Column", "in row"}) {
        SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
        const LifeTable t = sasd_fixture::life_table(f.cohort, eggs);
        f.read10(f.file("mixed_10_SASD.txt", file10(f, eggs, keyword)));
        const lifetabl& s = f.s;
        SCOPED_TRACE(keyword);

        for (int x = 0; x <= t.max_age; ++x)
            for (int j = 1; j <= t.m + 1; ++j) ASSERT_EQ(s.SASD(x, j), t.a_printed[x][j]) << x << "," << j;
        EXPECT_EQ(s.Lambda, t.lambda_printed);
        EXPECT_EQ(s.Psi, t.psi_printed);  // the same products, added in the same order
        EXPECT_EQ(s.Omega, s.Lambda * s.Psi);
        EXPECT_EQ(s.IntrinsicPredationRate, std::log(s.Omega));
        EXPECT_EQ(s.SASDLayout, keyword);

        EXPECT_EQ(f.output("_0A_Finite_Predation_Rate_etc.txt"), MixedReport);
        EXPECT_EQ(f.dialogs.shown,
                  (std::vector<std::string>{
                      RateTitle + "|Psi =1.44187270238095.  Finite predation rate =1.61290964654044"}));
        // The cumulative C0 by age: nobody eats on its first two days; C0 = 102/8.
        EXPECT_EQ(f.output("_9_Fig_Cx.txt"),
                  "\"Mixed cohort\"\r\n\"2026-01-15\"\r\n\"test bench\"\r\n\"Age\",\"Cx (cumu. C0)\"\r\n"
                  "0,0\r\n1,0\r\n2,2.25\r\n3,5.125\r\n4,6.75\r\n5,7\r\n6,7.5\r\n7,9\r\n8,11\r\n9,12.125\r\n"
                  "10,12.5\r\n11,12.75\r\n");
        EXPECT_TRUE(f.control("Command18").enabled);
        EXPECT_EQ(s.SASDRead, "Yes");
        EXPECT_EQ(s.SASDFile10A, "No");
        EXPECT_EQ(s.SASDFile, f.dir.file("mixed_10_SASD.txt"));
    }
}

// Without males the stage-major block ends after the female column.
TEST(FinitePredationRate, StageMajorBlockOfACohortWithoutMales) {
    SasdSession f(cohort_fixture::two_record_example());
    const Eggs eggs = {{1, {0, 2, 3, 0}}};
    const LifeTable t = sasd_fixture::life_table(f.cohort, eggs);
    const std::string text = file10(f, eggs, "In Row");
    f.read10(f.file("two_10_SASD.txt", text));
    ASSERT_EQ(f.s.SASDRead, "Yes") << (f.dialogs.shown.empty() ? "" : f.dialogs.shown.back());
    EXPECT_EQ(f.s.NumSASDRecords, 2);
    EXPECT_EQ(f.s.Psi, t.psi_printed);
}

TEST(FinitePredationRate, FileNo10AAndTheConversionRate) {
    SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
    const Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    const LifeTable t = sasd_fixture::life_table(f.cohort, eggs);
    lifetabl& s = f.s;
    ASSERT_EQ(s.Cx(1), 0);  // nobody eats on its first two days
    s.Px(0) = 77;           // P(0) is never computed
    s.Px(1) = 99;           // kept where C(x) = 0
    // File no. 10A is age-major whatever its keyword says.
    f.read10a(f.file("mixed_10A_SASD.txt", sasd_fixture::sasd10a_text(f.cohort, eggs, "In Row")));
    ASSERT_EQ(s.SASDRead, "Yes") << (f.dialogs.shown.empty() ? "" : f.dialogs.shown.back());

    EXPECT_EQ(f.output("_Finite_Predation_Rate.txt"), head(1, MixedRates));
    EXPECT_EQ(f.dialogs.shown,
              (std::vector<std::string>{RateTitle +
                                        "|Psi =1.44187270238095.  Finite predation rate =1.61290964654044"}));
    EXPECT_EQ(s.Psi, t.psi_printed);
    EXPECT_EQ(s.Px(0), 77);
    EXPECT_EQ(s.Px(1), 99);
    ASSERT_EQ(s.MaxAge, t.max_age);
    for (int x = 2; x <= s.MaxAge; ++x) {
        ASSERT_NE(s.Cx(x), 0);
        EXPECT_EQ(s.Rx(x), t.rx_printed[x]) << x;
        EXPECT_EQ(s.Px(x), t.rx_printed[x] / s.Cx(x)) << x;
    }
    EXPECT_DOUBLE_EQ(s.Px(10), 2.875 / 12.5);
    EXPECT_EQ(s.SASDFile10A, "Yes");
    EXPECT_FALSE(std::filesystem::exists(s.BaseName + "_0A_Finite_Predation_Rate_etc.txt"));

    // P(x) in the small chart: its button and view 8 of the rotation.
    f.app.click("Form1", "Command18");
    const platform::ChartModel& chart = f.form().charts.at("MSChart1");
    EXPECT_EQ(chart.title, "Age-specific cumulative conversion rate");
    ASSERT_GT(chart.cells.size(), 10u);
    EXPECT_EQ(chart.cells[10], (std::vector<double>{10, s.Px(10)}));
    s.SmallChartNo = 7;
    f.app.click("Form1", "Command7");
    f.app.click("Form1", "MSChart1");
    EXPECT_EQ(f.form().charts.at("MSChart1").title, "Age-specific cumulative conversion rate");

    // A later file no. 10 computes P(x) again from the same R(x).
    const std::vector<double> px(&s.Px(0), &s.Px(0) + s.MaxAge + 1);
    for (int x = 2; x <= s.MaxAge; ++x) s.Px(x) = -1;
    f.read10(f.file("mixed_10_SASD.txt", file10(f, eggs, "In Column")));
    EXPECT_EQ(std::vector<double>(&s.Px(0), &s.Px(0) + s.MaxAge + 1), px);
    EXPECT_EQ(s.SASDFile10A, "No");
}

struct Refusal {
    const char* name;
    bool no10a;  // the file no. 10A (else no. 10)
    int line;    // the line changed, or the first line cut away
    std::optional<std::string> replacement;
    std::string message;  // what the box says after "Line L of the SASD file PATH:\n"
    int shown_line = 0;   // the line the box names, when not `line`
};

// Our file no. 10 of the mixed cohort, age-major: lines 1-5 the head, 6
// lambda, 7 the keyword, 8 a label, 9-20 the ages 0..11, 21 a label, 22 N,
// 23 a label, 24 R, 25 a label, 26-33 the records; no. 10A goes on with 34 a
// label, 35-46 the age lines, 47 a label, 48 four stage values, 49 R0.
const Refusal kRefusals[] = {
    {"lambda a text", false, 6, "abc", "the finite rate of increase (lambda) is not a number: \"abc\""},
    {"lambda 0", false, 6, "0",
     "the finite rate of increase (lambda) reads 0; it must be above 0 and below 1E+15"},
    {"lambda negative", false, 6, "-1.2",
     "the finite rate of increase (lambda) reads -1.2; it must be above 0 and below 1E+15"},
    // Omega = lambda Psi would be infinite.
    {"lambda 1e308", false, 6, "1e308",
     "the finite rate of increase (lambda) reads 1E+308; it must be above 0 and below 1E+15"},
    {"lambda 1E+15", false, 6, "1E+15",
     "the finite rate of increase (lambda) reads 1E+15; it must be above 0 and below 1E+15"},
    {"lambda beyond a double", false, 6, "1e400",
     "the finite rate of increase (lambda) is not a number: \"1e400\""},
    {"a text in the block", false, 12, ".1,.2,x,0,0", "a(x,j) of age 3 and stage 3 is not a number: \"x\""},
    // A negative share of the stable distribution gives a wrong Psi; one of
    // -1e308 gives an infinite one.
    {"a negative a(x,j)", false, 12, ".1,.2,-.05,0,0",
     "a(x,j) of age 3 and stage 3 reads -.05; it must be at least 0 and below 1E+15"},
    {"an a(x,j) of -1e308", false, 12, ".1,.2,-1e308,0,0",
     "a(x,j) of age 3 and stage 3 reads -1E+308; it must be at least 0 and below 1E+15"},
    {"an a(x,j) of 1E+15", false, 9, "1E+15,0,0,0,0",
     "a(x,j) of age 0 and stage 1 reads 1E+15; it must be at least 0 and below 1E+15"},
    {"10A: a negative a(x,j)", true, 15, "0,0,-1,0,0",
     "a(x,j) of age 6 and stage 3 reads -1; it must be at least 0 and below 1E+15"},
    // A file saved as UTF-16 (its first line here), and a field far longer
    // than any the file holds.
    {"UTF-16", false, 1, std::string("\xFF\xFE\"\0P\0\"\0", 8),
     "the SASD file is not a plain text file: it holds a NUL byte (character 0), as a file saved as UTF-16 "
     "does"},
    {"a 10 MB field", false, 3, std::string(10000000, 'x'),
     "field 3 of the file's head is longer than 65536 bytes: \"" + std::string(40, 'x') + "...\""},
    {"an empty field in the block", false, 9, ".1,,0,0,0",
     "a(x,j) of age 0 and stage 2 is not a number: an empty field"},
    {"the file ends in the block", false, 16, std::nullopt,
     "the file ends where a(x,j) of age 7 and stage 1 should follow"},
    {"N a text", false, 22, "eight", "the cohort size N is not a number: \"eight\""},
    {"R above N", false, 24, "9",
     "the number of individual records reads 9; it must be a whole number from 0 to 8"},
    {"R not whole", false, 24, "7.5",
     "the number of individual records reads 7.5; it must be a whole number from 0 to 8"},
    {"serial number 0", false, 26, "0,\"F\",11,10,8,10,0",
     "the serial number of record 1 reads 0; serial numbers are the cohort's individuals 1 to 8"},
    {"serial number beyond N", false, 33, "9,\"N\",6,0,0,0,0",
     "the serial number of record 8 reads 9; serial numbers are the cohort's individuals 1 to 8"},
    {"a serial number twice", false, 27, "1,\"M\",9,0,0,0,0",
     "serial number 1 stands on a second record (record 2)"},
    {"age at death beyond 604", false, 26, "1,\"F\",605,10,8,10,0",
     "the age at death of individual 1 reads 605; it must lie from 0 to 604"},
    {"a negative age at the first egg", false, 32, "7,\"F\",12,13,-1,10,1",
     "the age at the first oviposition of individual 7 reads -1; it must lie from 0 to 604"},
    {"last egg beyond 604", false, 32, "7,\"F\",12,13,7,700,1",
     "the age at the last oviposition of individual 7 reads 700; it must lie from 0 to 604"},
    {"fecundity a text", false, 26, "1,\"F\",11,many,8,10,0",
     "the fecundity of individual 1 is not a number: \"many\""},
    {"a record a field short", false, 33, "8,\"N\",6,0,0,0",
     "the file ends where the last value of the record of individual 8 should follow", 34},
    {"10A: an age line out of sequence", true, 37, "3,.875,0,0",
     "the age line of age 2 reads age 3; the age lines number the ages 0 to 11 of the cohort in order"},
    {"10A: R(x) a text", true, 40, "5,.75,0,x", "R(x) of the age line of age 5 is not a number: \"x\""},
    {"10A: too few age lines", true, 46, std::nullopt,
     "the file ends where the age of the age line of age 11 should follow"},
    {"10A: the file ends before its last value", true, 49, std::nullopt,
     "the file ends where the last value of the file should follow"},
};

// A refused file changes nothing: neither as the first file nor after a good
// one, whose results, files and flags stay; nor does Cancel.
TEST(FinitePredationRate, RefusalsAndCancelsChangeNothing) {
    const Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
        const auto base =
            r.no10a ? sasd_fixture::sasd10a_text(f.cohort, eggs, "In Column") : file10(f, eggs, "In Column");
        const std::string bad = f.file("bad_SASD.txt", with_line(base, r.line, r.replacement));
        const auto read_bad = [&] { r.no10a ? f.read10a(bad) : f.read10(bad); };
        const std::string box = "Error in SASD file|Line " +
                                std::to_string(r.shown_line ? r.shown_line : r.line) + " of the SASD file " +
                                bad + ":\n" + r.message + ".\nThe file was not read; nothing has changed.";

        const std::string untouched = sasd_state(f.s);
        read_bad();
        EXPECT_EQ(f.dialogs.shown, std::vector<std::string>{box});
        EXPECT_EQ(sasd_state(f.s), untouched);
        EXPECT_FALSE(f.control("Command18").enabled);
        EXPECT_FALSE(std::filesystem::exists(f.s.BaseName + "_9_Fig_Cx.txt"));
        EXPECT_FALSE(f.s.files.is_open(files::Sasd));

        f.read10(f.file("good_10_SASD.txt", file10(f, eggs, "In Column")));
        const std::string after_good = sasd_state(f.s);
        const std::string report = f.output("_0A_Finite_Predation_Rate_etc.txt");
        f.dialogs.shown.clear();
        read_bad();
        EXPECT_EQ(f.dialogs.shown, std::vector<std::string>{box});
        EXPECT_EQ(sasd_state(f.s), after_good);
        EXPECT_EQ(f.output("_0A_Finite_Predation_Rate_etc.txt"), report);
        EXPECT_FALSE(f.app.ended());
    }
}

// The a(x,j) are proportions summing to 1: a block in percent is refused with
// its sum, in file no. 10 and 10A alike; a file an editor saved with a UTF-8
// byte-order mark reads as the file without it.
TEST(FinitePredationRate, ABlockInPercentIsRefusedAByteOrderMarkIsNot) {
    const Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    for (const bool no10a : {false, true}) {
        SCOPED_TRACE(no10a ? "no. 10A" : "no. 10");
        SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
        const std::string text =
            no10a ? sasd_fixture::sasd10a_text(f.cohort, eggs, "In Column") : file10(f, eggs, "In Column");
        const auto read = [&](const std::string& name, const std::string& bytes) {
            const std::string path = f.file(name, bytes);
            no10a ? f.read10a(path) : f.read10(path);
            return path;
        };
        // Lines 9-20 hold the block: every value times 100.
        std::string percent = text;
        for (int line = 9; line <= 20; ++line) {
            std::size_t begin = 0;
            for (int k = 1; k < line; ++k) begin = percent.find("\r\n", begin) + 2;
            const std::string old = percent.substr(begin, percent.find("\r\n", begin) - begin);
            std::string scaled;
            for (std::size_t at = 0; at <= old.size();) {
                const std::size_t comma = std::min(old.find(',', at), old.size());
                scaled += (at ? "," : "") + number_text(std::stod(old.substr(at, comma - at)) * 100);
                at = comma + 1;
            }
            percent = with_line(percent, line, scaled);
        }
        const std::string bad = read("percent_SASD.txt", percent);
        ASSERT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.dialogs.shown[0],
                  "Error in SASD file|Line 20 of the SASD file " + bad +
                      ":\nthe a(x,j) block sums to 100; a(x,j) are the proportions of the stable age-stage "
                      "distribution, which sum to 1 (from 0.99 to 1.01).\nThe file was not read; nothing has "
                      "changed.");
        EXPECT_NE(f.s.SASDRead, "Yes");

        read("marked_SASD.txt", "\xEF\xBB\xBF" + text);
        EXPECT_EQ(f.s.SASDRead, "Yes") << f.dialogs.shown.back();
        f.s.SASDFile = "";  // the two files' names
        const std::string marked = sasd_state(f.s);
        read("plain_SASD.txt", text);
        f.s.SASDFile = "";
        EXPECT_EQ(sasd_state(f.s), marked);
    }
}

// The block's sum is judged at the bounds the box states, from the values'
// decimals: values adding up to exactly 0.99 (which as doubles added in the
// file's order give 0.9899999999999999) or 1.01 are read, in file no. 10 and
// 10A alike; a sum just outside is refused.
TEST(FinitePredationRate, TheBlockSumIsJudgedAtTheBoundsAsWritten) {
    const Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    const struct {
        const char* age_0;        // a(0,j), every later age 0
        const char* refused_sum;  // "" when the file is read
    } blocks[] = {
        {".09,.11,.11,.59,.09", ""},
        {".16,.17,.5,.05,.13", ""},
        {".09,.11,.11,.59,.089", ".989"},
        {".16,.17,.5,.05,.131", "1.011"},
    };
    for (const bool no10a : {false, true})
        for (const auto& block : blocks) {
            SCOPED_TRACE(std::string(no10a ? "no. 10A, " : "no. 10, ") + block.age_0);
            SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
            std::string text = no10a ? sasd_fixture::sasd10a_text(f.cohort, eggs, "In Column")
                                     : file10(f, eggs, "In Column");
            text = with_line(text, 9, block.age_0);  // lines 9-20: ages 0..11
            for (int line = 10; line <= 20; ++line) text = with_line(text, line, "0,0,0,0,0");
            const std::string path = f.file("bound_SASD.txt", text);
            no10a ? f.read10a(path) : f.read10(path);
            ASSERT_EQ(f.dialogs.shown.size(), 1u);
            if (*block.refused_sum)
                EXPECT_NE(f.dialogs.shown[0].find(std::string("the a(x,j) block sums to ") +
                                                  block.refused_sum + ";"),
                          std::string::npos)
                    << f.dialogs.shown[0];
            else
                EXPECT_EQ(f.s.SASDRead, "Yes") << f.dialogs.shown[0];
        }
}

TEST(FinitePredationRate, CancelAndAMissingFileChangeNothing) {
    SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
    const std::string untouched = sasd_state(f.s);
    f.read10("");
    f.read10a("");
    EXPECT_TRUE(f.dialogs.shown.empty());
    const std::string missing = f.dir.file("no_such_SASD.txt");
    f.read10(missing);
    EXPECT_EQ(f.dialogs.shown, std::vector<std::string>{"Error in SASD file|The file\n" + missing +
                                                        "\ncannot be opened.\nNothing has changed."});
    EXPECT_EQ(sasd_state(f.s), untouched);
    EXPECT_FALSE(f.control("Command18").enabled);
    EXPECT_FALSE(f.app.ended());
    EXPECT_TRUE(f.control("Command6").enabled);
}

TEST(FinitePredationRate, FlowRecordLines) {
    SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt", true);
    const Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    f.read10(f.file("mixed_10_SASD.txt", file10(f, eggs, "x")));
    f.read10a("");
    // The second form of the products, which no command calls, traces too.
    CalculateAPOPandTPOPConsume(f.s);
    f.s.files.close_all();
    const std::string flow = f.output("_0_Flow.txt");
    // File no. 10 traces its reader, then the statistics of the reproductive
    // females; a cancelled no. 10A its reader alone.
    EXPECT_TRUE(
        flow.ends_with("In Sub WriteAgeTotalConsumption\r\n"
                       "In Sub ReadDataFileForSASD2\r\n"
                       "In Sub CalculateMeanSEofAPOPandTPOPConsume\r\n"
                       "In Sub ReadDataFileForSASD\r\n"
                       "In Sub CalculateAPOPandTPOPConsume\r\n"))
        << flow;
}

// The companion program's file of another cohort: the box, then the end.
TEST(FinitePredationRate, AnotherCohortSizeEndsTheProgram) {
    for (const bool no10a : {false, true}) {
        SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
        const Eggs eggs = sasd_fixture::mixed_fixture_eggs();
        const auto base = no10a ? sasd_fixture::sasd10a_text(f.cohort, eggs, "x") : file10(f, eggs, "x");
        const std::string path = f.file("other_SASD.txt", with_line(base, 22, "9"));
        no10a ? f.read10a(path) : f.read10(path);
        EXPECT_EQ(
            f.dialogs.shown,
            std::vector<std::string>{
                "Error in life table SASD file.|1. Make sure the individual number is the same as life table "
                "data. 2. Make sure the duration of each stage of each individual in predation rate data "
                "file is the same as in the life table data file. 3. Make sure no coding errors (no extra "
                "double quote sign)."});
        EXPECT_TRUE(f.app.ended());
        EXPECT_NE(f.s.SASDRead, "Yes");
        EXPECT_FALSE(f.s.files.is_open(files::Sasd));
    }
}

// A second file replaces the first whole: here it holds fewer records, a
// stage-major block and other eggs, while the first had a value outside every
// stage's ages.
TEST(FinitePredationRate, ASecondFileLeavesNoTraceOfTheFirst) {
    const Eggs first_eggs = sasd_fixture::mixed_fixture_eggs();
    const Eggs second_eggs = {{1, {1, 1, 1, 1}}};
    auto second_text = [&](SasdSession& f) {
        std::string t = file10(f, second_eggs, "In Row");
        const std::size_t r = t.find("\"Number of individual records\"\r\n8");
        t.replace(r, std::string("\"Number of individual records\"\r\n8").size(),
                  "\"Number of individual records\"\r\n6");
        return t.substr(0, t.find("7,\"F\""));
    };
    SasdSession both(cohort_fixture::mixed_fixture(), "mixed.txt");
    both.read10(both.file("first_SASD.txt",
                          with_line(file10(both, first_eggs, "In Column"), 9, ".195026,.005,0,0,0")));
    ASSERT_EQ(both.s.SASD(0, 2), .005);
    both.read10(both.file("second_SASD.txt", second_text(both)));

    SasdSession alone(cohort_fixture::mixed_fixture(), "mixed.txt");
    alone.read10(alone.file("second_SASD.txt", second_text(alone)));
    ASSERT_EQ(alone.s.NumSASDRecords, 6);
    EXPECT_EQ(both.s.SASDFile, both.dir.file("second_SASD.txt"));
    both.s.SASDFile = alone.s.SASDFile = "";  // the two runs' folders
    EXPECT_EQ(sasd_state(both.s), sasd_state(alone.s));
    EXPECT_EQ(both.output("_0A_Finite_Predation_Rate_etc.txt"),
              alone.output("_0A_Finite_Predation_Rate_etc.txt"));
    EXPECT_EQ(both.s.NumReproFemales, 1);
}

// Statistics with fewer than two reproductive females, and ln Omega without a
// positive Omega, print as missing (" - ").
TEST(FinitePredationRate, MissingStatisticsAndLogarithm) {
    const std::string missing_row = row("SD", " - ", " - ", " - ", " - ", " - ", " - ");
    {
        SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
        f.read10(f.file("one_SASD.txt", file10(f, {{1, {0, 3, 5, 2}}}, "x")));
        const std::string report = f.output("_0A_Finite_Predation_Rate_etc.txt");
        EXPECT_NE(report.find(row(" 1 ", " 8 ", " 17 ", " 3 ", " 9 ", " 0 ", " 0 ") + Dashes +
                              row("n", " 1 ", " 1 ", " 1 ", " 1 ", " 1 ", " 1 ") + Dashes +
                              row("Mean", " 8 ", " 17 ", " 3 ", " 9 ", " 0 ", " 0 ") + Dashes + missing_row +
                              Dashes + row("SE", " - ", " - ", " - ", " - ", " - ", " - ")),
                  std::string::npos)
            << report;
        EXPECT_EQ(f.s.TPOPSD, 0);
    }
    {
        // Nobody lays eggs, and the whole distribution stands where nothing
        // is eaten (the eggs of age 0): Psi = Omega = 0.
        SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
        std::string text = file10(f, {}, "x");
        for (int line = 9; line <= 20; ++line)
            text = with_line(text, line, line == 9 ? "1,0,0,0,0" : "0,0,0,0,0");
        f.read10(f.file("none_SASD.txt", text));
        const std::string report = f.output("_0A_Finite_Predation_Rate_etc.txt");
        EXPECT_NE(report.find("    Intrinsic Predation Rate = - \r\n    \r\n"), std::string::npos) << report;
        EXPECT_NE(report.find(Dashes + Dashes + row("n", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ") + Dashes +
                              row("Mean", " - ", " - ", " - ", " - ", " - ", " - ") + Dashes + missing_row),
                  std::string::npos)
            << report;
        EXPECT_EQ(f.dialogs.shown,
                  std::vector<std::string>{RateTitle + "|Psi =0.  Finite predation rate =0"});
    }
}

// The consumption windows start on the first day and stop at the last day
// the data file recorded, whatever ages the SASD record gives.
TEST(FinitePredationRate, ConsumptionWindowsWithinTheRecordedDays) {
    cohort_fixture::Cohort c;
    c.stages = 3;
    c.sex_names = {"F", "M"};
    c.stage_names = {{"Egg", "Larva", "Female"}, {"Egg", "Larva", "Male"}};
    c.special_first = c.special_last = "Larva";
    c.individuals = {{"F", {1, 1, 3}, {{2}, {3}, {4, 5, 6}}}, {"M", {1, 1, 2}, {{0}, {1}, {1, 1}}}};
    SasdSession f(c);
    // Her record says she died at age 8, three days after her life in the data file.
    const std::string text = sasd_fixture::sasd10_text(c, {{1, {0, 7, 0}}}, "x");
    f.read10(f.file("windows_SASD.txt", with_line(text, 19, "1,\"F\",8,7,3,3,1")));
    const lifetabl& s = f.s;
    EXPECT_EQ(s.TPOPCon(1), 2 + 3 + 4);  // days 0, 1, 2
    EXPECT_EQ(s.OviCon(1), 5);           // day 3
    EXPECT_EQ(s.PostCon(1), 6);          // day 4, her last
    EXPECT_EQ(s.OviP(1), 1);
    EXPECT_EQ(s.PostP(1), 8 - 3 - 1);
    EXPECT_EQ(s.NumReproFemales, 1);
}

TEST(FinitePredationRate, StatisticsOfTheReproductiveFemales) {
    struct Case {
        const char* name;
        std::vector<double> tpop;  // one reproductive female each
        double mean, var;
    };
    const Case cases[] = {
        {"none", {}, 0, 0},
        {"one", {4}, 4, 0},
        {"equal values that rounding leaves below 0", {.1, .1, .1}, .1, 0},
        {"two", {7, 8}, 7.5, .5},
    };
    for (const Case& c : cases) {
        auto s = make_store();
        s->NumIndividuals = 4;
        for (std::size_t k = 0; k < c.tpop.size(); ++k) {
            const int i = static_cast<int>(k + 1);
            s->SASDSex(i) = "F";
            s->Fecundity(i) = 3;
            s->TPOP(i) = c.tpop[k];
        }
        s->SASDSex(4) = "F";  // laid no eggs: not counted
        s->TPOP(4) = 100;
        s->TPOPVar = s->TPOPSD = -5;  // an earlier run's values
        CalculateMeanSEofAPOPandTPOPConsume(*s);
        EXPECT_DOUBLE_EQ(s->TPOPMean, c.mean) << c.name;
        EXPECT_EQ(s->TPOPVar, c.var) << c.name;
        EXPECT_EQ(s->TPOPSD, std::sqrt(c.var)) << c.name;
        EXPECT_EQ(s->TPOPSE, c.tpop.size() < 2 ? 0 : std::sqrt(c.var / c.tpop.size())) << c.name;
    }
    double sum = 0, sumsq = 0;
    for (int k = 0; k < 3; ++k) sum += .1, sumsq += .1 * .1;
    EXPECT_LT((sumsq - sum * sum / 3) / 2, 0) << "the rounding case must leave a variance below 0";
}

// The products' second form adds onto its sums, the first day included.
TEST(FinitePredationRate, SecondFormOfTheProductsAddsOnto) {
    auto s = make_store();
    s->NumStages = 2;
    s->MaxAge = 1;
    s->SASD(0, 1) = .5, s->Cxj(0, 1) = 2;
    s->SASD(1, 3) = .25, s->Cxj(1, 3) = 4;
    s->SumSASDxCxj = 10;
    s->SumCxj = 5;
    CalculateAPOPandTPOPConsume(*s);
    EXPECT_EQ(s->SASDxCxj(0, 1), 1);
    EXPECT_EQ(s->SASDxCxj(1, 3), 1);
    EXPECT_EQ(s->SumSASDxCxj, 12);
    EXPECT_EQ(s->SumCxj, 11);
    CalculateAPOPandTPOPConsume(*s);
    EXPECT_EQ(s->SumSASDxCxj, 14);
    EXPECT_EQ(s->SumCxj, 17);
}

}  // namespace
