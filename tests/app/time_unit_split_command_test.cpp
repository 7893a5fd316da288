// "1 t to x t" in process, where the store can be seen: the analysed cohort
// and the results built on it stay as they were, before and after a Basic
// Run, and the factor question offers 2.
#include "app/time_unit_split_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "script/script_runner.h"
#include "support/analysis_steps.h"
#include "support/cohort_fixtures.h"
#include "support/defaults_seen.h"
#include "support/temp_dir.h"

namespace {

struct TimeUnitSplit : ::testing::Test, ScriptedSession {
    TempDir dir;
    std::string data = dir.file("cohort.txt");

    void SetUp() override {
        write_bytes(data, cohort_fixture::data_file_text(cohort_fixture::mixed_fixture()));
        app.start();
    }
    void split_by_two() {
        dialogs.answers = {platform::AnswerYes, platform::AnswerOk};
        dialogs.inputs = {std::string("2")};
        app.click("Form1", "cmd1TtoXt");
        EXPECT_FALSE(dialogs.left_over()) << shown.str();
        EXPECT_FALSE(app.ended()) << shown.str();
        EXPECT_TRUE(std::filesystem::exists(dir.file("cohort_0K_2-time unit PRADAMO data.txt")));
    }
};

TEST_F(TimeUnitSplit, AfterOpenDataFileTheBasicRunStillFindsClearedTables) {
    dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    app.click("Form1", "cmdOpenDataFile");
    split_by_two();
    EXPECT_EQ(dialogs.defaults, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(s.TimeUnitFactor, 2);
    EXPECT_EQ(s.TimeUnit, 1);
    for (int x = 0; x <= cap::Age; ++x)
        for (int j = 0; j <= cap::Stage; ++j) ASSERT_EQ(s.Txj(x, j), 0) << x << "," << j;
    for (int i = 0; i <= cap::Individual; ++i)
        for (int j = 0; j <= cap::Stage; ++j) ASSERT_EQ(s.StageConsumption(i, j), 0) << i << "," << j;
    EXPECT_TRUE(s.files.is_open_for_output(files::Report));
}

TEST_F(TimeUnitSplit, AfterABasicRunTheCohortAndItsLabelsStay) {
    platform::FormState& form1 = app.forms().get("Form1");
    cohort_fixture::run_basic_steps(s, data, 1, form1);
    const auto header = std::make_unique<CohortHeader>(s);
    const auto records = std::make_unique<CohortRecords>(s);
    const double c0 = s.C0;
    ASSERT_EQ(s.StageName(1, 4), "Fema");

    split_by_two();
    EXPECT_EQ(s.StageName(1, 4), "Fema");
    EXPECT_EQ(s.StageName(1, 5), "Male");
    EXPECT_EQ(s.NumIndividuals, records->NumIndividuals);
    EXPECT_TRUE(s.Duration.v == records->Duration.v);
    EXPECT_TRUE(s.DailyConsumption == records->DailyConsumption);
    EXPECT_TRUE(s.StageConsumption.v == records->StageConsumption.v);
    EXPECT_TRUE(s.Txj.v == records->Txj.v);
    EXPECT_TRUE(s.ConsumeOriginal == header->ConsumeOriginal);
    EXPECT_EQ(s.MaxLifeIndex, records->MaxLifeIndex);
    EXPECT_EQ(s.MaxAgeWithData, records->MaxAgeWithData);
    EXPECT_EQ(s.C0, c0);
}

}  // namespace
