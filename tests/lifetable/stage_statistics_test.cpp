/*
 * Tests the stage statistics that life01 writes into a lifetabl store. Each test builds a store
 * from a cohort fixture, runs life01, and compares its cells with values worked out by hand. The
 * cells cover stage durations, cumulative ages, consumption by survivors and by entrants, per-sex
 * lines, pre-adult time and maximum age. Other tests cover the time unit, tiny and slightly
 * negative variances, and MaxAge rounding. The rest check clearing between calls on one store, a
 * sex code with no line, replicate runs and an empty cohort.
 */
#include "lifetable/stage_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/cohort_fixtures.h"
#include "support/expect_cells.h"

using namespace cohort_fixture;

namespace {

// Gives each test a store of its own: make a fresh store, load the cohort, run life01 once, and
// hand back ownership.
std::unique_ptr<lifetabl> run_life01(const Cohort& cohort) {
    auto s = make_store();
    fill_store(*s, cohort);
    life01(*s);
    return s;
}

// Lets expected spreads be written as variances, the form the hand calculations yield, while the
// store reports S.D.s and S.E.s.
double sd(double var) {
    return std::sqrt(var);
}

}  // namespace

// The reader's two-record example: a female (2, 3, 4 time units; ate 0 | 15 |
// 6) and an "N" that died in stage 2 after eating 3 there.
TEST(Life01, TwoRecordExample) {
    // p keeps the store alive for the whole test; s is only a shorter name for the same object.
    auto p = run_life01(two_record_example());
    lifetabl& s = *p;
    // Each entry is a label, the value read from the store and the expected value; counts are
    // multiplied by 1.0 so they compare as doubles. Worked example for the pre-adult slot: values
    // 15 and 0 give mean 7.5 and variance (7.5² + 7.5²)/1 = 112.5, so the S.E. is
    // sqrt(112.5)/sqrt(2) = 7.5. For entrants to stage 2, values 15 and 3 give mean 9 and variance
    // 72.
    expect_cells({
        {"DurN(1)", 1.0 * s.DurN(1), 2},
        {"DurMean(1)", s.DurMean(1), 2},
        {"DurSD(1)", s.DurSD(1), 0},
        {"DurN(2)", 1.0 * s.DurN(2), 1},
        {"DurMean(2)", s.DurMean(2), 3},
        {"DurSD(2)", s.DurSD(2), 0},
        {"DurN(3)", 1.0 * s.DurN(3), 1},
        {"DurMean(3)", s.DurMean(3), 4},
        {"DurNCopy(2)", 1.0 * s.DurNCopy(2), 1},
        {"DurNSex(F,3)", 1.0 * s.DurNSex(1, 3), 1},
        {"DurMeanSex(F,3)", s.DurMeanSex(1, 3), 4},
        {"DurNSex(M,1)", 1.0 * s.DurNSex(2, 1), 0},
        {"DurNSex(N,1)", 1.0 * s.DurNSex(3, 1), 1},
        {"DurNSex(N,2)", 1.0 * s.DurNSex(3, 2), 0},
        {"DurMeanSex(N,2)", s.DurMeanSex(3, 2), 0},
        {"CumN(2)", 1.0 * s.CumN(2), 1},
        {"CumMean(2)", s.CumMean(2), 5},
        {"CumMean(3)", s.CumMean(3), 9},
        {"CumSE(3)", s.CumSE(3), 0},
        {"CumMeanSex(F,2)", s.CumMeanSex(1, 2), 5},
        {"CumNSex(N,2)", 1.0 * s.CumNSex(3, 2), 0},
        {"PreadultTime(1)", s.PreadultTime(1), 5},
        {"PreadultTime(2)", s.PreadultTime(2), 0},
        {"MaxAge", 1.0 * s.MaxAge, 8},
        {"MaxAgeBasic", 1.0 * s.MaxAgeBasic, 8},
        // Survivors: stage 1 both ate 0; stage 2 and the adult stage the female only.
        {"StageConsN(1)", 1.0 * s.StageConsN(1), 2},
        {"StageConsMean(1)", s.StageConsMean(1), 0},
        {"StageConsMean(2)", s.StageConsMean(2), 15},
        {"StageConsMax(2)", s.StageConsMax(2), 15},
        {"StageConsMean(3)", s.StageConsMean(3), 6},
        {"StageConsMean(F)", s.StageConsMean(4), 6},
        {"StageConsN(M)", 1.0 * s.StageConsN(5), 0},
        {"StageConsMax(M)", s.StageConsMax(5), 0},
        // Pre-adult slot: the female's 15 over both individuals.
        {"StageConsN(m+3)", 1.0 * s.StageConsN(6), 2},
        {"StageConsMean(m+3)", s.StageConsMean(6), 7.5},
        {"StageConsVar(m+3)", s.StageConsVar(6), 112.5},
        {"StageConsSD(m+3)", s.StageConsSD(6), sd(112.5)},
        {"StageConsSE(m+3)", s.StageConsSE(6), 7.5},
        // Entrants: the "N" entered stage 2 and ate 3 there.
        {"EnteredConsN(2)", 1.0 * s.EnteredConsN(2), 2},
        {"EnteredConsMean(2)", s.EnteredConsMean(2), 9},
        {"EnteredConsSD(2)", s.EnteredConsSD(2), sd(72)},
        {"EnteredConsMin(2)", s.EnteredConsMin(2), 3},
        {"EnteredConsMax(2)", s.EnteredConsMax(2), 15},
        {"EnteredConsMean(m+3)", s.EnteredConsMean(6), 9},
        {"EnteredConsMin(m+3)", s.EnteredConsMin(6), 3},
        {"EnteredConsN(m+3)", 1.0 * s.EnteredConsN(6), 2},
        {"NumAdults", 1.0 * s.NumAdults, 1},
        {"NumFemales", 1.0 * s.NumFemales, 1},
        {"NumMales", 1.0 * s.NumMales, 0},
        {"NumAdultsCopy", 1.0 * s.NumAdultsCopy, 1},
        {"ConsNSex(F,2)", s.ConsNSex(1, 2), 1},
        {"ConsMeanSex(F,2)", s.ConsMeanSex(1, 2), 15},
        {"ConsNSex(N,1)", s.ConsNSex(3, 1), 1},
        {"ConsNSex(N,2)", s.ConsNSex(3, 2), 0},
    });
}

// Our eight-record fixture (see cohort_fixtures.h), time unit 1.
TEST(Life01, MixedFixture) {
    auto p = run_life01(mixed_fixture());
    lifetabl& s = *p;
    // Expected variances are the sample form (Σx² − (Σx)²/n)/(n−1). For stage 1 the seven
    // durations sum to 15 with Σx² = 33, so the variance is (33 − 225/7)/6. Sex 1, 2 and 3 are F,
    // M and N. Slots 5, 6 and 7 are the female, male and pre-adult slots.
    expect_cells({
        // S1: individual 6 died in stage 1, 4 in stage 2, 8 in stage 3.
        {"DurN(1)", 1.0 * s.DurN(1), 7},
        {"DurMean(1)", s.DurMean(1), 15.0 / 7},
        {"DurSD(1)", s.DurSD(1), sd((33 - 225.0 / 7) / 6)},
        {"DurN(2)", 1.0 * s.DurN(2), 6},
        {"DurMean(2)", s.DurMean(2), 16.0 / 6},
        {"DurSD(2)", s.DurSD(2), sd((44 - 256.0 / 6) / 5)},
        {"DurN(3)", 1.0 * s.DurN(3), 5},
        {"DurSD(3)", s.DurSD(3), sd(0.2)},
        {"DurMean(4)", s.DurMean(4), 3.2},
        {"DurSD(4)", s.DurSD(4), sd(1.7)},
        // S2
        {"DurMeanSex(F,1)", s.DurMeanSex(1, 1), 7.0 / 3},
        {"DurSDSex(F,4)", s.DurSDSex(1, 4), sd(7.0 / 3)},
        {"DurMeanSex(M,2)", s.DurMeanSex(2, 2), 2.5},
        {"DurSDSex(M,2)", s.DurSDSex(2, 2), sd(0.5)},
        {"DurNSex(N,1)", 1.0 * s.DurNSex(3, 1), 2},
        {"DurNSex(N,2)", 1.0 * s.DurNSex(3, 2), 1},
        {"DurMeanSex(N,2)", s.DurMeanSex(3, 2), 3},
        {"DurNSex(N,3)", 1.0 * s.DurNSex(3, 3), 0},
        // S3
        {"CumN(2)", 1.0 * s.CumN(2), 6},
        {"CumMean(2)", s.CumMean(2), 29.0 / 6},
        {"CumVar(2)", s.CumVar(2), (143 - 841.0 / 6) / 5},
        {"CumSE(2)", s.CumSE(2), sd((143 - 841.0 / 6) / 5) / sd(6)},
        {"CumMean(3)", s.CumMean(3), 7},
        {"CumSD(3)", s.CumSD(3), sd(0.5)},
        {"CumMean(4)", s.CumMean(4), 10.2},
        {"CumSE(4)", s.CumSE(4), sd(1.7) / sd(5)},
        {"MaxAge", 1.0 * s.MaxAge, 11},
        // S4
        {"CumMeanSex(F,3)", s.CumMeanSex(1, 3), 22.0 / 3},
        {"CumMeanSex(M,4)", s.CumMeanSex(2, 4), 9},
        {"CumNSex(N,2)", 1.0 * s.CumNSex(3, 2), 1},
        {"CumNSex(N,3)", 1.0 * s.CumNSex(3, 3), 0},
        {"PreadultTime(1)", s.PreadultTime(1), 7},
        {"PreadultTime(3)", s.PreadultTime(3), 8},
        {"PreadultTime(8)", s.PreadultTime(8), 0},
        // S5
        {"StageConsN(1)", 1.0 * s.StageConsN(1), 7},
        {"StageConsSE(1)", s.StageConsSE(1), sd(1.0 / 7) / sd(7)},
        {"StageConsMean(2)", s.StageConsMean(2), 9},
        {"StageConsVar(2)", s.StageConsVar(2), 7.6},
        {"StageConsMin(2)", s.StageConsMin(2), 6},
        {"StageConsMax(2)", s.StageConsMax(2), 12},
        {"StageConsMean(4)", s.StageConsMean(4), 9.2},
        {"StageConsSD(4)", s.StageConsSD(4), sd(11.2)},
        {"StageConsMean(F)", s.StageConsMean(5), 34.0 / 3},
        {"StageConsSD(F)", s.StageConsSD(5), sd(16.0 / 3)},
        {"StageConsMean(M)", s.StageConsMean(6), 6},
        {"StageConsSD(M)", s.StageConsSD(6), 0},
        {"StageConsMean(m+3)", s.StageConsMean(7), 49.0 / 8},
        {"StageConsVar(m+3)", s.StageConsVar(7), (501 - 2401.0 / 8) / 7},
        // S6
        {"EnteredConsN(1)", 1.0 * s.EnteredConsN(1), 8},
        {"EnteredConsMean(1)", s.EnteredConsMean(1), 0.125},
        {"EnteredConsMean(2)", s.EnteredConsMean(2), 55.0 / 7},
        {"EnteredConsMin(2)", s.EnteredConsMin(2), 1},
        {"EnteredConsN(3)", 1.0 * s.EnteredConsN(3), 6},
        {"EnteredConsMean(m+3)", s.EnteredConsMean(7), 7},
        {"EnteredConsMeanCopy(m+3)", s.EnteredConsMeanCopy(7), 7},
        {"EnteredConsSD(m+3)", s.EnteredConsSD(7), sd(146.0 / 7)},
        {"EnteredConsMax(m+3)", s.EnteredConsMax(7), 12},
        {"EnteredConsMin(m+3)", s.EnteredConsMin(7), 0},
        {"NumAdults", 1.0 * s.NumAdults, 5},
        {"NumFemales", 1.0 * s.NumFemales, 3},
        {"NumMales", 1.0 * s.NumMales, 2},
        {"EnteredConsNCopy(m+2)", 1.0 * s.EnteredConsNCopy(6), 2},
        // S7
        {"ConsMeanSex(F,1)", s.ConsMeanSex(1, 1), 1.0 / 3},
        {"ConsSESex(F,1)", s.ConsSESex(1, 1), 1.0 / 3},
        {"ConsMeanSex(F,2)", s.ConsMeanSex(1, 2), 28.0 / 3},
        {"ConsVarSex(F,2)", s.ConsVarSex(1, 2), 28.0 / 3},
        {"ConsMeanSex(M,2)", s.ConsMeanSex(2, 2), 10},
        {"ConsSESex(M,2)", s.ConsSESex(2, 2), 2},
        {"ConsNSex(N,2)", s.ConsNSex(3, 2), 1},
        {"ConsNSexCopy(N,2)", 1.0 * s.ConsNSexCopy(3, 2), 1},
        {"ConsNSex(N,3)", s.ConsNSex(3, 3), 0},
    });
}

TEST(Life01, TimeUnitScalesDurationsButNotConsumption) {
    Cohort c = mixed_fixture();
    // Halving the time unit halves every duration mean and S.D. (DurMean(4) goes from 3.2 to 1.6).
    // Consumption means and MaxAge keep the values of the unit-1 run.
    c.time_unit = 0.5;
    auto p = run_life01(c);
    lifetabl& s = *p;
    expect_cells({
        {"DurMean(4)", s.DurMean(4), 1.6},
        {"DurSD(4)", s.DurSD(4), sd(1.7) / 2},
        {"CumMean(2)", s.CumMean(2), 29.0 / 12},
        {"CumMeanSex(M,2)", s.CumMeanSex(2, 2), 2.25},
        {"PreadultTime(3)", s.PreadultTime(3), 4},
        {"StageConsMean(2)", s.StageConsMean(2), 9},
        {"MaxAge", 1.0 * s.MaxAge, 11},
    });
}

// A spread of values whose variance is below 0.01 is a real spread, reported
// as such (not as S.D. 0).
TEST(Life01, SmallSexLineVarianceIsKept) {
    Cohort c = two_record_example();
    // A second female who eats 5 + 6 + 4.1 = 15.1 in stage 2 against the first female's 15. The
    // mean is 15.05, so the variance is 2·0.05²/1 = 0.005, well below 0.01.
    c.individuals.push_back({"F", {2, 3, 4}, {{0, 0}, {5, 6, 4.1}, {2, 3, 1, 0}}});
    auto p = run_life01(c);
    const double expected_var = 0.005;  // 15 and 15.1
    // The tolerances are far tighter than 0.005, so a variance rounded or cut to 0 would fail
    // here.
    EXPECT_NEAR(p->ConsVarSex(1, 2), expected_var, 1e-12);
    EXPECT_NEAR(p->ConsSDSex(1, 2), sd(expected_var), 1e-9);
    EXPECT_NEAR(p->ConsSESex(1, 2), sd(expected_var) / sd(2), 1e-9);
}

// Equal values that are not whole numbers can leave the variance a hair below
// 0; every S.D. is then 0, never NaN.
TEST(Life01, EqualFractionalValuesGiveZeroSpread) {
    Cohort c;
    c.stages = 2;
    c.sex_names = {"F", "M"};
    c.stage_names = {{"Nymph", "Female"}, {"Nymph", "Male"}};
    c.special_first = c.special_last = "Nymph";
    // Three identical females with whole-number durations but fractional consumptions. Every mean
    // is fractional once the 0.1 time unit is applied, so the sums-of-squares form can round a
    // little below 0.
    for (int i = 0; i < 3; ++i) c.individuals.push_back({"F", {3, 2}, {{0.1, 0.1, 0.1}, {0.1, 0.1}}});
    c.time_unit = 0.1;
    auto p = run_life01(c);
    lifetabl& s = *p;
    for (double v : {s.DurSD(1), s.CumSD(2), s.StageConsSD(1), s.EnteredConsSD(2), s.ConsSDSex(1, 1),
                     s.DurSDSex(1, 2), s.CumSDSex(1, 2)}) {
        // sqrt of a slightly negative variance would give NaN, so NaN is checked apart from the
        // near-0 test.
        EXPECT_FALSE(std::isnan(v));
        EXPECT_NEAR(v, 0, 1e-6);
    }
    // With two stages the pre-adult time is the first stage's duration.
    EXPECT_NEAR(s.PreadultTime(2), 0.3, 1e-12);
}

// A statistic that a later call cannot compute is cleared, not left over from
// the earlier cohort (a leave-one-out run calls life01 once per omission).
TEST(Life01, StatisticsThatCannotBeComputedAreReset) {
    // Both runs share one store on purpose: the second run must overwrite or clear what the first
    // left behind.
    auto s = make_store();
    fill_store(*s, mixed_fixture());
    life01(*s);
    // These values from the first run make the zeros expected after the second run meaningful.
    ASSERT_EQ(s->StageConsMean(6), 6);  // the two males
    ASSERT_EQ(s->NumMales, 2);
    Cohort no_males = mixed_fixture();
    // Index 4 is erased before index 1 so that the first erase does not shift the second record's
    // position.
    no_males.individuals.erase(no_males.individuals.begin() + 4);  // male 5
    no_males.individuals.erase(no_males.individuals.begin() + 1);  // male 2
    // The store is refilled before the second life01 call, just as a fresh run would be.
    fill_store(*s, no_males);
    life01(*s);
    expect_cells({
        {"StageConsN(M)", 1.0 * s->StageConsN(6), 0},
        {"StageConsMean(M)", s->StageConsMean(6), 0},
        {"StageConsMax(M)", s->StageConsMax(6), 0},
        {"EnteredConsMin(M)", s->EnteredConsMin(6), 0},
        {"DurMeanSex(M,1)", s->DurMeanSex(2, 1), 0},
        {"CumMeanSex(M,4)", s->CumMeanSex(2, 4), 0},
        {"ConsMeanSex(M,2)", s->ConsMeanSex(2, 2), 0},
        {"ConsSDSex(M,2)", s->ConsSDSex(2, 2), 0},
        {"NumMales", 1.0 * s->NumMales, 0},
    });
}

TEST(Life01, MaxAgeRoundsTheLongestLifeIndexTiesToEven) {
    struct Case {
        double max_life_index;
        int max_age;
    };
    // The expected ages follow round-half-to-even: 12.5 → 12 and 13.5 → 14. A whole value passes
    // through unchanged, and −1 stays −1, which matches the empty-cohort result below.
    for (const Case& c : {Case{12.5, 12}, Case{13.5, 14}, Case{8, 8}, Case{-1, -1}}) {
        auto s = make_store();
        fill_store(*s, two_record_example());
        // Set after fill_store and right before life01, so this value is the one life01 reads when
        // it derives MaxAge.
        s->MaxLifeIndex = c.max_life_index;
        life01(*s);
        EXPECT_EQ(s->MaxAge, c.max_age) << c.max_life_index;
    }
}

TEST(Life01, CodeOnNoSexLineCountsOnlyInTheCohortWideSlots) {
    Cohort c = two_record_example();
    // With only F and M as sex names, and the third stage-name line removed, the fixture's "N"
    // record carries a sex code that has no line.
    c.sex_names = {"F", "M"};
    c.stage_names.pop_back();
    auto p = run_life01(c);
    lifetabl& s = *p;
    // The cohort-wide counts still include the record whose code has no line; the per-sex counts
    // leave it out.
    EXPECT_EQ(s.DurN(1), 2);        // both count overall
    EXPECT_EQ(s.DurNSex(1, 1), 1);  // only the female on a line
    EXPECT_EQ(s.EnteredConsN(2), 2);
    // The "N" record still fills the pre-adult slot, with consumption 0 because it never reached
    // that stage.
    EXPECT_EQ(s.StageConsN(6), 2);  // pre-adult slot: everybody, the "N" with 0
    EXPECT_EQ(s.PreadultTime(2), 0);
}

TEST(Life01, BasicRunKeepsMaxAgeBasicReplicateDoesNot) {
    auto s = make_store();
    fill_store(*s, two_record_example());
    // BootNo 3 marks the run as a replicate. MaxAgeBasic is preset to 99 so that any write to it
    // would show; in the basic run of the first test it becomes 8.
    s->BootNo = 3;
    s->MaxAgeBasic = 99;
    life01(*s);
    // MaxAge is still computed for a replicate; only MaxAgeBasic is left alone.
    EXPECT_EQ(s->MaxAge, 8);
    EXPECT_EQ(s->MaxAgeBasic, 99);
}

TEST(Life01, EmptyCohortLeavesEveryStatisticZero) {
    Cohort c = two_record_example();
    // The stage and sex definitions are kept and only the individuals are removed, so life01 runs
    // over zero records rather than an unset cohort.
    c.individuals.clear();
    auto p = run_life01(c);
    // With no lives, MaxAge is −1, the same value the rounding test expects for a longest-life
    // index of −1.
    EXPECT_EQ(p->MaxAge, -1);
    EXPECT_EQ(p->DurN(1), 0);
    EXPECT_EQ(p->StageConsMean(6), 0);
    EXPECT_EQ(p->EnteredConsMean(6), 0);
}
