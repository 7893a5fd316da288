// The replicate builders and the files of the members: the draw rule, the
// samples file layout and the effective-samples record no command writes.
#include "resampling/bootstrap_replicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <variant>
#include <vector>

#include "cohort/resampling_readers.h"
#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "resampling/bootstrap_engine.h"
#include "resampling/companion_samples.h"
#include "resampling/serial_replicates.h"
#include "store/replicate_tables.h"
#include "support/analysis_steps.h"
#include "support/boot_samples_file.h"
#include "support/cohort_fixtures.h"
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

// PRADAMO_THREADS sets the thread count when it is a whole number from 1 to
// the larger of 8 and the machine's hardware threads; anything else gives
// every hardware thread and a line that names the value and the count used.
TEST(BootstrapEngine, ThreadCountFromTheEnvironment) {
    const struct {
        const char* value;  // null: the variable is not set
        int hardware;
        int threads;
        bool refused;
    } cases[] = {
        {nullptr, 4, 4, false},
        {"1", 4, 1, false},
        {"8", 4, 8, false},
        {"8", 2, 8, false},
        {"007", 4, 7, false},
        {"12", 16, 12, false},
        {"16", 16, 16, false},
        {"9", 4, 4, true},
        {"17", 16, 16, true},
        {"1024", 8, 8, true},
        {"0", 4, 4, true},
        {"-2", 4, 4, true},
        {"+3", 4, 4, true},
        {"1.5", 4, 4, true},
        {"four", 4, 4, true},
        {"", 4, 4, true},
        {"3 ", 4, 4, true},
        {" 3", 4, 4, true},
        {"99999999999999999999", 4, 4, true},
        {nullptr, 0, 1, false},  // a machine that does not tell: one thread
    };
    for (const auto& c : cases) {
        const std::string shown = c.value ? c.value : "(unset)";
        const ThreadCount count = thread_count_from(c.value, c.hardware);
        EXPECT_EQ(count.threads, c.threads) << shown << " on " << c.hardware;
        EXPECT_EQ(!count.refused.empty(), c.refused) << shown << " on " << c.hardware;
        if (!c.refused) continue;
        EXPECT_EQ(count.refused, "PRADAMO_THREADS=\"" + shown + "\" is not a whole number from 1 to " +
                                     std::to_string(std::max(8, c.hardware)) + "; the bootstrap uses " +
                                     std::to_string(c.threads) + " threads.");
    }
}

// The machine's own count: the variable read, a refusal reported once on
// standard error, nothing when it is accepted or absent.
TEST(BootstrapEngine, RefusedThreadCountIsReportedOnStandardError) {
    const int hardware = std::max(1u, std::thread::hardware_concurrency());
    const struct {
        const char* value;
        int threads;
        bool reported;
    } cases[] = {{nullptr, hardware, false}, {"2", 2, false}, {"0", hardware, true}, {"x", hardware, true}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("PRADAMO_THREADS", c.value, 1);
        else
            unsetenv("PRADAMO_THREADS");
        testing::internal::CaptureStderr();
        EXPECT_EQ(bootstrap_threads(), c.threads);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.reported)
            EXPECT_EQ(said, thread_count_from(c.value, hardware).refused + "\n");
        else
            EXPECT_EQ(said, "");
    }
    unsetenv("PRADAMO_THREADS");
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

namespace {

// Every table of one row per replicate, copied, so that two runs compare cell
// for cell.
auto copied_rows(const lifetabl& s) {
    return std::make_tuple(s.BootDurMean, s.BootCumMean, s.BootStageConsMean, s.BootEnteredConsMean,
                           s.BootConsMeanSex, s.BootStageNetCons, s.BootPreadultNetCons, s.BootAdultNetCons,
                           s.BootC0, s.BootDailyMean, s.BootPreadultConsAdults, s.BootNAdults);
}

// What the store's own workspace holds of the replicate it keeps: its cohort,
// stage statistics, age-stage table over its ages and columns, net
// consumption and daily sums, as one text of every value's bits.
std::string kept_replicate(const lifetabl& s) {
    std::string out;
    const auto put = [&out](const char* name, double v) {
        out += name;
        out += ' ';
        out += std::to_string(std::bit_cast<std::uint64_t>(v));
        out += '\n';
    };
    const int m = s.NumStages;
    put("n", s.NumIndividuals);
    put("MaxAge", s.MaxAge);
    put("MaxLifeIndex", s.MaxLifeIndex);
    put("C0", s.C0);
    for (int k = 1; k <= s.NumIndividuals; ++k) {
        out += s.SexCode(k) + '\n';
        put("LifeSpan", s.LifeSpan(k));
        for (int j = 1; j <= m; ++j) {
            put("Duration", s.Duration(k, j));
            put("StageConsumption", s.StageConsumption(k, j));
        }
    }
    for (int j = 1; j <= m + 3; ++j) {
        put("StageConsN", s.StageConsN(j));
        put("StageDays", s.StageDays(j));
        put("StageCons", s.StageCons(j));
    }
    for (int j = 1; j <= m; ++j) {
        put("DurN", s.DurN(j));
        put("DurSD", s.DurSD(j));
    }
    for (int j = 1; j <= m + 1; ++j) {
        put("Sj", s.Sj(j));
        put("Zj", s.Zj(j));
        put("first", s.StageAgeRange(j, 1));
        put("last", s.StageAgeRange(j, 2));
    }
    for (int x = 0; x <= s.MaxAge; ++x) {
        put("Qx", s.Qx(x));
        put("Kx", s.Kx(x));
        put("AgeAxis", s.AgeAxis(x));
        for (int j = 1; j <= m + 1; ++j) {
            put("Nxj", s.Nxj(x, j));
            put("Txj", s.Txj(x, j));
            put("Sxj", s.Sxj(x, j));
            put("Cxj", s.Cxj(x, j));
            put("Gxj", s.Gxj(x, j));
            put("Dxj", s.Dxj(x, j));
            put("Bxj", s.Bxj(x, j));
        }
    }
    return out;
}

// A Basic Run of the decimal cohort (sums that depend on their order), then
// the observed cohort read for a bootstrap of B replicates of n members.
struct EngineRun {
    TempDir dir;
    std::unique_ptr<lifetabl> store = make_store();
    lifetabl& s = *store;
    platform::FormState form1;
    BootstrapRun run;

    EngineRun(bool same_samples, int replicates) {
        form1.name = "Form1";
        const cohort_fixture::Cohort cohort = cohort_fixture::decimal_fixture();
        cohort_fixture::run_basic_steps(s, cohort, dir.path(), form1);
        const int n = static_cast<int>(cohort.individuals.size());
        if (same_samples) {
            const std::string path = dir.file("samples.txt");
            write_bytes(path, boot_samples_fixture::samples_file_text(
                                  boot_samples_fixture::drawn_samples(replicates, n, 17)));
            EXPECT_TRUE(std::holds_alternative<CompanionSamplesRead>(read_companion_samples(s, path, n)));
        }
        InputDataForBootstrap(s);
        s.BootCount = replicates;
        s.NumIndividuals = s.BootSampleSize = n;
        run.replicates = replicates;
        run.members = n;
        run.same_samples = same_samples;
        run.seed = 2026;
        // g(x,j) and d(x,j) in every replicate of the same-samples run, as
        // after an SASD file.
        run.growth_tables = same_samples;
    }
    // The run on `threads` threads; the samples file's bytes in random mode.
    std::string run_on(int threads) {
        size_replicate_tables(s, run.replicates, run.members, run.same_samples);
        run.threads = threads;
        if (run.same_samples) {
            run_bootstrap_replicates(s, run);
            return "";
        }
        const std::string path = dir.file("samples " + std::to_string(threads) + ".txt");
        {
            SamplesFileWriter samples(path, nullptr);
            run.samples = &samples;
            run_bootstrap_replicates(s, run);
            samples.finish(run.replicates);
            run.samples = nullptr;
        }
        return read_bytes(path);
    }
};

}  // namespace

// The threads take blocks of replicates in turn, in whatever order they come:
// the rows, the samples file and the replicate the store keeps are the same
// on 1, 8 and 13 threads (the engine's count has no cap, so 8 threads run on
// any machine), and every row is the serial path's for its replicate.
TEST(BootstrapEngine, SameRowsOnAnyThreadCountAndAsTheSerialPath) {
    for (const bool same_samples : {false, true}) {
        SCOPED_TRACE(same_samples ? "same samples" : "random");
        const int B = 777;  // blocks of replicates and a short last one
        EngineRun r(same_samples, B);
        const std::string one_thread_samples = r.run_on(1);
        const auto one_thread = copied_rows(r.s);
        const double kept_c0 = r.s.C0;
        const std::string kept = kept_replicate(r.s);
        for (const int threads : {8, 13}) {
            EXPECT_EQ(r.run_on(threads), one_thread_samples) << threads;
            EXPECT_TRUE(copied_rows(r.s) == one_thread) << threads;
            EXPECT_EQ(r.s.C0, kept_c0) << threads;
            EXPECT_EQ(r.s.BootC0(B), kept_c0) << threads;
            EXPECT_EQ(kept_replicate(r.s), kept) << threads;
        }
        if (!same_samples) {
            // Each replicate's record, from the members of its own stream.
            std::string expected;
            std::vector<std::uint16_t> members(static_cast<std::size_t>(r.run.members));
            for (int b = 1; b <= B; ++b) {
                draw_members(r.run.seed, b, r.s.NOriginal, r.run.members, members.data());
                append_samples_record(expected, b, members.data(), r.run.members);
            }
            EXPECT_EQ(one_thread_samples, expected);
        }
        // The serial path, one replicate after the other on the store's own
        // workspace, writes the very same rows and leaves the very same
        // replicate in the store.
        for (int b = 1; b <= B; ++b) {
            r.s.BootNo = b;
            if (same_samples)
                BootstrapSameAsLifeTable(r.s);
            else
                Bootstrap(r.s, r.run.seed);
            Life01Boot(r.s);
            life03Boot(r.s);
            CalStageDailyConsumpBoot(r.s);
            Life04Boot(r.s);
            Life05Boot(r.s);
        }
        EXPECT_TRUE(copied_rows(r.s) == one_thread);
        EXPECT_EQ(kept_replicate(r.s), kept);
    }
}

// A replicate that fails late, while the samples file still waits for its
// block: the other threads, whose blocks pile up meanwhile until they must
// wait, are let go, and the fault reaches the caller.
TEST(BootstrapEngine, AFaultWhileTheSamplesFileWaitsForItsBlockEndsTheRun) {
    EngineRun r(false, 30000);
    r.run.members = 355;  // long records: the waiting text fills up soon
    size_replicate_tables(r.s, r.run.replicates, r.run.members);
    r.run.threads = 8;
    r.run.extra_step = [](ReplicateWorkspace& w, const ReplicateInputs&, const lifetabl&,
                          SasdReplicateRows&) {
        if (w.BootNo != 40) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        throw std::runtime_error("replicate 40");
    };
    SamplesFileWriter samples(r.dir.file("samples.txt"), nullptr);
    r.run.samples = &samples;
    try {
        run_bootstrap_replicates(r.s, r.run);
        ADD_FAILURE() << "no fault";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "replicate 40");
    }
}
