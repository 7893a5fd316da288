/*
 * Tests the age-stage table steps against worked cohorts and against each other. A basic run fills
 * a store, runs life01 and then life03, and the test reads its cells: N(x,j), the rates g and d,
 * the mean consumption c, the survival s(x,j), the stage sums s(j), and each stage's first and
 * last age. Replicate tests fill a separate ReplicateWorkspace, set its MaxAge and BootNo, and
 * pass it to life03Boot with inputs taken from the store. The counting form, life03Boot, must then
 * match the stepping form, life03_by_steps, bit for bit. That holds for random replicates, for
 * records the counting form hands over, and for members read through ObservedTerms.
 */
#include "lifetable/age_stage_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "lifetable/member_terms.h"
#include "lifetable/stage_statistics.h"
#include "resampling/serial_replicates.h"
#include "store/replicate_tables.h"
#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"
#include "support/expect_cells.h"

using namespace cohort_fixture;

namespace {

// Runs the same order as a basic run: fill the store, run life01, then life03. The caller owns the
// returned store and reads its cells.
std::unique_ptr<lifetabl> run_life03(const Cohort& c) {
    auto s = make_store();
    fill_store(*s, c);
    life01(*s);
    life03(*s);
    return s;
}

// N(x,j) for x = 0..MaxAge, one row per age, columns 1..m+1.
void expect_numbers(const lifetabl& s, const std::vector<std::vector<int>>& rows) {
    // This stops the check before rows is indexed out of range if the table ends at a different
    // age. Each row needs NumStages+1 entries, because column j is read at index j-1.
    ASSERT_EQ(static_cast<int>(rows.size()), s.MaxAge + 1);
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j)
            EXPECT_EQ(s.Nxj(x, j), rows[static_cast<std::size_t>(x)][static_cast<std::size_t>(j - 1)])
                << "N(" << x << "," << j << ")";
}

}  // namespace

TEST(Life03, TwoRecordExample) {
    auto p = run_life03(two_record_example());
    const lifetabl& s = *p;
    // Both individuals are in stage 1 at ages 0 to 1 and in stage 2 at ages 2 to 4. Only one of
    // them reaches stage 3, at ages 5 to 8.
    expect_numbers(s, {{2, 0, 0, 0},
                       {2, 0, 0, 0},
                       {0, 2, 0, 0},
                       {0, 2, 0, 0},
                       {0, 2, 0, 0},
                       {0, 0, 1, 0},
                       {0, 0, 1, 0},
                       {0, 0, 1, 0},
                       {0, 0, 1, 0}});
    // g is the share that stays: g(0,1) = N(1,1)/N(0,1) = 2/2. d is the share that moves up:
    // d(4,2) = N(5,3)/N(4,2) = 1/2. s(5,3) = 1/2 because one of the two individuals is left. s(2)
    // = 1+1+1 = 3. c(2,2) is the mean of the daily values 5 and 3, which is 4. A stage nobody
    // reaches, such as column 4, shows the range 0 to -1.
    expect_cells({
        {"g(0,1)", s.Gxj(0, 1), 1},
        {"g(1,1)", s.Gxj(1, 1), 0},
        {"d(1,1)", s.Dxj(1, 1), 1},
        {"g(2,2)", s.Gxj(2, 2), 1},
        {"g(3,2)", s.Gxj(3, 2), 1},
        {"g(4,2)", s.Gxj(4, 2), 0},
        {"d(4,2)", s.Dxj(4, 2), 0.5},
        {"d(4,3)", s.Dxj(4, 3), 0},
        {"g(5,3)", s.Gxj(5, 3), 1},
        {"g(7,3)", s.Gxj(7, 3), 1},
        {"g(8,3)", s.Gxj(8, 3), 0},
        {"s(2,2)", s.Sxj(2, 2), 1},
        {"s(5,3)", s.Sxj(5, 3), 0.5},
        {"c(2,2)", s.Cxj(2, 2), 4},
        {"c(3,2)", s.Cxj(3, 2), 3},
        {"c(4,2)", s.Cxj(4, 2), 2},
        {"c(5,3)", s.Cxj(5, 3), 2},
        {"c(6,3)", s.Cxj(6, 3), 3},
        {"c(8,3)", s.Cxj(8, 3), 0},
        {"s(1)", s.Sj(1), 2},
        {"s(2)", s.Sj(2), 3},
        {"s(3)", s.Sj(3), 2},
        {"s(4)", s.Sj(4), 0},
        {"range(1)", s.StageAgeRange(1, 1), 0},
        {"range(1) last", s.StageAgeRange(1, 2), 1},
        {"range(2)", s.StageAgeRange(2, 1), 2},
        {"range(2) last", s.StageAgeRange(2, 2), 4},
        {"range(3)", s.StageAgeRange(3, 1), 5},
        {"range(3) last", s.StageAgeRange(3, 2), 8},
        {"range(male)", s.StageAgeRange(4, 1), 0},
        {"range(male) last", s.StageAgeRange(4, 2), -1},
    });
}

TEST(Life03, MixedFixture) {
    auto p = run_life03(mixed_fixture());
    const lifetabl& s = *p;
    // The mixed fixture has four stages, so there are five columns, and column 5 holds males. One
    // of the eight individuals dies at age 0, since N(1,1) is 7.
    expect_numbers(s, {{8, 0, 0, 0, 0},
                       {7, 0, 0, 0, 0},
                       {1, 6, 0, 0, 0},
                       {0, 7, 0, 0, 0},
                       {0, 4, 2, 0, 0},
                       {0, 1, 5, 0, 0},
                       {0, 0, 4, 0, 1},
                       {0, 0, 1, 2, 2},
                       {0, 0, 0, 3, 2},
                       {0, 0, 0, 3, 0},
                       {0, 0, 0, 2, 0},
                       {0, 0, 0, 1, 0}});
    // g(0,1) = 7/8 and d(1,1) = 6/7 come from the table above. s(2) = (6+7+4+1)/8 = 2.25. s(5) =
    // (1+2+2)/8 = 0.625. d(5,4) = 0.2 is the one male that appears in column 5 at age 6, out of
    // the five in stage 3 at age 5.
    expect_cells({
        {"g(0,1)", s.Gxj(0, 1), 7.0 / 8},
        {"d(0,1)", s.Dxj(0, 1), 0},
        {"g(1,1)", s.Gxj(1, 1), 1.0 / 7},
        {"d(1,1)", s.Dxj(1, 1), 6.0 / 7},
        {"d(2,1)", s.Dxj(2, 1), 1},
        {"g(2,2)", s.Gxj(2, 2), 1},
        {"g(3,2)", s.Gxj(3, 2), 4.0 / 7},
        {"d(3,2)", s.Dxj(3, 2), 2.0 / 7},
        {"g(4,2)", s.Gxj(4, 2), 0.25},
        {"d(4,2)", s.Dxj(4, 2), 0.75},
        {"d(5,2)", s.Dxj(5, 2), 1},
        {"g(4,3)", s.Gxj(4, 3), 1},
        {"g(5,3)", s.Gxj(5, 3), 0.6},
        // The last pre-adult stage: females move in column m-1, males in column m.
        {"d(5,3) female", s.Dxj(5, 3), 0},
        {"d(5,4) male", s.Dxj(5, 4), 0.2},
        {"d(6,3) female", s.Dxj(6, 3), 0.5},
        {"d(6,4) male", s.Dxj(6, 4), 0.25},
        {"d(7,3) female", s.Dxj(7, 3), 1},
        {"d(x,m+1)", s.Dxj(6, 5), 0},
        {"g(8,4)", s.Gxj(8, 4), 1},
        {"g(9,4)", s.Gxj(9, 4), 2.0 / 3},
        {"g(10,4)", s.Gxj(10, 4), 0.5},
        {"g(11,4)", s.Gxj(11, 4), 0},
        {"g(6,5)", s.Gxj(6, 5), 1},
        {"g(8,5)", s.Gxj(8, 5), 0},
        {"c(2,1)", s.Cxj(2, 1), 1},
        {"c(2,2)", s.Cxj(2, 2), 17.0 / 6},
        {"c(3,2)", s.Cxj(3, 2), 23.0 / 7},
        {"c(7,4)", s.Cxj(7, 4), 3.5},
        {"c(7,5)", s.Cxj(7, 5), 2.5},
        {"c(8,4)", s.Cxj(8, 4), 13.0 / 3},
        {"c(6,5)", s.Cxj(6, 5), 4},
        {"c(11,4)", s.Cxj(11, 4), 2},
        {"s(1)", s.Sj(1), 2},
        {"s(2)", s.Sj(2), 2.25},
        {"s(3)", s.Sj(3), 1.5},
        {"s(4)", s.Sj(4), 1.375},
        {"s(5)", s.Sj(5), 0.625},
        {"range(4)", s.StageAgeRange(4, 1), 7},
        {"range(4) last", s.StageAgeRange(4, 2), 11},
        {"range(5)", s.StageAgeRange(5, 1), 6},
        {"range(5) last", s.StageAgeRange(5, 2), 8},
    });
}

// Only ages 0 exist, so no g or d has a later age to divide by and both stay 0. c(0,1) = (4+2+0)/3
// = 2: the individual without values counts with 0. Stage 2 gets the empty range 0 to -1.
TEST(Life03, EveryoneDyingOnTheFirstDayFillsAgeZeroOnly) {
    Cohort c = two_record_example();
    c.individuals = {{"N", {-1}, {{4}}}, {"N", {-1}, {{2}}}, {"N", {-1}, {{}}}};
    auto p = run_life03(c);
    const lifetabl& s = *p;
    EXPECT_EQ(s.MaxAge, 0);
    EXPECT_EQ(s.Nxj(0, 1), 3);
    EXPECT_EQ(s.Sxj(0, 1), 1);
    EXPECT_EQ(s.Sj(1), 1);
    EXPECT_EQ(s.Cxj(0, 1), 2);
    EXPECT_EQ(s.Gxj(0, 1), 0);
    EXPECT_EQ(s.Dxj(0, 1), 0);
    EXPECT_EQ(s.StageAgeRange(1, 2), 0);
    EXPECT_EQ(s.StageAgeRange(2, 1), 0);
    EXPECT_EQ(s.StageAgeRange(2, 2), -1);
}

// A 200-day life recorded in half days: 400 time units, beyond the 355 ages
// the consumption rate table once held.
TEST(Life03, LongLivesFitEveryAgeTable) {
    // The first individual lives 100+300 = 400 units and the second 600, so the last age is 599.
    Cohort c;
    c.stages = 2;
    c.sex_names = {"F"};
    c.stage_names = {{"Nymph", "Female"}};
    c.special_first = c.special_last = "Nymph";
    // Age 399 is the 300th adult unit of the first individual, whose value is 1. The second
    // individual has no values there, so c(399,2) = (1+0)/2 = 0.5.
    std::vector<double> adult(300, 1.0);
    c.individuals = {{"F", {100, 300}, {{}, adult}}, {"F", {100, 500}, {{}, {}}}};
    c.time_unit = 0.5;
    auto p = run_life03(c);
    const lifetabl& s = *p;
    EXPECT_EQ(s.MaxAge, 599);
    EXPECT_EQ(s.Nxj(399, 2), 2);
    EXPECT_EQ(s.Cxj(399, 2), 0.5);
    EXPECT_EQ(s.Nxj(599, 2), 1);
    EXPECT_EQ(s.StageAgeRange(2, 2), 599);
}

// A replicate built the same way as the basic run, on its own workspace.
TEST(Life03Boot, SeparateWorkspaceGivesTheBasicTable) {
    auto s = make_store();
    const Cohort cohort = mixed_fixture();
    fill_store(*s, cohort);
    life01(*s);
    life03(*s);
    auto w = std::make_unique<ReplicateWorkspace>();
    fill_records(*w, cohort);
    // life03Boot uses the workspace's last age as given, so it is copied from the basic run here.
    w->MaxAge = s->MaxAge;
    w->BootNo = 1;
    // The store's records are replaced before replicate_inputs reads it. Any record life03Boot
    // took from the store rather than from w would therefore break the equality below.
    fill_records(*s, two_record_example());  // the store's own cohort now differs
    life03Boot(*w, replicate_inputs(*s));
    for (int x = 0; x <= w->MaxAge; ++x)
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(w->Nxj(x, j), s->Nxj(x, j));
            EXPECT_EQ(w->Gxj(x, j), s->Gxj(x, j));
            EXPECT_EQ(w->Dxj(x, j), s->Dxj(x, j));
            EXPECT_EQ(w->Cxj(x, j), s->Cxj(x, j));
            EXPECT_EQ(w->Sxj(x, j), s->Sxj(x, j));
        }
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(w->Sj(j), s->Sj(j));
}

// A replicate with a shorter last age clears what it uses and computes only
// its own ages.
TEST(Life03Boot, ShorterReplicateOverwritesItsOwnAges) {
    auto s = make_store();
    fill_store(*s, mixed_fixture());
    life01(*s);
    life03(*s);
    Cohort small = mixed_fixture();
    // The two kept lives of 11 and 9 give the last age 10, below the basic run's 11. The cells
    // read below must come from this run, not from what the basic run left.
    small.individuals.resize(2);  // lives 11 and 9
    fill_records(*s, small);
    s->BootNo = 1;
    life01(*s);
    life03Boot(*s);
    EXPECT_EQ(s->MaxAge, 10);
    EXPECT_EQ(s->Nxj(0, 1), 2);
    // One of the two individuals is in stage 3 at age 4, so s(4,3) = 1/2.
    EXPECT_EQ(s->Nxj(4, 3), 1);
    EXPECT_EQ(s->Sxj(4, 3), 0.5);
    EXPECT_EQ(s->Nxj(9, 5), 0);
    // Stage 4 now ends at the replicate's last age 10, where the basic run ended it at 11.
    EXPECT_EQ(s->StageAgeRange(4, 2), 10);
}

// The counting form gives the stepping form's bits, on whole cohorts and on
// replicates that hold some individuals several times and others not at all,
// whose last age of the run lies beyond their longest life (random draws keep
// the cohort's).
TEST(Life03Counting, SameBitsAsSteppingEveryIndividual) {
    struct Shape {
        std::uint32_t seed;
        GeneratorOptions options;
    };
    GeneratorOptions small;
    small.individuals = 12;
    small.stages = 3;
    GeneratorOptions two_stages;
    two_stages.stages = 2;
    two_stages.death_share = 0.6;
    // The four shapes run from a 12-individual cohort to the largest accepted cohort. The
    // two_stages shape has a high death share.
    const Shape shapes[] = {
        {11, small}, {12, two_stages}, {13, typical_cohort_options()}, {14, largest_cohort_options()}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.seed);
        const Cohort cohort = generate_cohort(shape.seed, shape.options);
        const int m = cohort.stages;
        // The draw is seeded from the shape's seed, so each shape draws the same replicates on
        // every run.
        std::mt19937 draw(shape.seed);
        for (int replicate = 0; replicate < 4; ++replicate) {
            Cohort members = cohort;
            // Replicate 0 is the cohort itself. The others draw with replacement, so some
            // individuals repeat and others are missing.
            if (replicate > 0) {
                std::uniform_int_distribution<std::size_t> pick(0, cohort.individuals.size() - 1);
                for (Individual& ind : members.individuals) ind = cohort.individuals[pick(draw)];
            }
            auto counted = std::make_unique<ReplicateWorkspace>();
            fill_records(*counted, members);
            double longest = 0;
            for (int i = 1; i <= counted->NumIndividuals; ++i)
                longest = std::max(longest, counted->LifeSpan(i));
            // Beyond the longest life too, within the 604 days of life a record may hold.
            counted->MaxAge = std::min(static_cast<int>(longest) - 1 + replicate, 603);
            // The copy is taken before either step runs, so both forms start from identical
            // records.
            auto stepped = std::make_unique<ReplicateWorkspace>(*counted);
            ReplicateInputs in;
            in.NumStages = m;
            life03Boot(*counted, in);
            life03_by_steps(*stepped, m);
            for (int x = 0; x <= counted->MaxAge; ++x)
                for (int j = 1; j <= m + 1; ++j) {
                    // ASSERT stops at the first differing cell, instead of repeating one fault
                    // over every later age.
                    ASSERT_EQ(counted->Nxj(x, j), stepped->Nxj(x, j)) << x << "," << j;
                    ASSERT_EQ(counted->Gxj(x, j), stepped->Gxj(x, j)) << x << "," << j;
                    ASSERT_EQ(counted->Dxj(x, j), stepped->Dxj(x, j)) << x << "," << j;
                    ASSERT_EQ(counted->Sxj(x, j), stepped->Sxj(x, j)) << x << "," << j;
                    ASSERT_EQ(counted->Cxj(x, j), stepped->Cxj(x, j)) << x << "," << j;
                }
            for (int j = 1; j <= m + 1; ++j) {
                EXPECT_EQ(counted->Sj(j), stepped->Sj(j));
                EXPECT_EQ(counted->StageAgeRange(j, 1), stepped->StageAgeRange(j, 1));
                EXPECT_EQ(counted->StageAgeRange(j, 2), stepped->StageAgeRange(j, 2));
            }
        }
    }
}

// A record the counting form cannot take sends the whole table to the
// stepping form: a duration of 0 and a death in the adult stage. So it does
// when the members are read through a bootstrap's terms of its individuals
// and the workspace holds no records of its own: the stepping form gets the
// members' durations and codes from the terms.
TEST(Life03Counting, OddRecordsAreStepped) {
    for (const std::vector<double>& odd :
         {std::vector<double>{2, 0, 3, 2}, std::vector<double>{2, 1, 2, -2}}) {
        Cohort c = mixed_fixture();
        c.individuals[0].durations = odd;
        auto counted = std::make_unique<ReplicateWorkspace>();
        fill_records(*counted, c);
        counted->MaxAge = 15;
        auto stepped = std::make_unique<ReplicateWorkspace>(*counted);
        ReplicateInputs in;
        in.NumStages = c.stages;

        // The members in reverse order, each observed individual's terms.
        const int n = counted->NumIndividuals;
        // of is sized n+1 so that individual i's terms sit at index i.
        ObservedTerms terms;
        terms.individuals = n;
        terms.stages = c.stages;
        terms.of.resize(static_cast<std::size_t>(n) + 1);
        auto through_terms = std::make_unique<ReplicateWorkspace>();
        auto reversed = std::make_unique<ReplicateWorkspace>(*counted);
        // Member n+1-i is individual i. reversed holds the same records in that reversed order, so
        // stepping it is the reference for reading through the terms.
        for (int i = 1; i <= n; ++i) {
            individual_terms(&counted->Duration(i, 0), &counted->StageConsumption(i, 0), counted->SexMask(i),
                             c.stages, 1, terms.of[static_cast<std::size_t>(i)]);
            through_terms->Member(n + 1 - i) = static_cast<std::uint16_t>(i);
            // Every duration slot up to cap::Stage is copied, not only the fixture's stages.
            for (int j = 0; j <= cap::Stage; ++j) reversed->Duration(n + 1 - i, j) = counted->Duration(i, j);
            reversed->SexMask(n + 1 - i) = counted->SexMask(i);
        }
        // through_terms holds no durations of its own; only the member list, the count, the last
        // age and Txj are set.
        through_terms->NumIndividuals = n;
        through_terms->MaxAge = 15;
        through_terms->Txj = counted->Txj;
        life03_by_steps(*reversed, c.stages);
        ReplicateInputs read_through_terms = in;
        read_through_terms.observed = &terms;
        life03Boot(*through_terms, read_through_terms);

        life03Boot(*counted, in);
        life03_by_steps(*stepped, c.stages);
        for (int x = 0; x <= 15; ++x)
            for (int j = 1; j <= c.stages + 1; ++j) {
                EXPECT_EQ(counted->Nxj(x, j), stepped->Nxj(x, j)) << x << "," << j;
                EXPECT_EQ(counted->Gxj(x, j), stepped->Gxj(x, j)) << x << "," << j;
                EXPECT_EQ(through_terms->Nxj(x, j), reversed->Nxj(x, j)) << x << "," << j;
                EXPECT_EQ(through_terms->Gxj(x, j), reversed->Gxj(x, j)) << x << "," << j;
                EXPECT_EQ(through_terms->Dxj(x, j), reversed->Dxj(x, j)) << x << "," << j;
            }
    }
}
