/*
 * Runs life02 on small fixed cohorts and checks the special group's statistics. These cover the
 * stage positions of the group's first and last names, the time taken by individuals who complete
 * every group stage, and the consumption within the group and over the whole life, both overall
 * and per sex line. They also cover the window warning for codes that match no sex line. Each case
 * builds a fresh store, fills it from the cohort and calls life02 once.
 */
#include "lifetable/special_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/cohort_fixtures.h"
#include "support/expect_cells.h"

using namespace cohort_fixture;

namespace {

// fill_store must come before life02, which reads the filled records. The window collects what
// life02 prints, so a test can check it stayed empty or held the warning.
struct Life02Run {
    std::unique_ptr<lifetabl> s = make_store();
    platform::FormState window;
    explicit Life02Run(const Cohort& c) {
        fill_store(*s, c);
        life02(*s, window);
    }
};

// Expected SDs are written as the root of a sample variance, so each case shows the variance it
// comes from.
double sd(double var) {
    return std::sqrt(var);
}

}  // namespace

// The lifetime totals are 21 and 3: the mean is 12, the squared deviations sum to 162 over n-1 =
// 1, and the SE is sqrt(162/2) = 9. The group consumptions 15 and 3 give a mean of 9 and a
// variance of 72.
TEST(Life02, TwoRecordExample) {
    Life02Run r(two_record_example());
    const lifetabl& s = *r.s;
    expect_cells({
        {"SpecialFirst", s.SpecialFirst, 1},
        {"SpecialLast", s.SpecialLast, 2},
        // Only the female completed Egg and Larva: 2 + 3.
        {"SpecialDurN", 1.0 * s.SpecialDurN, 1},
        {"SpecialDurMean", s.SpecialDurMean, 5},
        {"SpecialDurSD", s.SpecialDurSD, 0},
        {"SpecialDurNSex(F)", 1.0 * s.SpecialDurNSex(1), 1},
        {"SpecialDurMeanSex(F)", s.SpecialDurMeanSex(1), 5},
        {"SpecialDurNSex(N)", 1.0 * s.SpecialDurNSex(3), 0},
        {"SpecialConsMeanSex(F)", s.SpecialConsMeanSex(1), 15},
        {"SpecialConsNSex(M)", s.SpecialConsNSex(2), 0},
        {"SpecialConsMeanSex(N)", s.SpecialConsMeanSex(3), 3},
        {"TotalConsMeanSex(F)", s.TotalConsMeanSex(1), 21},
        {"TotalConsNSex(N)", 1.0 * s.TotalConsNSex(3), 1},
        {"TotalConsMean", s.TotalConsMean, 12},
        {"TotalConsSD", s.TotalConsSD, sd(162)},
        {"TotalConsSE", s.TotalConsSE, 9},
        {"SpecialConsN", s.SpecialConsN, 2},
        {"SpecialConsMean", s.SpecialConsMean, 9},
        {"SpecialConsSD", s.SpecialConsSD, sd(72)},
    });
    EXPECT_TRUE(r.window.printed.empty());
}

// Variances divide by n-1 = 7 for the eight individuals, and the SE divides the SD by sqrt(8).
TEST(Life02, MixedFixture) {
    Life02Run r(mixed_fixture());
    const lifetabl& s = *r.s;
    expect_cells({
        {"SpecialFirst", s.SpecialFirst, 2},
        {"SpecialLast", s.SpecialLast, 3},
        {"SpecialDurN", 1.0 * s.SpecialDurN, 5},
        {"SpecialDurMean", s.SpecialDurMean, 4.8},
        {"SpecialDurSD", s.SpecialDurSD, sd(0.2)},
        {"SpecialDurMeanSex(F)", s.SpecialDurMeanSex(1), 5},
        {"SpecialDurSDSex(F)", s.SpecialDurSDSex(1), 0},
        {"SpecialDurMeanSex(M)", s.SpecialDurMeanSex(2), 4.5},
        {"SpecialDurSDSex(M)", s.SpecialDurSDSex(2), sd(0.5)},
        {"SpecialDurNSex(N)", 1.0 * s.SpecialDurNSex(3), 0},
        {"SpecialConsMeanSex(F)", s.SpecialConsMeanSex(1), 28.0 / 3},
        {"SpecialConsMeanSex(M)", s.SpecialConsMeanSex(2), 10},
        {"SpecialConsNSex(N)", s.SpecialConsNSex(3), 3},
        {"SpecialConsSDSex(N)", s.SpecialConsSDSex(3), sd(31.0 / 3)},
        {"TotalConsMeanSex(F)", s.TotalConsMeanSex(1), 21},
        {"TotalConsSDSex(F)", s.TotalConsSDSex(1), sd(21)},
        {"TotalConsMeanSex(M)", s.TotalConsMeanSex(2), 16},
        {"TotalConsMeanSex(N)", s.TotalConsMeanSex(3), 7.0 / 3},
        {"TotalConsMean", s.TotalConsMean, 12.75},
        {"TotalConsSD", s.TotalConsSD, sd(621.5 / 7)},
        {"TotalConsSE", s.TotalConsSE, sd(621.5 / 7) / sd(8)},
        {"SpecialConsN", s.SpecialConsN, 8},
        {"SpecialConsMean", s.SpecialConsMean, 6.875},
        {"SpecialConsSD", s.SpecialConsSD, sd(146.875 / 7)},
    });
}

// The two positions are stored in stage order whichever name is given first, so swapping them
// changes nothing.
TEST(Life02, GroupNamesInEitherOrderGiveTheSameGroup) {
    Cohort c = mixed_fixture();
    std::swap(c.special_first, c.special_last);
    Life02Run r(c);
    EXPECT_EQ(r.s->SpecialFirst, 2);
    EXPECT_EQ(r.s->SpecialLast, 3);
    EXPECT_DOUBLE_EQ(r.s->SpecialDurMean, 4.8);
}

// An unknown first name leaves position 0: stage 0 holds no duration, so
// nobody completes the group, while the consumption sums stages 1..3.
TEST(Life02, UnknownGroupNameStartsTheGroupAtStageZero) {
    Cohort c = mixed_fixture();
    c.special_first = "Nymph";
    Life02Run r(c);
    EXPECT_EQ(r.s->SpecialFirst, 0);
    EXPECT_EQ(r.s->SpecialLast, 3);
    EXPECT_EQ(r.s->SpecialDurN, 0);
    EXPECT_EQ(r.s->SpecialDurMean, 0);
    // The mean still divides by all eight individuals: 56/8 = 7.
    EXPECT_DOUBLE_EQ(r.s->SpecialConsMean, 56.0 / 8);
}

// Durations are scaled by the time unit, 4.8 to 2.4, while consumption is not, and stays 6.875.
TEST(Life02, TimeUnitHalvesTheGroupTime) {
    Cohort c = mixed_fixture();
    c.time_unit = 0.5;
    Life02Run r(c);
    EXPECT_DOUBLE_EQ(r.s->SpecialDurMean, 2.4);
    EXPECT_DOUBLE_EQ(r.s->SpecialConsMean, 6.875);
}

// Records coded "N" with no "N" line: the warning is printed, and the cohort's
// lifetime statistics still count every individual once.
TEST(Life02, IndividualsOnNoSexLinePrintTheWarning) {
    // Dropping the "N" sex name and its row of stage names keeps the two lists the same length,
    // and leaves the three "N" records matching no line.
    Cohort c = mixed_fixture();
    c.sex_names = {"F", "M"};
    c.stage_names.pop_back();
    Life02Run r(c);
    // The warning comes once for the run, not once for each of the three unmatched records.
    ASSERT_EQ(r.window.printed.size(), 1u);
    EXPECT_EQ(r.window.printed[0].text, "Error!!!!");
    EXPECT_DOUBLE_EQ(r.s->TotalConsMean, 12.75);
    EXPECT_NEAR(r.s->TotalConsSD, sd(621.5 / 7), 1e-12);
}

// With one individual, the SDs and the SE come out 0 rather than dividing by n-1 = 0.
TEST(Life02, OneIndividualHasAMeanAndNoSpread) {
    Cohort c = two_record_example();
    c.individuals.pop_back();
    Life02Run r(c);
    EXPECT_EQ(r.s->TotalConsMean, 21);
    EXPECT_EQ(r.s->TotalConsSD, 0);
    EXPECT_EQ(r.s->TotalConsSE, 0);
    EXPECT_EQ(r.s->SpecialConsSD, 0);
}
