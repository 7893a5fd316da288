/*
 * Checks the store that holds a cohort and its run tables: it starts empty, any index beyond a
 * capacity or beyond what a run allocated throws std::out_of_range instead of writing, replicate
 * tables are sized by the run's own counts, a replicate workspace copy is separate from the store,
 * and the message box helpers keep the last title. RecordingDialogs collects each message so the
 * texts shown can be compared.
 */
#include <gtest/gtest.h>

#include "cohort/message_box.h"
#include "store/lifetabl.h"
#include "store/replicate_tables.h"

namespace {

// Records each message as "title|text" and always answers Ok; input gives no answer and open_file
// an empty path.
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
    // 605 and 15 are the last valid indexes, since 606 and 16 throw in the next test.
    EXPECT_EQ(s->Duration(605, 15), 0);
    EXPECT_EQ(s->Txj(605, 15), 0);
    EXPECT_EQ(s->DailyConsumption(355, 605), 0);
    EXPECT_EQ(s->StageName(3, 15), "");
    EXPECT_FALSE(s->BootSampleIndiv.allocated());  // replicate tables wait for the run that sizes them
}

TEST(Store, IndexBeyondCapacityIsReportedNotCorrupting) {
    auto s = make_store();
    EXPECT_THROW(s->Duration(606, 1), std::out_of_range);
    EXPECT_THROW(s->Txj(1, 16), std::out_of_range);
    EXPECT_THROW(s->SexCode(-1), std::out_of_range);
    EXPECT_THROW(s->BootSampleIndiv(100011, 1), std::out_of_range);
}

TEST(Store, RunTablesHoldExactlyWhatTheRunAllocated) {
    auto s = make_store();
    s->NumStages = 4;
    s->SexCount = 3;
    // The tables follow NumStages 4 and SexCount 3 set just before, so those must be set first:
    // stage 4 is accepted and 5 throws, and the row and member counts are 20 and 7.
    size_replicate_tables(*s, 20, 7);
    EXPECT_EQ(s->BootSampleIndiv.rows(), 20);
    s->BootSampleIndiv(20, 7) = 355;
    EXPECT_EQ(s->BootSampleIndiv(20, 7), 355);
    s->BootConsMeanSex(3, 3, 4) = 2.5;
    EXPECT_EQ(s->BootConsMeanSex(3, 3, 4), 2.5);
    s->BootDailyMean(4 + 3, 20) = 1;
    // Nothing grows on access: beyond the run's rows, members or slots is a fault.
    EXPECT_THROW(s->BootSampleIndiv(21, 1), std::out_of_range);
    EXPECT_THROW(s->BootSampleIndiv(1, 8), std::out_of_range);
    EXPECT_THROW(s->BootStageConsMean(1, 4 + 4), std::out_of_range);
    EXPECT_THROW(s->BootConsMeanSex(1, 1, 5), std::out_of_range);
    EXPECT_THROW(s->BootDailyMean(0, 1), std::out_of_range);
    EXPECT_THROW(s->BootC0(21), std::out_of_range);
    // The capacities still bound what a run may ask for.
    EXPECT_THROW(s->BootC0.allocate(cap::Replicate + 1), std::out_of_range);
    EXPECT_THROW(s->BootStageConsMean.allocate(10, {1, cap::Stage + 1}), std::out_of_range);
}

// The companion samples' members: B x n cells of 16 bits, rows 1..B, members
// 1..n; after the run the last row alone, under its own number.
TEST(Store, MemberTableHoldsTheRowsItWasGiven) {
    MemberTable t;
    EXPECT_FALSE(t.allocated());
    t.allocate(100000, 100);
    // 100000 rows x 100 members x 2 bytes = 20,000,000 bytes.
    EXPECT_EQ(t.bytes(), 100000u * 100 * 2);
    for (int b = 1; b <= 3; ++b)
        for (int k = 1; k <= 100; ++k) t(b, k) = static_cast<std::uint16_t>(b * 100 + k);
    t(100000, 100) = 355;
    // row() is zero-based: [99] is member 100 of row 2, 2 x 100 + 100 = 300.
    EXPECT_EQ(t.row(2)[99], 300);
    EXPECT_EQ(t(3, 1), 301);
    for (const auto& [b, k] : {std::pair{0, 1}, {100001, 1}, {1, 0}, {1, 101}})
        EXPECT_THROW(t(b, k), std::out_of_range) << b << "," << k;
    EXPECT_THROW(t.allocate(cap::Replicate + 1, 1), std::out_of_range);
    EXPECT_THROW(t.allocate(1, cap::Individual + 1), std::out_of_range);

    // Keeping row 2 leaves 100 cells x 2 bytes = 200 bytes; rows() then reports the kept row's
    // number, and rows 1 and 3 throw.
    t.keep_only_row(2);
    EXPECT_EQ(t.bytes(), 200u);
    EXPECT_EQ(t.first_row(), 2);
    EXPECT_EQ(t.rows(), 2);
    for (int k = 1; k <= 100; ++k) EXPECT_EQ(t(2, k), 200 + k);
    EXPECT_THROW(t(1, 1), std::out_of_range);
    EXPECT_THROW(t(3, 1), std::out_of_range);
}

TEST(Store, ReplicateTablesFollowTheRunNotTheCapacities) {
    auto s = make_store();
    s->NumStages = 7;
    s->SexCount = 3;
    size_replicate_tables(*s, 100000, 100);
    // Measured for 7 stages and 100 members, then for 12 stages and 355 members, which must take
    // more yet stay under 200 MiB.
    const std::size_t typical = replicate_table_bytes(*s);
    s->NumStages = 12;
    size_replicate_tables(*s, 100000, 355);
    const std::size_t largest = replicate_table_bytes(*s);
    EXPECT_LT(typical, 100u << 20);
    EXPECT_LT(largest, 200u << 20);
    EXPECT_LT(typical, largest);
}

TEST(Store, ReplicateWorkspaceCopiesCarryTheCohort) {
    auto s = make_store();
    s->NumIndividuals = 4;
    s->Duration(4, 2) = -3;
    // The copy is separate: setting its Duration to 9 leaves the store's -3.
    auto copy = std::make_unique<ReplicateWorkspace>(s->workspace());
    copy->Duration(4, 2) = 9;
    EXPECT_EQ(copy->NumIndividuals, 4);
    EXPECT_EQ(s->Duration(4, 2), -3);
}

TEST(Store, MessageBoxKeepsTheLastTitle) {
    auto s = make_store();
    RecordingDialogs d;
    // The second call reuses "Title A", and the call without text shows s->Msg, printed as "2.5",
    // under the same title; Response keeps the last answer.
    show_msg_box(*s, d, "first", platform::ButtonsOk, "Title A");
    show_msg_box_keep_title(*s, d, "second", platform::ButtonsOk);
    s->Msg = Value(2.5);
    show_msg_box(*s, d);
    EXPECT_EQ(d.shown, (std::vector<std::string>{"Title A|first", "Title A|second", "Title A|2.5"}));
    EXPECT_EQ(s->Response, platform::AnswerOk);
}

}  // namespace
