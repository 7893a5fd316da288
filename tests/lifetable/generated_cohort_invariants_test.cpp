// Properties that hold for every valid cohort, checked on seeded generated
// cohorts of many shapes, the largest accepted one included.
#include <gtest/gtest.h>

#include <cmath>

#include "consumption/cohort_statistics.h"
#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/stage_statistics.h"
#include "store/replicate_tables.h"
#include "support/cohort_generator.h"

using namespace cohort_fixture;

namespace {

struct Shape {
    std::uint32_t seed;
    GeneratorOptions options;
};

// Sixteen seeded shapes vary the size, stage count, death share, male share and time unit. For
// seed 9 that gives 9*7%60+1 = 4 individuals, 2+9%11 = 11 stages, a death share of 0.3, no males
// and time unit 1.
std::vector<Shape> shapes() {
    std::vector<Shape> out;
    for (std::uint32_t seed = 1; seed <= 16; ++seed) {
        GeneratorOptions o;
        o.individuals = 1 + static_cast<int>(seed * 7 % 60);
        o.stages = 2 + static_cast<int>(seed % 11);
        o.death_share = (seed % 4) * 0.3;
        o.male_share = (seed % 3) * 0.5;
        o.time_unit = seed % 2 ? 1 : 0.5;
        out.push_back({seed, o});
    }
    out.push_back({101, typical_cohort_options()});
    out.push_back({102, largest_cohort_options()});
    return out;
}

// The columns reach m+3, and any NaN or infinity from a division by an empty count fails the
// cohort.
bool finite_cells(const lifetabl& s) {
    const int m = s.NumStages;
    for (int j = 1; j <= m + 3; ++j)
        for (double v : {s.DurSD(j), s.CumSD(j), s.CumSE(j), s.StageConsSD(j), s.StageConsSE(j),
                         s.EnteredConsSD(j), s.DailyMeanConsumption(j), s.StageConsMean(j)})
            if (!std::isfinite(v)) return false;
    for (int x = 0; x <= s.MaxAge; ++x)
        for (double v : {s.KxSD(x), s.KxSE(x), s.DailyConsumptionMean(x)})
            if (!std::isfinite(v)) return false;
    return std::isfinite(s.Pbar) && std::isfinite(s.LongevitySD) && std::isfinite(s.LongevitySE);
}

}  // namespace

TEST(GeneratedCohorts, NumbersAliveAndStageSumsAgree) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.seed);
        auto p = make_store();
        lifetabl& s = *p;
        fill_store(s, generate_cohort(shape.seed, shape.options));
        // life10 runs between life01 and life03 here, before the stage daily consumption.
        life01(s);
        life10(s);
        life03(s);
        CalStageDailyConsump(s);
        const int n = s.NumIndividuals, m = s.NumStages;
        for (int x = 0; x <= s.MaxAge; ++x) {
            int in_stages = 0;
            // Each living individual must sit in exactly one column at each age. An individual
            // counts as alive at age x while its LifeSpan exceeds x.
            for (int j = 1; j <= m + 1; ++j) in_stages += s.Nxj(x, j);
            int alive = 0;
            for (int i = 1; i <= n; ++i) alive += s.LifeSpan(i) > x;
            ASSERT_EQ(in_stages, alive) << "age " << x;
            ASSERT_EQ(s.AliveCount(x), alive) << "age " << x;
        }
        EXPECT_EQ(s.Sxj(0, 1), 1);
        double sum_sj = 0;
        for (int j = 1; j <= m + 1; ++j) sum_sj += s.Sj(j);
        // In the two-record example s(j) sums to 2+3+2 = 7, which is the mean of the lives 9 and
        // 5. The tolerance is relative to the mean.
        EXPECT_NEAR(sum_sj * s.TimeUnit, s.LongevityMean, 1e-9 * s.LongevityMean);
        EXPECT_TRUE(finite_cells(s));
    }
}

// A replicate that draws every individual once, in order, is the cohort: the
// twins on a workspace of their own give the basic run's values.
TEST(GeneratedCohorts, ReplicateEqualToTheCohortGivesTheBasicTables) {
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.seed);
        const Cohort cohort = generate_cohort(shape.seed, shape.options);
        auto p = make_store();
        lifetabl& s = *p;
        fill_store(s, cohort);
        life01(s);
        life03(s);
        CalStageDailyConsump(s);
        // The replicate tables are sized before the replicate runs, since CalStageDailyConsumpBoot
        // writes replicate 3's values into the store's BootDailyMean.
        size_replicate_tables(s, 3, s.NumIndividuals);

        auto w = std::make_unique<ReplicateWorkspace>();
        fill_records(*w, cohort);
        w->BootNo = 3;
        const ReplicateInputs in = replicate_inputs(s);
        // The store's own cohort now differs: the steps read only `in` and `w`.
        fill_records(s, generate_cohort(shape.seed + 1000, shape.options));
        // The three replicate steps run in the basic run's order, reading the workspace and the
        // inputs.
        Life01Boot(*w, in, s);
        life03Boot(*w, in);
        CalStageDailyConsumpBoot(*w, in, s, s);

        const int m = s.NumStages;
        ASSERT_EQ(w->MaxAge, s.MaxAge);
        for (int x = 0; x <= s.MaxAge; ++x)
            for (int j = 1; j <= m + 1; ++j) {
                ASSERT_EQ(w->Nxj(x, j), s.Nxj(x, j));
                ASSERT_EQ(w->Cxj(x, j), s.Cxj(x, j));
                ASSERT_EQ(w->Gxj(x, j), s.Gxj(x, j));
                ASSERT_EQ(w->Dxj(x, j), s.Dxj(x, j));
            }
        for (int j = 1; j <= m + 1; ++j) {
            EXPECT_EQ(w->Sj(j), s.Sj(j));
            EXPECT_EQ(w->StageAgeRange(j, 1), s.StageAgeRange(j, 1));
            EXPECT_EQ(w->StageAgeRange(j, 2), s.StageAgeRange(j, 2));
        }
        // Columns up to m+3 in replicate 3's daily means must equal the basic run's daily mean
        // consumption.
        for (int j = 1; j <= m + 3; ++j) EXPECT_EQ(s.BootDailyMean(j, 3), s.DailyMeanConsumption(j)) << j;
    }
}
