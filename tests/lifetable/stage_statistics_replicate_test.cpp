#include <gtest/gtest.h>

#include "lifetable/stage_statistics.h"
#include "resampling/serial_replicates.h"
#include "store/replicate_tables.h"
#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"
#include "support/expect_cells.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

using namespace cohort_fixture;

namespace {

// A replicate run on a workspace of its own, as a parallel bootstrap runs it,
// while the store's own cohort holds something else entirely.
struct SeparateReplicate {
    std::unique_ptr<lifetabl> s = make_store();
    std::unique_ptr<ReplicateWorkspace> w = std::make_unique<ReplicateWorkspace>();

    SeparateReplicate(const Cohort& basic, const Cohort& replicate, int b) {
        fill_store(*s, basic);
        life01(*s);
        size_replicate_tables(*s, b, s->NumIndividuals);
        fill_records(*w, replicate);
        w->BootNo = b;
    }
};

}  // namespace

TEST(Life01Boot, ReplicateEqualToTheCohortGivesTheBasicMeans) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        GeneratorOptions o;
        o.individuals = 25;
        o.stages = 2 + static_cast<int>(seed) * 2;
        o.time_unit = seed % 2 ? 1 : 0.5;
        const Cohort cohort = generate_cohort(seed, o);
        SeparateReplicate r(cohort, cohort, 5);
        // The store's own workspace holds a different cohort: the replicate
        // must read nothing from it.
        fill_records(*r.s, generate_cohort(seed + 100, o));
        Life01Boot(*r.w, replicate_inputs(*r.s), *r.s);
        const lifetabl& s = *r.s;
        const int m = o.stages;
        const double tol = 1e-12;
        for (int j = 1; j <= m; ++j) {
            EXPECT_NEAR(s.BootDurMean(5, j), s.DurMean(j), tol) << seed << " j " << j;
            EXPECT_EQ(r.w->DurN(j), s.DurN(j));
            EXPECT_NEAR(r.w->DurSD(j), s.DurSD(j), tol);
            for (int g = 1; g <= 3; ++g) EXPECT_NEAR(s.BootConsMeanSex(5, g, j), s.ConsMeanSex(g, j), tol);
        }
        for (int j = 2; j <= m; ++j) EXPECT_NEAR(s.BootCumMean(5, j), s.CumMean(j), tol);
        for (int j = 1; j <= m + 2; ++j) {
            EXPECT_NEAR(s.BootStageConsMean(5, j), s.StageConsMean(j), tol);
            EXPECT_EQ(r.w->StageConsN(j), s.StageConsN(j));
        }
        for (int j = 1; j <= m + 3; ++j) EXPECT_NEAR(s.BootEnteredConsMean(5, j), s.EnteredConsMean(j), tol);
        // A replicate's pre-adult slot follows the entrants' rule.
        EXPECT_NEAR(s.BootStageConsMean(5, m + 3), s.EnteredConsMean(m + 3), tol);
        EXPECT_EQ(r.w->MaxAge, s.MaxAge);
        EXPECT_EQ(s.BootDurMean(4, 1), 0);  // other rows untouched
    }
}

// Six adults with 300 of pre-adult consumption and four juveniles that ate 20
// in the stages they entered: the replicate's pre-adult slot is 320/10.
TEST(Life01Boot, PreadultSlotCountsEveryIndividualsEnteredStages) {
    Cohort c;
    c.stages = 3;
    c.sex_names = {"F", "M", "N"};
    c.stage_names = {{"Egg", "Larva", "Female"}, {"Egg", "Larva", "Male"}, {"Egg", "Larva", "Adult"}};
    c.special_first = "Egg";
    c.special_last = "Larva";
    for (int i = 0; i < 6; ++i)
        c.individuals.push_back({i % 2 ? "M" : "F", {1, 2, 1}, {{10}, {20, 20}, {1}}});
    for (int i = 0; i < 4; ++i) c.individuals.push_back({"N", {1, -1}, {{2}, {3}}});
    SeparateReplicate r(c, c, 1);
    Life01Boot(*r.w, replicate_inputs(*r.s), *r.s);
    EXPECT_DOUBLE_EQ(r.s->BootStageConsMean(1, 6), 32);
    EXPECT_DOUBLE_EQ(r.s->StageConsMean(6), 30);  // the basic run's rule
}

TEST(Life01Boot, ReplicateWithoutMalesLeavesTheMaleCellsZero) {
    Cohort no_males = mixed_fixture();
    for (Individual& ind : no_males.individuals)
        if (ind.sex == "M") ind.sex = "F";
    SeparateReplicate r(mixed_fixture(), no_males, 2);
    Life01Boot(*r.w, replicate_inputs(*r.s), *r.s);
    EXPECT_EQ(r.s->BootStageConsMean(2, 6), 0);
    EXPECT_EQ(r.s->BootEnteredConsMean(2, 6), 0);
    EXPECT_EQ(r.w->StageConsN(6), 0);
    EXPECT_EQ(r.s->BootConsMeanSex(2, 2, 2), 0);
    // The basic run's cells and copies are not a replicate's to change.
    EXPECT_EQ(r.s->NumMales, 2);
    EXPECT_EQ(r.s->StageConsNCopy(6), 2);
}

TEST(Life01Boot, SerialPathTracesTheFirstReplicateOnly) {
    auto s = make_store();
    const Cohort cohort = mixed_fixture();
    fill_store(*s, cohort);
    life01(*s);
    const double basic_mean = s->DurMean(1);
    TempDir dir;
    const std::string flow = dir.file("flow.txt");
    s->FlowRecord = "Yes";
    s->files.open_output(files::Flow, flow);
    size_replicate_tables(*s, 3, s->NumIndividuals);
    for (int b = 1; b <= 3; ++b) {
        s->BootNo = b;
        Life01Boot(*s);
    }
    s->files.close(files::Flow);
    EXPECT_EQ(read_bytes(flow), "In Sub life01Boot\r\n");
    EXPECT_EQ(s->DurMean(1), basic_mean);  // a replicate writes its mean to its row only
    EXPECT_DOUBLE_EQ(s->BootDurMean(3, 1), basic_mean);
}
