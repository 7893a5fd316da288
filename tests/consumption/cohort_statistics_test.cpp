/*
 * Checks what life10 derives from a cohort's records: each individual's longevity and stage
 * durations, the alive count and the mean, SD and SE of daily consumption at each age, lifetime
 * and adult consumption with their extremes by sex, and the predator count Np with total
 * consumption and its mean per predator, Pbar. Each test builds a store with run_life10 and
 * compares named cells through expect_cells. The expected SDs are written as square roots of
 * variances with an n - 1 divisor, so each can be traced by hand.
 */
#include "consumption/cohort_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lifetable/stage_statistics.h"
#include "support/cohort_fixtures.h"
#include "support/expect_cells.h"

using namespace cohort_fixture;

namespace {

// Fills a new store from the cohort and runs life01 before life10, so life10 works on the store as
// life01 leaves it.
std::unique_ptr<lifetabl> run_life10(const Cohort& c) {
    auto s = make_store();
    fill_store(*s, c);
    life01(*s);
    life10(*s);
    return s;
}

// Expected SDs read as variances: sd(8) is the SD of longevities 9 and 5, whose squared deviations
// 4 + 4 over n - 1 = 1 give 8.
double sd(double var) {
    return std::sqrt(var);
}

}  // namespace

// Worked case: longevities 9 and 5 give a mean of 7 and an SE of sqrt(8)/sqrt(2) = 2. Lifetime
// consumption 21 + 3 = 24 over Np = 2 predators gives Pbar 12.
TEST(Life10, TwoRecordExample) {
    auto p = run_life10(two_record_example());
    const lifetabl& s = *p;
    expect_cells({
        {"Longevity(1)", s.Longevity(1), 9},
        {"Longevity(2)", s.Longevity(2), 5},
        {"IndivLastAge(2)", 1.0 * s.IndivLastAge(2), 5},
        {"LongevityMean", s.LongevityMean, 7},
        {"LongevitySD", s.LongevitySD, sd(8)},
        {"LongevitySE", s.LongevitySE, 2},
        {"LongevityMax", s.LongevityMax, 9},
        {"LongevityMin", s.LongevityMin, 5},
        {"StageDurationMax(2)", s.StageDurationMax(2), 3},
        {"StageDurationMin(1)", s.StageDurationMin(1), 2},
        {"MaxFemaleAdultLongevity", s.MaxFemaleAdultLongevity, 4},
        {"MaxMaleAdultLongevity", s.MaxMaleAdultLongevity, 0},
        {"AliveCount(4)", 1.0 * s.AliveCount(4), 2},
        {"AliveCount(5)", 1.0 * s.AliveCount(5), 1},
        {"DailyConsumptionMean(2)", s.DailyConsumptionMean(2), 4},
        {"KxSD(2)", s.KxSD(2), sd(2)},
        {"KxSE(2)", s.KxSE(2), 1},
        {"DailyConsumptionMean(3)", s.DailyConsumptionMean(3), 3},
        {"KxSD(3)", s.KxSD(3), sd(18)},
        {"DailyConsumptionMean(6)", s.DailyConsumptionMean(6), 3},
        {"KxSD(6)", s.KxSD(6), 0},
        {"MaxDailyConsumption", s.MaxDailyConsumption, 6},
        {"LifetimeConsumption(1)", s.LifetimeConsumption(1), 21},
        {"LifetimeConsumption(2)", s.LifetimeConsumption(2), 3},
        {"MaxLifetimeConsumption", s.MaxLifetimeConsumption, 21},
        {"MaxFemaleLifetimeConsumption", s.MaxFemaleLifetimeConsumption, 21},
        {"MinFemaleAdultConsumption", s.MinFemaleAdultConsumption, 6},
        {"MaxMaleLifetimeConsumption", s.MaxMaleLifetimeConsumption, 0},
        {"MaxAdultConsumption", s.MaxAdultConsumption, 6},
        {"Np", 1.0 * s.Np, 2},
        {"TotalConsumption", s.TotalConsumption, 24},
        {"Pbar", s.Pbar, 12},
    });
}

// Eight individuals with a mean longevity of 7.75, so the SE divides sqrt(99.5/7) by sqrt(8).
// Individual 6 ate nothing, and Np is 7, not 8; Pbar is therefore 102/7.
TEST(Life10, MixedFixture) {
    auto p = run_life10(mixed_fixture());
    const lifetabl& s = *p;
    const int alive[] = {8, 7, 7, 7, 6, 6, 5, 5, 5, 3, 2, 1};
    for (int x = 0; x <= 11; ++x) EXPECT_EQ(s.AliveCount(x), alive[x]) << x;
    // KxSE(2) divides by sqrt(7) because seven individuals are alive at age 2.
    expect_cells({
        {"LongevityMean", s.LongevityMean, 7.75},
        {"LongevitySD", s.LongevitySD, sd(99.5 / 7)},
        {"LongevitySE", s.LongevitySE, sd(99.5 / 7) / sd(8)},
        {"LongevityMax", s.LongevityMax, 12},
        {"LongevityMin", s.LongevityMin, 1},
        {"StageDurationMax(1)", s.StageDurationMax(1), 3},
        {"StageDurationMin(4)", s.StageDurationMin(4), 2},
        {"MaxFemaleAdultLongevity", s.MaxFemaleAdultLongevity, 5},
        {"MaxMaleAdultLongevity", s.MaxMaleAdultLongevity, 3},
        {"DailyConsumptionMean(2)", s.DailyConsumptionMean(2), 18.0 / 7},
        {"KxSD(2)", s.KxSD(2), sd(16.0 / 7)},
        {"KxSE(2)", s.KxSE(2), sd(16.0 / 7) / sd(7)},
        {"DailyConsumptionMean(11)", s.DailyConsumptionMean(11), 2},
        {"KxSD(11)", s.KxSD(11), 0},
        {"MaxDailyConsumption", s.MaxDailyConsumption, 6},
        {"LifetimeConsumption(1)", s.LifetimeConsumption(1), 26},
        {"LifetimeConsumption(3)", s.LifetimeConsumption(3), 17},
        {"LifetimeConsumption(6)", s.LifetimeConsumption(6), 0},
        {"MaxFemaleLifetimeConsumption", s.MaxFemaleLifetimeConsumption, 26},
        {"MinFemaleLifetimeConsumption", s.MinFemaleLifetimeConsumption, 17},
        {"MaxMaleLifetimeConsumption", s.MaxMaleLifetimeConsumption, 18},
        {"MinMaleLifetimeConsumption", s.MinMaleLifetimeConsumption, 14},
        {"MaxFemaleAdultConsumption", s.MaxFemaleAdultConsumption, 14},
        {"MinMaleAdultConsumption", s.MinMaleAdultConsumption, 6},
        {"MaxAdultConsumption", s.MaxAdultConsumption, 14},
        {"MinAdultConsumption", s.MinAdultConsumption, 6},
        {"Np", 1.0 * s.Np, 7},
        {"TotalConsumption", s.TotalConsumption, 102},
        {"Pbar", s.Pbar, 102.0 / 7},
    });
}

// With a time unit of .5, individual 4 lasts 4 time units (IndivLastAge), while its Longevity is 4
// x .5 = 2. AliveCount still counts in time units.
TEST(Life10, HalfTimeUnitScalesLongevityNotAges) {
    Cohort c = mixed_fixture();
    c.time_unit = 0.5;
    auto p = run_life10(c);
    EXPECT_EQ(p->Longevity(4), 2);
    EXPECT_EQ(p->IndivLastAge(4), 4);
    EXPECT_EQ(p->AliveCount(3), 7);  // individual 4 (4 time units) is alive at ages 0..3
    EXPECT_EQ(p->AliveCount(4), 6);
    EXPECT_EQ(p->StageDurationMax(4), 2.5);
}

// Nobody ate, and one individual only: the statistics that have too few
// values are 0, never NaN.
TEST(Life10, TooFewValuesGiveZeroNotNaN) {
    // One female with three stages of 2, 3 and 4 time units and no consumption: the mean longevity
    // is 2 + 3 + 4 = 9, while every SD and SE would divide by n - 1 = 0.
    Cohort c = two_record_example();
    c.individuals = {{"F", {2, 3, 4}, {{}, {}, {}}}};
    auto p = run_life10(c);
    EXPECT_EQ(p->Np, 0);
    EXPECT_EQ(p->Pbar, 0);
    EXPECT_EQ(p->LongevitySD, 0);
    EXPECT_EQ(p->LongevitySE, 0);
    EXPECT_EQ(p->LongevityMean, 9);
    EXPECT_EQ(p->DailyConsumptionMean(3), 0);
}

// After the rotation the first record is individual 6. The expected extremes are the same as for
// the unrotated fixture, so these minima do not depend on which individual comes first.
TEST(Life10, FirstIndividualMayBeJuvenileForTheExtremesBySex) {
    Cohort c = mixed_fixture();
    std::rotate(c.individuals.begin(), c.individuals.begin() + 5, c.individuals.end());  // starts with "N" 6
    auto p = run_life10(c);
    EXPECT_EQ(p->MinFemaleLifetimeConsumption, 17);
    EXPECT_EQ(p->MinAdultConsumption, 6);
}
