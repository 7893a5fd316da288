// After a real Basic Run through the main window: every button that opens a
// result window opens it with the run's content, the quiz grades the run's
// own total, and every way out leads back.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/number_text.h"
#include "windows/result_pages.h"
#include "windows/result_window.h"

namespace {

// Before each test the fixture copies the small cohort data into a temporary folder and sets the
// dialog answers the open and the run ask for: two No answers, the input "1", and the data file to
// open. It then clicks open and Basic Run and requires BasicRunDone to be "yes".
class AfterBasicRun : public AppFixture {
   protected:
    TempDir dir;
    // data is declared after dir, and members are initialised in declaration order, so dir exists
    // when data takes its path.
    std::string data = dir.file("cohort.txt");
    void SetUp() override {
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
        dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {data};
        app.click("Form1", "cmdOpenDataFile");
        app.click("Form1", "cmdBasicRun");
        ASSERT_EQ(s.BasicRunDone, "yes");
    }
};

TEST_F(AfterBasicRun, TheQuizGradesTheRunsOwnTotal) {
    ASSERT_TRUE(form("frmTest4").visible);
    // The expected answer is NumIndividuals times OriginalC0, rounded to 3 decimals in display
    // form. Typing exactly that text must earn "Excellent!" and be shown as the correct answer.
    const std::string total = display_rounded(s.NumIndividuals * s.OriginalC0, 3);
    app.set_text("frmTest4", "txtAnswer", total);
    app.click("frmTest4", "Command1");
    EXPECT_EQ(form("frmTest4").at("txtCorrectAnswer").caption, total);
    EXPECT_EQ(form("frmTest4").at("Label4").caption, "Excellent!");
    app.click("frmTest4", "cmdContinue");
    EXPECT_TRUE(form("Form1").visible);
}

TEST_F(AfterBasicRun, EveryResultButtonOpensItsWindowWithContent) {
    const std::string base = s.BaseName;
    const struct {
        const char* button;
        const char* window;
        const char* back;
        const char* control;  // a control whose content comes from the run
        std::string expected;
    } cases[] = {
        {"Command4", "grafform", "Command4", "", ""},
        {"Command27", "ResultFm", "Command1", "", ""},
        {"Command23", "stagmean", "Command1", "Label6",
         plain_form(s.Project) + " (detailed results see " + base + "_00_Basic_Output.txt)."},
        {"Command28", "doneform", "Command3", "Text1(1)", base + "_1_Fig_Cxj.txt"},
    };
    // Each button must be enabled and must open its window while hiding Form1, and its back button
    // must show Form1 again. An empty control name skips the content check.
    for (const auto& c : cases) {
        ASSERT_TRUE(control(c.button).enabled) << c.button;
        app.click("Form1", c.button);
        platform::FormState& w = form(c.window);
        EXPECT_TRUE(w.visible) << c.window;
        EXPECT_FALSE(form("Form1").visible) << c.window;
        if (*c.control) {
            EXPECT_EQ(w.at(c.control).caption, c.expected) << c.window;
        }
        app.click(c.window, c.back);
        EXPECT_TRUE(form("Form1").visible) << c.window;
    }
    // The chart must be sized by the run: MaxAge + 2 rows and two columns for each of NumStages +
    // 1. The duration grid and the stagmean cell must both show DurMean(1) rounded to 2 decimals.
    const platform::ChartModel& chart = form("grafform").charts.at("MSChart1");
    EXPECT_EQ(chart.rows, s.MaxAge + 2);
    EXPECT_EQ(chart.columns, 2 * (s.NumStages + 1));
    platform::GridModel& durations = form("ResultFm").grids.at(result_grid(5));
    EXPECT_EQ(durations.at(2, 1), display_rounded(s.DurMean(1), 2));
    EXPECT_EQ(form("stagmean").at(mean_cell(0)).caption, display_rounded(s.DurMean(1), 2));
}

}  // namespace
