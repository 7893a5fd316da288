// "Group stages" in process after a Basic Run of our grouping fixture (m = 5:
// Egg, Larva1, Larva2, Pupa, adult): the questions, their loops and ways out,
// the name rules, and a cohort that stays as the Basic Run left it.
#include "app/stage_grouping_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "cohort/cohort_fixtures.h"
#include "support/analysis_steps.h"
#include "support/defaults_seen.h"
#include "support/temp_dir.h"

namespace {

std::string fixture_path(const std::string& name) {
    return std::string(PRADAMO_TEST_DATA) + "/" + name;
}

const std::string Question =
    "box: Do you want to group stages? | Do you want to group two or more consecutive stages to a single "
    "stage?\\nLife table information: Number of stage = 5: \\n1. Egg. \\n2. Larv. \\n3. Larv. \\n4. Pupa. "
    "\\n5. "
    "Fema adult.\\n5. Male adult. | ";
const std::string First = "input: Grouping stage | Stage grouping starts from stage i (i>=1 and i < 5. | ";
const std::string Last = "input: Grouping stage | Stage grouping end at stage i (i <5. | ";
const std::string Name =
    "input: Grouping stage | What is the name of the grouped stage (it should be different from other "
    "stages). | ";
const std::string Done = "box: Task completed | Completed and congratulation! | Ok\n";

struct StageGrouping : ::testing::Test, ScriptedSession {
    TempDir dir;
    std::string grouped = dir.file("fixture_0_Grouped stage_Pradamo data.txt");

    // A Basic Run of the fixture, its report in the folder; the Basic Run
    // enables the command.
    void SetUp() override {
        app.start();
        write_bytes(dir.file("fixture.txt"), read_bytes(fixture_path("grouping_fixture.txt")));
        cohort_fixture::run_basic_steps(s, dir.file("fixture.txt"), 1, app.forms().get("Form1"));
        app.forms().get("Form1").at("cmdGroup").enabled = true;
    }
    std::string click(std::vector<int> answers, std::vector<std::optional<std::string>> inputs) {
        shown.str("");
        dialogs.answers.assign(answers.begin(), answers.end());
        dialogs.inputs.assign(inputs.begin(), inputs.end());
        app.click("Form1", "cmdGroup");
        EXPECT_FALSE(dialogs.left_over()) << shown.str();
        EXPECT_FALSE(app.ended()) << shown.str();
        return shown.str();
    }
};

TEST_F(StageGrouping, NoLeavesWithoutAFile) {
    EXPECT_EQ(click({platform::AnswerNo}, {}), Question + "No\n");
    EXPECT_EQ(s.GroupAnswer, "7");
    EXPECT_FALSE(std::filesystem::exists(grouped));
}

// With m = 5 the first stage is 1, 2 or 3 (4 gets a message), the last stage
// after 2 is 3 or 4; the name is refused until it fits.
TEST_F(StageGrouping, QuestionsAskAgainUntilAnswered) {
    const std::string out =
        click({platform::AnswerYes, platform::AnswerOk, platform::AnswerOk, platform::AnswerOk,
               platform::AnswerOk, platform::AnswerOk, platform::AnswerOk},
              {"0", "5", "", "6", "4", "2", "2", "5", "4", "", "Egg", "Lar,va", "Male", "Larva"});
    const std::string message = "box: Grouping stage | ";
    EXPECT_EQ(out,
              Question + "Yes\n" + First + "0\n" + First + "5\n" + First + "\n" + First + "6\n" + First +
                  "4\n" + message +
                  "Stage 4 is the last stage before the adult stage: a group starting there would hold one "
                  "stage only.\\nPlease start the group at stage 3 or earlier. | Ok\n" +
                  First + "2\n" + Last + "2\n" + Last + "5\n" + Last + "4\n" + Name + "\n" + message +
                  "Please give the grouped stage a name. | Ok\n" + Name + "Egg\n" + message +
                  "\"Egg\" is the name of a stage outside the group. Please give the grouped stage a "
                  "different name. | Ok\n" +
                  Name + "Lar,va\n" + message +
                  "The name of the grouped stage cannot hold a comma or a double quote. | Ok\n" + Name +
                  "Male\n" + message +
                  "\"Male\" is the name of a stage outside the group. Please give the grouped stage a "
                  "different name. | Ok\n" +
                  Name + "Larva\n" + Done);
    EXPECT_EQ(dialogs.defaults.front(), "1");
    EXPECT_EQ(dialogs.defaults[6], "3");  // the last stage offers a + 1
    EXPECT_EQ(dialogs.defaults.back(), "Larva");
    EXPECT_EQ(s.GroupStartStage, 2);
    EXPECT_EQ(s.GroupEndStage, 4);
    EXPECT_EQ(s.GroupedStageCount, 3);
    EXPECT_TRUE(std::filesystem::exists(grouped));
}

TEST_F(StageGrouping, CancelLeavesTheQuestions) {
    const std::pair<const char*, std::vector<std::optional<std::string>>> cases[] = {
        {"first stage", {std::nullopt}},
        {"last stage", {"1", std::nullopt}},
        {"name", {"1", "2", std::nullopt}},
    };
    for (const auto& [where, inputs] : cases) {
        click({platform::AnswerYes}, inputs);
        EXPECT_FALSE(std::filesystem::exists(grouped)) << where;
        EXPECT_EQ(s.StageName(1, 5), "Fema") << where;
    }
}

// The file names the stages as the data file does, and the analysed cohort,
// its labels and its results stay as the Basic Run left them.
TEST_F(StageGrouping, WritesTheDataFilesNamesAndKeepsTheCohort) {
    const auto header = std::make_unique<CohortHeader>(s);
    const auto records = std::make_unique<CohortRecords>(s);
    const double c0 = s.C0;
    s.FlowRecord = "Yes";
    s.files.open_output(files::Flow, dir.file("flow.txt"));
    EXPECT_EQ(click({platform::AnswerYes, platform::AnswerOk}, {"1", "4", "Young"}),
              Question + "Yes\n" + First + "1\n" + Last + "4\n" + Name + "Young\n" + Done);
    const auto lines = cohort_fixtures::crlf_lines(read_bytes(grouped));
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[4], "3,2");
    EXPECT_EQ(lines[5], "F,Young,Female");
    EXPECT_EQ(lines[8], "Young,Young");  // Larva2..Pupa, both inside the group

    EXPECT_EQ(s.StageName(1, 2), "Larv");
    EXPECT_EQ(s.StageName(1, 5), "Fema");
    EXPECT_EQ(s.StageName(1, 6), "Male");
    EXPECT_TRUE(s.Duration.v == records->Duration.v);
    EXPECT_TRUE(s.DailyConsumption == records->DailyConsumption);
    EXPECT_TRUE(s.StageConsumption.v == records->StageConsumption.v);
    EXPECT_TRUE(s.Txj.v == records->Txj.v);
    EXPECT_TRUE(s.ConsumeOriginal == header->ConsumeOriginal);
    EXPECT_EQ(s.C0, c0);

    s.files.close(files::Flow);
    std::string flow = "In Sub InputDataA\r\nIn Sub GroupingStages\r\n";
    for (int i = 1; i <= 8; ++i) flow += "In Sub GroupingStagesConsumeFandM\r\n";
    EXPECT_EQ(read_bytes(dir.file("flow.txt")), flow);
}

TEST_F(StageGrouping, ACohortWithOnePreadultStageCannotBeGrouped) {
    write_bytes(
        dir.file("fixture.txt"),
        "Two stages\r\nuser\r\ntreatment\r\n1\r\n1,2\r\nF,Egg,Female\r\nEgg,Female\r\n1,F,2,3\r\n0,-1\r\n1,2,"
        "3,-1\r\n");
    const std::string out = click({platform::AnswerYes, platform::AnswerOk}, {});
    EXPECT_NE(out.find("box: Grouping stage | This cohort has one stage before the adult stage only.\\nStage "
                       "grouping needs two or more consecutive stages before the adult stage. | Ok\n"),
              std::string::npos)
        << out;
    EXPECT_FALSE(std::filesystem::exists(grouped));
}

}  // namespace
