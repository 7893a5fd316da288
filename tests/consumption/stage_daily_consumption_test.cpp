/*
 * Tests the daily mean consumption that CalStageDailyConsump writes for each stage and each
 * aggregate column, and the per-replicate cells that CalStageDailyConsumpBoot writes. The first
 * test sets the Nxj counts and Txj consumption totals by hand. The others fill a store from a
 * cohort fixture and run life01 and life03, or their Boot forms, before the daily step. The
 * bootstrap tests read replicate cells indexed by BootNo and check that the basic run's cells are
 * not written.
 */
#include "consumption/stage_daily_consumption.h"

#include <gtest/gtest.h>

#include "lifetable/age_stage_table.h"
#include "lifetable/stage_statistics.h"
#include "resampling/serial_replicates.h"
#include "store/replicate_tables.h"
#include "support/cohort_fixtures.h"
#include "support/expect_cells.h"

using namespace cohort_fixture;

// n = 4, m = 3, MaxAge 2; N(x,1) = 4, 4, 0 with T 8, 6, 0; N(x,2) = 0, 0, 3
// with T 0, 0, 9; no adults.
TEST(CalStageDailyConsump, TablesGivenDirectly) {
    auto p = make_store();
    lifetabl& s = *p;
    s.NumStages = 3;
    s.NumIndividuals = 4;
    s.MaxAge = 2;
    const int n1[] = {4, 4, 0}, n2[] = {0, 0, 3};
    const double t1[] = {8, 6, 0}, t2[] = {0, 0, 9};
    // Stage 1 holds 4 individuals on days 0 and 1; stage 2 holds 3 individuals on day 2.
    for (int x = 0; x <= 2; ++x) {
        s.Nxj(x, 1) = n1[x];
        s.Nxj(x, 2) = n2[x];
        s.Txj(x, 1) = t1[x];
        s.Txj(x, 2) = t2[x];
    }
    // Worked numbers: D(1) = (8+6)/(4+4) = 1.75 and D(2) = 9/3 = 3. Stage 3 and the sex columns
    // have no individual-days and get 0. The all-stage column is 23/11, the total eaten over 11
    // individual-days, and its StageConsMean is 23/4 = 5.75.
    CalStageDailyConsump(s);
    expect_cells({
        {"D(1)", s.DailyMeanConsumption(1), 1.75},
        {"D(2)", s.DailyMeanConsumption(2), 3},
        {"D(m)", s.DailyMeanConsumption(3), 0},
        {"D(m+1)", s.DailyMeanConsumption(4), 0},
        {"D(m+2)", s.DailyMeanConsumption(5), 0},
        {"D(m+3)", s.DailyMeanConsumption(6), 23.0 / 11},
        {"work copy", s.DailyMeanConsumptionWork(6), 23.0 / 11},
        {"StageConsMean(m+3)", s.StageConsMean(6), 5.75},
        {"StageDays(m+3)", s.StageDays(6), 11},
    });
}

TEST(CalStageDailyConsump, MixedFixture) {
    auto p = make_store();
    lifetabl& s = *p;
    fill_store(s, mixed_fixture());
    life01(s);
    life03(s);
    CalStageDailyConsump(s);
    expect_cells({
        {"D(1)", s.DailyMeanConsumption(1), 1.0 / 16},
        {"D(2)", s.DailyMeanConsumption(2), 55.0 / 18},
        {"D(3)", s.DailyMeanConsumption(3), 0},
        {"D(female)", s.DailyMeanConsumption(4), 34.0 / 11},
        {"D(male)", s.DailyMeanConsumption(5), 2.4},
        {"D(adults)", s.DailyMeanConsumption(6), 46.0 / 16},
        {"D(pre-adult)", s.DailyMeanConsumption(7), 56.0 / 46},
        // Every individual's pre-adult consumption, the juveniles' included, per individual.
        {"StageConsMean(m+3)", s.StageConsMean(7), 7},
    });
}

TEST(CalStageDailyConsumpBoot, PreadultMeanCountsTheAdultsOnly) {
    auto p = make_store();
    lifetabl& s = *p;
    fill_store(s, mixed_fixture());
    // BootNo picks the replicate whose cells the Boot steps fill, so every Boot accessor below is
    // read at index 1.
    s.BootNo = 1;
    size_replicate_tables(s, 2, s.NumIndividuals);
    Life01Boot(s);
    life03Boot(s);
    CalStageDailyConsumpBoot(s);
    // The replicate's pre-adult mean is 49/5, which counts only the 5 adults. The basic run's
    // StageConsMean(7) is 7 because it averages over every individual.
    expect_cells({
        {"BootNAdults", 1.0 * s.BootNAdults(1), 5},
        {"BootPreadultConsAdults", s.BootPreadultConsAdults(1), 49},
        {"BootStageConsMean(m+3)", s.BootStageConsMean(1, 7), 49.0 / 5},
        {"BootDailyMean(m+3)", s.BootDailyMean(7, 1), 56.0 / 46},
        {"BootDailyMean(female)", s.BootDailyMean(4, 1), 34.0 / 11},
        {"BootDailyMean(adults)", s.BootDailyMean(6, 1), 46.0 / 16},
    });
    EXPECT_EQ(s.DailyMeanConsumption(7), 0);  // the basic run's cells stay as they were
}

// No individual reached the adult stage: the adults' mean pre-adult
// consumption is 0, not 0/0.
TEST(CalStageDailyConsumpBoot, ReplicateWithoutAdults) {
    auto p = make_store();
    lifetabl& s = *p;
    Cohort juveniles = mixed_fixture();
    // Keep two individuals that never reach the adult stage, so the replicate has no adults.
    juveniles.individuals = {juveniles.individuals[3], juveniles.individuals[7]};
    fill_store(s, juveniles);
    s.BootNo = 2;
    size_replicate_tables(s, 2, s.NumIndividuals);
    Life01Boot(s);
    life03Boot(s);
    CalStageDailyConsumpBoot(s);
    EXPECT_EQ(s.BootNAdults(2), 0);
    EXPECT_EQ(s.BootStageConsMean(2, 7), 0);
    EXPECT_EQ(s.BootDailyMean(4, 2), 0);
    // Their pre-adult daily mean is still computed from their own consumption and days.
    EXPECT_DOUBLE_EQ(s.BootDailyMean(7, 2), 7.0 / 10);
}
