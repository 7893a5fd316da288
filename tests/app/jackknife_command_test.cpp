// The jackknife command after a real Basic Run of a small cohort. The button
// is never visible on the main window, so each test shows it before clicking:
// the click then runs the bound handler through the dispatcher as any other.
#include "app/jackknife_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/app_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/sasd_files.h"
#include "support/temp_dir.h"

namespace {

using cohort_fixture::Cohort;

// The lines of a file ended by CR LF.
std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(bytes.substr(at, end - at));
    EXPECT_EQ(at, bytes.size()) << "the last line is not ended";
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t end; (end = line.find(',', at)) != std::string::npos; at = end + 1)
        out.push_back(line.substr(at, end - at));
    out.push_back(line.substr(at));
    return out;
}

std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

class Jackknife : public AppFixture {
   protected:
    TempDir dir;
    std::string data = dir.file("mite.txt");

    // Open data file and Basic Run through the main window, as a user does.
    void basic_run(const Cohort& cohort) {
        write_bytes(data, cohort_fixture::data_file_text(cohort));
        dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {data};
        app.click("Form1", "cmdOpenDataFile");
        app.click("Form1", "cmdBasicRun");
        ASSERT_EQ(s.BasicRunDone, "yes");
        ASSERT_FALSE(app.ended());
    }
    void click_jackknife() {
        control("cmdJackknife").visible = true;
        app.click("Form1", "cmdJackknife");
        ASSERT_FALSE(app.ended()) << (dialogs.shown.empty() ? "" : dialogs.shown.back());
    }
    std::string output(const std::string& suffix) { return read_bytes(dir.file("mite" + suffix)); }
};

// The mixed cohort eats 26, 14, 17, 1, 18, 0, 20 and 6 in its lives (C0 =
// 102/8 = 12.75), so those are the pseudo-values; their variance is
// (1922 - 102^2/8)/7 = 88.7857..., S.D. 9.4226..., S.E. 3.3314... The
// smallest is 0: classes of width 26/20 = 1.3 from 0, the zero in none.
TEST_F(Jackknife, TableAndFilesOfTheMixedCohort) {
    basic_run(cohort_fixture::mixed_fixture());
    const std::size_t boxes = dialogs.shown.size();
    click_jackknife();

    const std::string rule_eq = spaces(4) + std::string(42, '=') + "\r\n";
    const std::string rule = spaces(4) + std::string(42, '-') + "\r\n";
    std::string table = "\x08" + spaces(68) + "Page 18 \r\n" +  // the Basic Run ended on page 17, table 16
                        "    Mixed cohort\r\n"
                        "    test bench\r\n"
                        "    2026-01-15\r\n"
                        "    Treatment code : 2026-01-15\r\n"
                        " \r\n"
                        "    Table 17. Table of Jackknife pseudo-values\r\n" +
                        rule_eq + "    Omitted no." + spaces(4) + "Pseudo-net predation rate\r\n" + rule;
    const char* values[] = {"26", "14", "17", "1", "18", "0", "20", "6"};
    for (int i = 1; i <= 8; ++i)
        table += spaces(4) + " " + std::to_string(i) + " " + spaces(22) + " " + values[i - 1] + " \r\n";
    table += rule + "    Mean" + spaces(21) + " 12.75 \r\n" +  //
             "    Variance" + spaces(17) + " 88.79 \r\n" +     //
             "    S.D." + spaces(21) + " 9.42 \r\n" +          //
             "    S.E." + spaces(21) + " 3.33 \r\n" + rule +   //
             "    Original" + spaces(17) + " 12.75 \r\n" + rule +
             "    Original are the parameters calculated using all individuals.\r\n";
    EXPECT_EQ(output("_0_Jackknife_Output.txt"), table);

    // The files hold the values unrounded: each pseudo-value is N C0 less
    // (N - 1) C0(-i), so the one unit in the last place of the sums may show,
    // but individual 6, which ate nothing, has exactly 0.
    const std::vector<std::string> pseudo = lines(output("_5_Pseudo_pred_rate_For_t-test.txt"));
    ASSERT_EQ(pseudo.size(), 11u);
    EXPECT_EQ(pseudo[0], "\"Mixed cohort\"");
    EXPECT_EQ(pseudo[1], "\"2026-01-15\"");
    EXPECT_EQ(pseudo[2], "\"test bench\"");
    for (int i = 1; i <= 8; ++i) {
        const std::vector<std::string> f = fields(pseudo[static_cast<std::size_t>(i + 2)]);
        ASSERT_EQ(f.size(), 2u) << i;
        EXPECT_EQ(f[0], std::to_string(i));
        EXPECT_NEAR(std::stod(f[1]), std::stod(values[i - 1]), 1e-12) << i;
    }
    EXPECT_EQ(pseudo[8], "6,0");

    // The smallest pseudo-value is exactly 0, the non-consumer's: it is
    // counted in no class, so the classes hold the other seven, the 1 in
    // class 0.
    const std::vector<std::string> frequency = lines(output("_9_Fig_Jackknife-C0 frequency.txt"));
    ASSERT_EQ(frequency.size(), 30u);
    const std::vector<std::string> header = {
        "\"Mixed cohort\"",        "\"User: test bench\"",           "\"Treatment: 2026-01-15\"",
        "\"Total individual =7\"", "\"Net reproductive rate (C0)\"",
    };
    for (std::size_t k = 0; k < header.size(); ++k) EXPECT_EQ(frequency[k], header[k]);
    const std::vector<std::string> range = fields(frequency[5]);
    ASSERT_EQ(range.size(), 4u);
    EXPECT_EQ(range[0], "\"Max of pseudo-C0 =\"");
    EXPECT_EQ(range[1], "26");
    EXPECT_EQ(range[2], "\".  Min of pseudo-C0 =\"");
    EXPECT_EQ(range[3], "0");
    EXPECT_EQ(frequency[6], "\"Sum of frequency of C0 =\",7");
    EXPECT_EQ(frequency[7], "\"Class begin\",\"Class center\",\"Frequency\"");
    const int counts[] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 1, 0, 0, 0, 0, 1, 0};
    for (int c = 0; c <= 21; ++c) {
        const std::vector<std::string> f = fields(frequency[static_cast<std::size_t>(c + 8)]);
        ASSERT_EQ(f.size(), 3u) << c;
        EXPECT_NEAR(std::stod(f[0]), 1.3 * c, 1e-12) << c;
        EXPECT_NEAR(std::stod(f[1]), 1.3 * c + 0.65, 1e-12) << c;
        EXPECT_EQ(f[2], std::to_string(counts[c])) << c;
    }
    EXPECT_EQ(fields(frequency[8])[0], "0");
    EXPECT_EQ(s.JackClassLower(0), 0);

    EXPECT_EQ(s.OutputFileName, dir.file("mite_0_Jackknife_Output.txt"));
    EXPECT_EQ(s.OutFile, dir.file("mite_5_Pseudo_pred_rate_For_t-test.txt"));
    EXPECT_EQ(s.OutFile2, dir.file("mite_9_Fig_Jackknife-C0 frequency.txt"));
    EXPECT_EQ(s.PageNo, 18);
    EXPECT_EQ(s.TableNo, 17);
    EXPECT_EQ(dialogs.shown.size(), boxes);
}

// The run state the jackknife leaves. The handler is called directly here, so
// that no hold on buttons of other commands masks what it sets.
TEST_F(Jackknife, LeavesTheRunState) {
    basic_run(cohort_fixture::mixed_fixture());
    const char* disabled[] = {"Command6",  "Command17", "cmdBasicRun", "cmdBootstrap", "Command4",
                              "Command3",  "Command5",  "Command7",    "Command13",    "Command14",
                              "Command15", "Command16", "cmdJackknife"};
    for (const char* name : disabled) control(name).enabled = true;
    control("cmdOpenDataFile").enabled = false;
    control("MSChart1").visible = true;

    cmdJackknife_Click(app.context());

    for (const char* name : disabled) EXPECT_FALSE(control(name).enabled) << name;
    EXPECT_TRUE(control("cmdOpenDataFile").enabled);
    EXPECT_FALSE(control("Command18").enabled);  // untouched: no SASD file was read
    EXPECT_FALSE(control("MSChart1").visible);
    EXPECT_TRUE(control("MSChart2").visible);
    EXPECT_EQ(form().charts.at("MSChart2").title, "Frequency of pseudo-C0 (interval =1.3).");
    EXPECT_EQ(s.RunMode, "j");
    EXPECT_EQ(s.ResamplingDone, "yes");
    EXPECT_EQ(s.JackIndex, 8);
    EXPECT_EQ(s.JackN, 8);
    EXPECT_EQ(s.NumIndividuals, 7);
    EXPECT_EQ(s.C0Full, 12.75);
    EXPECT_FALSE(s.files.is_open(files::DataFile));
    EXPECT_FALSE(s.files.is_open(files::Report));
    EXPECT_FALSE(s.files.is_open(files::Figure));

    // The resampling page shows the jackknife's estimate and S.E.
    control("Command2").enabled = true;
    app.click("Form1", "Command2");
    EXPECT_EQ(form("JackBootform").at("Label7(3)").caption, "12.75");
    EXPECT_EQ(form("JackBootform").at("Label7(7)").caption, "3.33");
}

// Once a bootstrap or a jackknife has run, the command only redraws the chart
// and writes the frequency file: no omission, no table, no page number.
TEST_F(Jackknife, RunsOncePerStartOfTheProgram) {
    basic_run(cohort_fixture::mixed_fixture());
    click_jackknife();
    const std::string table = dir.file("mite_0_Jackknife_Output.txt");
    const std::string frequency = dir.file("mite_9_Fig_Jackknife-C0 frequency.txt");
    std::filesystem::remove(table);
    std::filesystem::remove(frequency);
    s.JackIndex = 3;  // changed only by an omission
    const int page = s.PageNo;
    form().charts.at("MSChart2") = platform::ChartModel{};

    control("cmdJackknife").enabled = true;
    click_jackknife();
    EXPECT_FALSE(std::filesystem::exists(table));
    EXPECT_TRUE(std::filesystem::exists(frequency));
    EXPECT_EQ(s.JackIndex, 3);
    EXPECT_EQ(s.PageNo, page);
    EXPECT_EQ(form().charts.at("MSChart2").title, "Frequency of pseudo-C0 (interval =1.3).");
    EXPECT_FALSE(control("cmdBasicRun").enabled);
}

// After an SASD file was read the jackknife writes the stable distribution's
// two tables first, from the whole cohort as the Basic Run left it, before
// any omission: the tables of tests/golden/sasd_tables_mixed, numbered on
// from the Basic Run's 16. Its own table follows as Table 19, on the
// pseudo-values it gives without the file.
TEST_F(Jackknife, AfterAnSasdFileTheStableDistributionTablesComeFirst) {
    const Cohort mixed = cohort_fixture::mixed_fixture();
    basic_run(mixed);
    const std::string sasd = dir.file("mite_10_SASD.txt");
    write_bytes(sasd, sasd_fixture::sasd10_text(mixed, sasd_fixture::mixed_fixture_eggs(), "In Column"));
    dialogs.opens = {sasd};
    app.click("Form1", "Command6");
    ASSERT_EQ(s.SASDRead, "Yes") << (dialogs.shown.empty() ? "" : dialogs.shown.back());
    click_jackknife();

    const std::string golden = std::string(PRADAMO_GOLDEN) + "/sasd_tables_mixed/mixed";
    const struct {
        const char* tail;
        const char* numbered;  // the golden file's table number
        const char* number;    // after the Basic Run
    } tables[] = {{"_0D_Stable age-stage distribution.txt", "Table 1.", "Table 17."},
                  {"_0E_Stable age-stage predation rate.txt", "Table 2.", "Table 18."}};
    for (const auto& table : tables) {
        std::string expected = read_bytes(golden + table.tail);
        const std::size_t title = expected.find(table.numbered);
        ASSERT_NE(title, std::string::npos) << table.tail;
        expected.replace(title, std::string(table.numbered).size(), table.number);
        EXPECT_EQ(output(table.tail), expected) << table.tail;
    }
    const std::string report = output("_0_Jackknife_Output.txt");
    EXPECT_NE(report.find("\r\n    Table 19. Table of Jackknife pseudo-values\r\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("\r\n    Mean" + spaces(21) + " 12.75 \r\n"), std::string::npos) << report;
    EXPECT_EQ(s.TableNo, 19);
    EXPECT_EQ(s.OutputFileName, dir.file("mite_0_Jackknife_Output.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("mite_5_Pseudo_pred_rate_For_t-test.txt")));
}

// With one individual nothing is left once it is left out: the command says
// so and changes nothing.
TEST_F(Jackknife, RefusesACohortOfOne) {
    Cohort one = cohort_fixture::mixed_fixture();
    one.individuals.resize(1);
    basic_run(one);
    control("cmdJackknife").visible = true;
    const platform::FormState before = form();
    const std::size_t boxes = dialogs.shown.size();

    app.click("Form1", "cmdJackknife");

    ASSERT_EQ(dialogs.shown.size(), boxes + 1);
    EXPECT_EQ(
        dialogs.shown.back(),
        "Jackknife|The jackknife leaves out one individual at a time and needs a cohort of at least two "
        "individuals.\nThis cohort has 1.");
    EXPECT_FALSE(app.ended());
    for (const auto& [name, c] : before.controls) {
        EXPECT_EQ(form().at(name).enabled, c.enabled) << name;
        EXPECT_EQ(form().at(name).visible, c.visible) << name;
    }
    EXPECT_EQ(form().charts, before.charts);
    EXPECT_EQ(s.RunMode, "j");  // as the Basic Run left it
    EXPECT_EQ(s.ResamplingDone, "");
    EXPECT_EQ(s.JackIndex, 0);
    EXPECT_EQ(s.NumIndividuals, 1);
    EXPECT_EQ(s.OutputFileName, dir.file("mite_00_Basic_Output.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("mite_0_Jackknife_Output.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("mite_9_Fig_Jackknife-C0 frequency.txt")));
}

}  // namespace
