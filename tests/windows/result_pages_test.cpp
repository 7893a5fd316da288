// The result pages: stage means with their S.E.s, the resampling result by
// run mode, and the list of output files.
#include "windows/result_pages.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "support/basic_run_fixture.h"
#include "windows/basic_results.h"

namespace {

// A cohort of m stages with stage names S1, S2, ..., mean durations j + 0.125
// and S.E.s of 0.5 (S.D. 1 over 4 individuals).
void fill_stages(lifetabl& s, int m) {
    s.NumStages = m;
    // Project and BaseName feed the note line that StageMeans checks in Label6.
    s.Project = "Mite project";
    s.BaseName = "C:\\data\\mite";
    for (int j = 1; j <= m; ++j) {
        s.StageName(1, j) = "S" + std::to_string(j);
        // The means are j + 0.125, e.g. 1.125 for S1, a tie when rounded to two decimals.
        s.DurMean(j) = j + 0.125;
        s.DurSD(j) = 1;
        s.DurN(j) = 4;
    }
}

// Fixture that enables Command23 and opens the stagmean page from the main window.
class StageMeans : public AppFixture {
   protected:
    void open() {
        control("Command23").enabled = true;
        app.click("Form1", "Command23");
    }
    platform::FormState& page() { return form("stagmean"); }
    // Returns the stage, mean and S.E. captions of row r.
    std::vector<std::string> row(int r) {
        return {page().at(stage_cell(r)).caption, page().at(mean_cell(r)).caption,
                page().at(se_cell(r)).caption};
    }
};

using Row = std::vector<std::string>;

TEST_F(StageMeans, RowsPerStageAndTheAdultRow) {
    const struct {
        int m;
        int rows;
        int empty_from;
    } cases[] = {{4, 9, 4}, {9, 9, 9}, {12, 12, 12}};
    for (const auto& c : cases) {
        AppSession a;
        fill_stages(a.s, c.m);
        a.control("Command23").enabled = true;
        a.app.click("Form1", "Command23");
        platform::FormState& p = a.form("stagmean");
        EXPECT_EQ(stage_mean_rows(c.m), c.rows);
        for (int r = 0; r < c.rows; ++r) {
            const std::string stage = p.at(stage_cell(r)).caption;
            if (r >= c.empty_from) {
                EXPECT_EQ(stage + p.at(mean_cell(r)).caption + p.at(se_cell(r)).caption, "")
                    << c.m << " " << r;
            } else {
                // The last stage is labelled "Adult" instead of "S" followed by its number.
                EXPECT_EQ(stage, r + 1 == c.m ? "Adult" : "S" + std::to_string(r + 1)) << c.m << " " << r;
                EXPECT_EQ(p.at(se_cell(r)).caption, "0.5");
            }
        }
        // No cell exists past the last row.
        EXPECT_FALSE(p.has(stage_cell(c.rows)));
        // The buttons stay inside the window.
        EXPECT_LE(p.at("Command1").top + p.at("Command1").height, p.height);
        // Command1 sits below the last S.E. cell and ends inside the page's height.
        EXPECT_GT(p.at("Command1").top, p.at(se_cell(c.rows - 1)).top);
    }
}

TEST_F(StageMeans, MeansRoundedTiesToEvenAndTheNoteLine) {
    fill_stages(s, 4);
    // 2.125 rounds to 2.12 and 2.375 to 2.38, both ties to even.
    s.DurMean(1) = 2.125;
    s.DurMean(2) = 2.375;
    // A whole mean of 7 shows as "7" with no decimals.
    s.DurMean(3) = 7;
    // 0.666 over the square root of 4 gives 0.333, shown as "0.33".
    s.DurSD(3) = 0.333 * 2;  // S.E. 0.333
    s.DurN(4) = 0;           // nobody completed the adult stage
    open();
    EXPECT_EQ(row(0), (Row{"S1", "2.12", "0.5"}));
    EXPECT_EQ(row(1), (Row{"S2", "2.38", "0.5"}));
    EXPECT_EQ(row(2), (Row{"S3", "7", "0.33"}));
    // With DurN zero, the S.E. shows "-". The mean 4.125 still ties to even as 4.12.
    EXPECT_EQ(row(3), (Row{"Adult", "4.12", "-"}));
    EXPECT_EQ(page().at("Label6").caption,
              "Mite project (detailed results see C:\\data\\mite_00_Basic_Output.txt).");
    EXPECT_EQ(page().caption, "Mean of stage");
}

// Fixture based on BasicRunFixture for checks against values a basic run left.
class StageMeansOfTheBasicRun : public BasicRunFixture {};

TEST_F(StageMeansOfTheBasicRun, KeepTheBasicRunsValues) {
    // The expected S.E. stays 0.14 after DurSD changes, so the page does not recompute from DurSD.
    s.DurSD(1) = 50;  // a later replicate's S.D.
    control("Command23").enabled = true;
    app.click("Form1", "Command23");
    platform::FormState& p = form("stagmean");
    EXPECT_EQ(p.at(stage_cell(0)).caption, "Egg");
    EXPECT_EQ(p.at(stage_cell(1)).caption, "Larv");
    EXPECT_EQ(p.at(stage_cell(3)).caption, "Adult");
    EXPECT_EQ(p.at(mean_cell(0)).caption, "2.14");
    EXPECT_EQ(p.at(se_cell(0)).caption, "0.14");
    // With three stages, row 4 is already blank.
    EXPECT_EQ(p.at(stage_cell(4)).caption, "");
}

// The C0 pairs of both resampling runs, and "Boot. results" enabled.
void fill_resampling(AppSession& a) {
    // Sets the bootstrap and jackknife C0 mean and S.E. pairs and enables Command2. Shared by the
    // fixture and by fresh sessions.
    a.s.Project = "Mite project";
    a.s.BootMeanC0 = 12.3456;
    a.s.BootSEC0 = 0.125;  // a tie: 0.12
    a.s.JackMeanC0 = 11.111;
    a.s.JackSEC0 = 0.375;  // a tie: 0.38
    a.control("Command2").enabled = true;
}

class ResamplingPage : public AppFixture {
   protected:
    void SetUp() override { fill_resampling(*this); }
    platform::FormState& page() { return form("JackBootform"); }
};

TEST_F(ResamplingPage, ShowsThePairOfItsRunMode) {
    const struct {
        const char* mode;
        const char* mean;
        const char* se;
    } cases[] = {{"b", "12.35", "0.12"}, {"j", "11.11", "0.38"}, {"B", "", ""}, {"", "", ""}};
    for (const auto& c : cases) {
        AppSession a;
        fill_resampling(a);
        a.s.RunMode = c.mode;
        a.app.click("Form1", "Command2");
        platform::FormState& p = a.form("JackBootform");
        EXPECT_EQ(p.at("Label7(3)").caption, c.mean) << c.mode;
        EXPECT_EQ(p.at("Label7(7)").caption, c.se) << c.mode;
        EXPECT_EQ(p.at("Label6").caption, "Mite project");
        EXPECT_EQ(p.at("Label10").caption, "12/12/2026");
        EXPECT_EQ(p.at("Label12").caption, "9:30:00 AM");
        EXPECT_EQ(p.caption, "Jackknife form");
        // Each opening beeps exactly once.
        EXPECT_EQ(a.machine.beeps, 1);
    }
}

TEST_F(ResamplingPage, BackLeavesTheFarewellOnTheMainWindow) {
    // Leaving the resampling page by its back button changes the main window. Label13 and the
    // farewell in Label14 show, at 24 pt, and cmdOpenDataFile is disabled.
    s.RunMode = "b";
    app.click("Form1", "Command2");
    app.click("JackBootform", "Command1");
    platform::FormState& main = form("Form1");
    EXPECT_TRUE(main.visible);
    EXPECT_FALSE(page().visible);
    EXPECT_TRUE(main.at("Label13").visible);
    EXPECT_TRUE(main.at("Label14").visible);
    EXPECT_FALSE(main.at("cmdOpenDataFile").enabled);
    EXPECT_EQ(main.at("Label14").font_size, 24);
    EXPECT_EQ(main.at("Label14").caption,
              "Congratulation!\nYour data were analyzed successfully. If you want to run this program once "
              "again, just quit and restart it.\n Ende gut, alles gut!\nAuf Wiedersehen!");
}

TEST_F(ResamplingPage, TheCloseBoxLeavesTheMainWindowAsItWas) {
    s.RunMode = "b";
    // Leaving by the close box instead restores every main-window caption, enabled flag and
    // visible flag to the state copied before opening.
    const platform::FormState before = form("Form1");
    app.click("Form1", "Command2");
    app.close_box("JackBootform");
    const platform::FormState& after = form("Form1");
    EXPECT_TRUE(after.visible);
    for (const auto& [name, c] : before.controls) {
        EXPECT_EQ(after.at(name).caption, c.caption) << name;
        EXPECT_EQ(after.at(name).enabled, c.enabled) << name;
        EXPECT_EQ(after.at(name).visible, c.visible) << name;
    }
}

// Fixture that enables Command28 and opens the doneform list of output files.
class OutputFileList : public AppFixture {
   protected:
    void open() {
        control("Command28").enabled = true;
        app.click("Form1", "Command28");
    }
    platform::FormState& page() { return form("doneform"); }
};

TEST_F(OutputFileList, NamesEveryFileBesideTheDataFile) {
    s.BaseName = "C:\\data\\mite";
    // Text1(0) shows OutputFileName as it stands. The other entries are built from BaseName plus a
    // fixed suffix, e.g. "_1_Fig_Cxj.txt".
    s.OutputFileName = "C:\\data\\mite_0B_Boot_Output.txt";  // the last report a run opened
    open();
    EXPECT_EQ(page().caption, "Well done!");
    EXPECT_EQ(page().at("Text1(0)").caption, "C:\\data\\mite_0B_Boot_Output.txt");
    EXPECT_EQ(page().at("Text1(1)").caption, "C:\\data\\mite_1_Fig_Cxj.txt");
    EXPECT_EQ(page().at("Text1(9)").caption, "C:\\data\\mite_24_Boot_Stage daily pred.....txt");
    EXPECT_EQ(page().at("Text1(14)").caption, "C:\\data\\mite_Y_Stage consumption_Sex_....txt");
    EXPECT_EQ(page().at("Label2(8)").caption, "The data of c(x,j) for BISSANT program:");
    EXPECT_TRUE(page().at("Label2(8)").right_aligned);
}

TEST_F(OutputFileList, AdviceThenGoBackEndsOnTheMainWindow) {
    open();
    // Command2 hides doneform, keeps it loaded and opens Druckaus. Druckaus's back button then
    // returns to the main window, not to doneform.
    app.click("doneform", "Command2");
    EXPECT_FALSE(page().visible);
    EXPECT_TRUE(page().loaded);
    EXPECT_TRUE(form("Druckaus").visible);
    EXPECT_FALSE(form("Form1").visible);
    app.click("Druckaus", "Command1");
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_FALSE(page().visible);
}

TEST_F(OutputFileList, QuitEndsTheProgramWithoutTheExitNotice) {
    open();
    // Quitting from doneform ends the program at once. Unlike grafform's quit, it shows no
    // copyrigh notice.
    app.click("doneform", "Command4");
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(form("copyrigh").visible);
}

}  // namespace
