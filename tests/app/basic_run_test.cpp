// The Basic Run command on the models: the analysis runs once, the result
// boxes, the first small chart, and the closing steps of every click.
#include "app/basic_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "windows/basic_results.h"

namespace {

class BasicRun : public AppFixture {
   protected:
    TempDir dir;
    std::string data = dir.file("cohort.txt");
    std::string report_path = dir.file("cohort_00_Basic_Output.txt");

    void SetUp() override {
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
    }
    void open_data_file() {
        dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {data};
        app.click("Form1", "cmdOpenDataFile");
        ASSERT_EQ(s.DataFile, data);
    }
};

TEST_F(BasicRun, FirstClickAnalysesAndClosesTheReport) {
    open_data_file();
    app.click("Form1", "cmdBasicRun");
    ASSERT_FALSE(app.ended()) << (dialogs.shown.empty() ? "" : dialogs.shown.back());
    EXPECT_EQ(s.BasicRunDone, "yes");
    EXPECT_EQ(s.RunMode, "j");
    EXPECT_EQ(s.OriginalC0, s.NetConsumptionTotal);
    EXPECT_GT(s.OriginalC0, 0);
    EXPECT_FALSE(s.files.is_open(3));
    EXPECT_EQ(form().focus, "Command16");
    EXPECT_EQ(form("frmTest4").height, 3000);
    EXPECT_TRUE(form("frmTest4").visible);
    EXPECT_TRUE(form().visible);  // the quiz leaves the main window shown
    EXPECT_FALSE(read_bytes(report_path).empty());
    EXPECT_EQ(control("txtCohortSize").caption, std::to_string(s.NumIndividuals));
    EXPECT_EQ(control("txtFemaleAdults").caption, std::to_string(s.NumF));
    EXPECT_EQ(control("txtMaleAdults").caption, std::to_string(s.NumM));

    // The result windows keep the basic run's tables, whatever a later
    // replicate leaves in the shared ones.
    EXPECT_EQ(s.BasicResultsKept, "Yes");
    const int max_age = s.MaxAge;
    s.MaxAge = max_age + 7;
    EXPECT_EQ(results_to_show(s)->MaxAge, max_age);
}

TEST_F(BasicRun, SecondClickOnlyRepeatsTheClosingSteps) {
    open_data_file();
    app.click("Form1", "cmdBasicRun");
    const std::string report = read_bytes(report_path);
    const int chart = s.SmallChartNo;
    const double c0 = s.OriginalC0;
    const std::string c0_box = control("txtC0").caption;
    app.click("frmTest4", "cmdContinue");
    ASSERT_FALSE(form("frmTest4").visible);

    s.files.open_output(3, dir.file("later_report.txt"));  // a report opened meanwhile is closed, empty
    app.click("Form1", "cmdBasicRun");
    EXPECT_FALSE(s.files.is_open(3));
    EXPECT_EQ(read_bytes(dir.file("later_report.txt")), "");
    EXPECT_EQ(read_bytes(report_path), report);
    EXPECT_EQ(s.SmallChartNo, chart);
    EXPECT_EQ(s.OriginalC0, c0);
    EXPECT_EQ(control("txtC0").caption, c0_box);
    EXPECT_TRUE(form("frmTest4").visible);
}

// The first chart is chosen by one draw after a reseed from the clock: both
// views come up, each about half the time.
TEST_F(BasicRun, FirstChartIsChosenAtRandom) {
    int views[3] = {0, 0, 0};
    for (int second = 0; second < 40; ++second) {
        AppSession f;
        f.clock.set({2026, 12, 12, 10, 0, second, 137 * second % 1000});
        std::filesystem::path copy = dir.file("c" + std::to_string(second) + ".txt");
        std::filesystem::copy_file(data, copy);
        f.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        f.dialogs.inputs = {std::string("1")};
        f.dialogs.opens = {copy.string()};
        f.app.click("Form1", "cmdOpenDataFile");
        f.app.click("Form1", "cmdBasicRun");
        ASSERT_TRUE(f.s.SmallChartNo == 1 || f.s.SmallChartNo == 2);
        ++views[f.s.SmallChartNo];
        EXPECT_TRUE(f.control("MSChart1").visible || f.s.SmallChartNo == 2);
    }
    EXPECT_GT(views[1], 8);
    EXPECT_GT(views[2], 8);
}

TEST_F(BasicRun, ResultBoxesRoundToFourDecimals) {
    const struct {
        double c0, pbar;
        int n, np, f, m;
        const char *c0_text, *pbar_text, *m_text;
    } cases[] = {
        {12.345678, 3, 10, 9, 5, 4, "12.3457", "3", "4"},
        {0.12345, 0.00005, 1, 1, 1, 0, "0.1234", "0", "0"},  // ties to even; no males
        {123456789.123456, 0.5, 3, 3, 2, 1, "123456789.1235", "0.5", "1"},
    };
    for (const auto& c : cases) {
        s.OriginalC0 = c.c0;
        s.Pbar = c.pbar;
        s.NumIndividuals = c.n;
        s.Np = c.np;
        s.NumF = c.f;
        s.NumM = c.m;
        fill_result_boxes(app.context());
        EXPECT_EQ(control("txtC0").caption, c.c0_text);
        EXPECT_EQ(control("txtMeanEffectivePredation").caption, c.pbar_text);
        EXPECT_EQ(control("txtCohortSize").caption, std::to_string(c.n));
        EXPECT_EQ(control("txtEffectivePredator").caption, std::to_string(c.np));
        EXPECT_EQ(control("txtMaleAdults").caption, c.m_text);
    }
}

// A failure inside a step that is not a data error names the step, and the
// report keeps what was written before it.
TEST_F(BasicRun, AFailingStepIsNamedAndTheReportKept) {
    open_data_file();
    std::filesystem::remove(data);  // the reader cannot open the data file again
    app.click("Form1", "cmdBasicRun");
    EXPECT_TRUE(app.ended());
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().find("Basic Run stopped in InputData"), std::string::npos)
        << dialogs.shown.back();
    EXPECT_NE(dialogs.shown.back().find(data), std::string::npos) << dialogs.shown.back();
    EXPECT_FALSE(s.files.is_open(3));
}

}  // namespace

// What a command wrote reaches the disk when the command returns, while the
// flow record stays open until the program ends: a program killed after a
// command loses nothing of it.
TEST_F(BasicRun, TheFlowRecordIsOnDiskAfterEachCommand) {
    dialogs.answers = {platform::AnswerYes, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    app.click("Form1", "cmdOpenDataFile");
    const std::string flow = dir.file("cohort_0_Flow.txt");
    ASSERT_TRUE(s.files.is_open_for_output(files::Flow));
    EXPECT_EQ(read_bytes(flow),
              "In Sub cmdOpenDataFile\r\nIn Sub CheckData2005\r\nIn Sub InputDataAforCheckingData\r\n");
    app.click("Form1", "cmdBasicRun");
    ASSERT_FALSE(app.ended());
    ASSERT_TRUE(s.files.is_open_for_output(files::Flow));
    EXPECT_TRUE(read_bytes(flow).ends_with("In Sub life07\r\nIn Sub WriteAgeTotalConsumption\r\n"))
        << read_bytes(flow);
}
