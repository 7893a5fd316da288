// The Basic Run command on the models: the analysis runs once, the result
// boxes, the first small chart, and the closing steps of every click.
#include "app/basic_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"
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

// A run that fails (here the data file is gone when the run reads it) ends
// the program with a box that says what failed in the window's words; the
// step it stopped in goes to the flow record. The report Open data file
// began is dropped, and an earlier report of the name stays whole.
TEST_F(BasicRun, AFailedRunIsSaidInTheWindowsWordsAndTheEarlierReportStays) {
    write_bytes(report_path, "an earlier report\r\n");
    dialogs.answers = {platform::AnswerYes, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    app.click("Form1", "cmdOpenDataFile");
    std::filesystem::remove(data);
    app.click("Form1", "cmdBasicRun");
    EXPECT_TRUE(app.ended());
    const std::string why = "cannot open " + data + ": No such file or directory";
    EXPECT_EQ(dialogs.shown.back(),
              "Program error|Basic Run could not open the file\n" + data +
                  "\n(No such file or directory).\n\nEvery open file has been closed; the program ends.");
    EXPECT_TRUE(
        read_bytes(dir.file("cohort_0_Flow.txt"))
            .ends_with("Form1.cmdBasicRun click failed: Basic Run stopped in InputData: " + why + "\r\n"))
        << read_bytes(dir.file("cohort_0_Flow.txt"));
    EXPECT_EQ(read_bytes(report_path), "an earlier report\r\n");
    EXPECT_FALSE(std::filesystem::exists(temporary_name(report_path)));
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

// A data file changed between Open data file and Basic Run is checked again
// with the rules of Open: a fault gives Open's message and ends the program;
// another valid cohort is analysed whole, its counts and its longest life
// with it, exactly as if it had been opened.
TEST_F(BasicRun, ADataFileChangedSinceOpenIsCheckedAgain) {
    const std::string small = read_bytes(data);
    const std::string two_records = read_bytes(std::string(PRADAMO_TEST_DATA) + "/two_records.txt");
    auto with = [&](const std::string& from, const std::string& to) {
        std::string bytes = small;
        bytes.replace(bytes.find(from), from.size(), to);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        std::string box;  // "" when the file is analysed
    } cases[] = {
        {"a value changed to -6", with("2,5,7,9,-1", "2,5,-6,9,-1"),
         "Error in data file|Individual no.1, age5. Predation rate <0. It is incorrect.\nPlease correct your "
         "data "
         "and rerun this program."},
        {"a sex line removed", with("M,Egg,Larva,Pupa,Male\r\n", "").replace(small.find("3,4"), 3, "2,4"),
         "Error in data file|Check data of individual no. 2\nSex code \"M\", which no sex line of the header "
         "names "
         "(F, N)?"},
        {"a duration of 0", with("2,M,3,4,2,4\r\n0,0,0,-1\r\n3,4,6,8,-1", "2,M,3,0,2,4\r\n0,0,0,-1\r\n-1"),
         "Error in data file|Check data of individual no. 2\nStage duration =0?"},
        {"another cohort", two_records, ""},
    };
    for (const auto& c : cases) {
        AppSession changed;
        std::filesystem::copy_file(data, dir.file("changed.txt"),
                                   std::filesystem::copy_options::overwrite_existing);
        changed.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        changed.dialogs.inputs = {std::string("1")};
        changed.dialogs.opens = {dir.file("changed.txt")};
        changed.app.click("Form1", "cmdOpenDataFile");
        write_bytes(dir.file("changed.txt"), c.bytes);
        changed.app.click("Form1", "cmdBasicRun");
        if (!c.box.empty()) {
            EXPECT_TRUE(changed.app.ended()) << c.name;
            ASSERT_FALSE(changed.dialogs.shown.empty()) << c.name;
            EXPECT_EQ(changed.dialogs.shown.back(), c.box) << c.name;
            EXPECT_EQ(changed.control("txtC0").caption, "") << c.name;
            continue;
        }
        ASSERT_FALSE(changed.app.ended()) << c.name << ": " << changed.dialogs.shown.back();
        // The same file opened as it is.
        AppSession opened;
        write_bytes(dir.file("opened.txt"), c.bytes);
        opened.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        opened.dialogs.inputs = {std::string("1")};
        opened.dialogs.opens = {dir.file("opened.txt")};
        opened.app.click("Form1", "cmdOpenDataFile");
        opened.app.click("Form1", "cmdBasicRun");
        EXPECT_EQ(read_bytes(dir.file("changed_00_Basic_Output.txt")),
                  read_bytes(dir.file("opened_00_Basic_Output.txt")))
            << c.name;
        for (const char* box :
             {"txtC0", "txtCohortSize", "txtFemaleAdults", "txtMaleAdults", "txtEffectivePredator"})
            EXPECT_EQ(changed.control(box).caption, opened.control(box).caption) << c.name << " " << box;
        EXPECT_EQ(changed.s.MaxAgeWithData, opened.s.MaxAgeWithData) << c.name;
    }
}
