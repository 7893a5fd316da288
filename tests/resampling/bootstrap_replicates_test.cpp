// The replicate builders and the files of the members: the draw rule, the
// samples file layout and the effective-samples record no command writes.
#include "resampling/bootstrap_replicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "resampling/bootstrap_engine.h"
#include "store/replicate_tables.h"
#include "support/temp_dir.h"

namespace {

std::string record_of(int b, const std::vector<std::uint16_t>& members) {
    std::string out;
    append_samples_record(out, b, members.data(), static_cast<int>(members.size()));
    return out;
}

}  // namespace

// Members come from 1..N, each about equally often, the same for the same
// seed and replicate, and different for another replicate.
TEST(BootstrapReplicates, DrawRule) {
    std::vector<std::uint16_t> a(2000), b(2000), c(2000);
    draw_members(7, 3, 5, 2000, a.data());
    draw_members(7, 3, 5, 2000, b.data());
    draw_members(7, 4, 5, 2000, c.data());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    std::map<int, int> counts;
    for (std::uint16_t m : a) ++counts[m];
    ASSERT_EQ(counts.size(), 5u);
    EXPECT_EQ(counts.begin()->first, 1);
    EXPECT_EQ(counts.rbegin()->first, 5);
    for (const auto& [member, count] : counts) EXPECT_NEAR(count, 400, 80) << member;
    // A cohort of one: every member is individual 1.
    std::vector<std::uint16_t> one(50);
    draw_members(9, 1, 1, 50, one.data());
    for (std::uint16_t m : one) EXPECT_EQ(m, 1);
}

// Twenty numbers to a line, each with a leading blank, commas between them
// but none at the end of a line.
TEST(BootstrapReplicates, SamplesFileRecordLayout) {
    EXPECT_EQ(record_of(1, {5, 12, 3}), "\"Bootstrap no.1\"\r\n 5, 12, 3\r\n");
    std::vector<std::uint16_t> twenty(20, 7), twenty_one(21, 7);
    std::string line;
    for (int k = 1; k <= 20; ++k) line += k < 20 ? " 7," : " 7";
    EXPECT_EQ(record_of(20, twenty), "\"Bootstrap no.20\"\r\n" + line + "\r\n");
    EXPECT_EQ(record_of(100000, twenty_one), "\"Bootstrap no.100000\"\r\n" + line + "\r\n 7\r\n");
}

TEST(BootstrapReplicates, EffectiveSamplesRecord) {
    TempDir dir;
    auto s = make_store();
    s->BaseName = dir.file("c");
    s->Project = "Mites";
    s->Treatment = "25 C";
    s->BootCount = 5;
    s->BootSampleSize = 3;
    s->NumStages = 2;
    size_replicate_tables(*s, 5, 3);
    for (int k = 1; k <= 3; ++k) s->BootSampleIndiv(5, k) = static_cast<std::uint16_t>(k + 1);
    PrintEffectiveBootRecord(*s);
    EXPECT_EQ(s->EffectBoot, "Yes");
    EXPECT_EQ(s->BissantM, "Yes");
    // The store keeps the members of the last replicate only.
    EXPECT_EQ(read_bytes(dir.file("c_Boot sample ind.txt")),
              "\"Mites\"\r\n\"25 C\"\r\n\"EffectBoot-Yes and BissantM-Yes\"\r\n\r\n"
              "\"Total number of effective bootstrap =\",0\r\n\"Bootstrap Sample: 5\"\r\n2,3,4\r\n");
}

// PRADAMO_THREADS sets the thread count when it is a whole number of 1 or
// more; anything else leaves every hardware thread.
TEST(BootstrapEngine, ThreadCountFromTheEnvironment) {
    const int hardware = std::max(1u, std::thread::hardware_concurrency());
    const struct {
        const char* value;
        int threads;
    } cases[] = {{"1", 1},          {"8", 8},           {"0", hardware}, {"-2", hardware},
                 {"1.5", hardware}, {"four", hardware}, {"", hardware},  {"3 ", hardware}};
    for (const auto& c : cases) {
        setenv("PRADAMO_THREADS", c.value, 1);
        EXPECT_EQ(bootstrap_threads(), c.threads) << "\"" << c.value << "\"";
    }
    unsetenv("PRADAMO_THREADS");
    EXPECT_EQ(bootstrap_threads(), hardware);
}

// A fault in one replicate stops the run on every thread and reaches the
// caller: here the replicate tables were never sized.
TEST(BootstrapEngine, AFaultInAReplicateReachesTheCaller) {
    auto s = make_store();
    s->NumStages = 2;
    s->NOriginal = 1;
    s->OrigSex(1) = "N";
    s->OrigDuration(1, 1) = -1;
    BootstrapRun run;
    run.replicates = 50;
    run.members = 1;
    run.threads = 4;
    EXPECT_THROW(run_bootstrap_replicates(*s, run), std::out_of_range);
}
