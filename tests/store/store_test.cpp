#include <gtest/gtest.h>

#include "cohort/message_box.h"
#include "store/lifetabl.h"

namespace {

class RecordingDialogs : public platform::Dialogs {
   public:
    int message(const std::string& text, int, const std::string& title) override {
        shown.push_back(title + "|" + text);
        return platform::AnswerOk;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::string open_file(const std::string&, const std::string&) override { return ""; }
    std::vector<std::string> shown;
};

TEST(Store, StartsEmpty) {
    auto s = make_store();
    EXPECT_EQ(s->TimeUnit, 0);  // start-up sets it to 1
    EXPECT_EQ(s->BasicRunDone, "");
    EXPECT_EQ(s->BootNo, 0);
    EXPECT_EQ(s->JackIndex, 0);
    EXPECT_EQ(s->NumIndividuals, 0);
    EXPECT_EQ(s->Duration(605, 15), 0);
    EXPECT_EQ(s->Txj(605, 15), 0);
    EXPECT_EQ(s->DailyConsumption(355, 605), 0);
    EXPECT_EQ(s->ConsumeOriginal(355, 15, 305), 0);
    EXPECT_EQ(s->StageName(3, 15), "");
    EXPECT_FALSE(s->BootSampleIndiv.allocated());  // replicate tables wait for their first use
}

TEST(Store, IndexBeyondCapacityIsReportedNotCorrupting) {
    auto s = make_store();
    EXPECT_THROW(s->Duration(606, 1), std::out_of_range);
    EXPECT_THROW(s->Txj(1, 16), std::out_of_range);
    EXPECT_THROW(s->SexCode(-1), std::out_of_range);
    EXPECT_THROW(s->BootSampleIndiv(100011, 1), std::out_of_range);
}

TEST(Store, ReplicateTablesGrowToWhatIsAskedFor) {
    auto s = make_store();
    s->BootSampleIndiv.ensure_rows(20);
    EXPECT_EQ(s->BootSampleIndiv.rows(), 20);
    s->BootSampleIndiv(3, 355) = 17;
    s->BootSampleIndiv.ensure_rows(100010);
    EXPECT_EQ(s->BootSampleIndiv(3, 355), 17);
    EXPECT_THROW(s->BootSampleIndiv(1, 356), std::out_of_range);
}

TEST(Store, ReplicateWorkspaceCopiesCarryTheCohort) {
    auto s = make_store();
    s->NumIndividuals = 4;
    s->Duration(4, 2) = -3;
    auto copy = std::make_unique<ReplicateWorkspace>(s->workspace());
    copy->Duration(4, 2) = 9;
    EXPECT_EQ(copy->NumIndividuals, 4);
    EXPECT_EQ(s->Duration(4, 2), -3);
}

TEST(Store, MessageBoxKeepsTheLastTitle) {
    auto s = make_store();
    RecordingDialogs d;
    ShowMsgBox(*s, d, "first", platform::ButtonsOk, "Title A");
    ShowMsgBoxKeepTitle(*s, d, "second", platform::ButtonsOk);
    s->Msg = Value(2.5);
    ShowMsgBox(*s, d);
    EXPECT_EQ(d.shown, (std::vector<std::string>{"Title A|first", "Title A|second", "Title A|2.5"}));
    EXPECT_EQ(s->Response, platform::AnswerOk);
}

}  // namespace
