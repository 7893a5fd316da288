// The basic statistics table and the two daily-rate tables: the rows that
// have too few values, the maximum rate and its ties, and the cohorts whose
// rates have nothing to divide by.
#include <gtest/gtest.h>

#include "consumption/basic_run_fixture.h"
#include "consumption/daily_rate_tables.h"

using namespace cohort_fixture;

namespace {

Cohort three_stages(std::vector<Individual> individuals) {
    Cohort c;
    c.stages = 3;
    c.sex_names = {"F", "M", "N"};
    c.stage_names = {{"Egg", "Larva", "Female"}, {"Egg", "Larva", "Male"}, {"Egg", "Larva", "Adult"}};
    c.special_first = "Egg";
    c.special_last = "Larva";
    c.individuals = std::move(individuals);
    return c;
}

// The row of a daily-rate table: label, sex, then n at 27, the rate at 34
// and w at 49, a blank at 61.
struct RateRow {
    std::string n, rate, w;
};
RateRow rate_row(const std::string& l) {
    EXPECT_EQ(l.size(), 61u) << l;
    return {word_at(l, 27).empty() ? word_at(l, 28) : word_at(l, 27),
            word_at(l, 34).empty() ? word_at(l, 35) : word_at(l, 34),
            word_at(l, 49).empty() ? word_at(l, 50) : word_at(l, 49)};
}

// The rows of the daily-rate table titled `title` (Egg, Larva, female, male).
std::vector<RateRow> rate_rows(const BasicRun& r, const std::string& title) {
    const int table = r.find(title);
    EXPECT_GE(table, 0) << title;
    std::vector<RateRow> rows;
    for (int n = table + 9; n < table + 13; ++n) rows.push_back(rate_row(r.at(n)));
    return rows;
}

bool has_no_bad_number(const std::string& text) {
    for (const char* bad : {"nan", "NaN", "inf", "Inf"})
        if (text.find(bad) != std::string::npos) return false;
    return true;
}

}  // namespace

TEST(BasicStatisticsTable, RowsWithTooFewValues) {
    // Nobody completes the larval stage; one individual completes the egg.
    BasicRun r(three_stages({{"N", {2, -1}, {{0, 1}, {2}}}, {"N", {-3}, {{1, 1}}}}));
    const int table = r.find("Table 14. Basic Statistics");
    ASSERT_GE(table, 0);
    EXPECT_EQ(r.at(table - 1), "                                                           Page 14 ")
        << "after one page of daily predation";
    // Stage durations, all individuals: the egg once (n = 1), the larva never.
    EXPECT_EQ(r.at(table + 5), "    Egg              All    1       2         -             -");
    EXPECT_EQ(r.at(table + 6), "    Larv             All    -       -         -             -");
    // Stage consumption always shows its n, 0 included.
    const int consumption = r.find("Consumption rate of each stage");
    EXPECT_EQ(r.at(consumption + 2), "    Egg              All    1       1         -             -");
    EXPECT_EQ(r.at(consumption + 3), "    Larv             All    0       -         -             -");
    // The special group's consumption (Egg-Larva) counts every individual.
    const int special = r.find("Egg-Larva");
    EXPECT_EQ(r.at(special), "    Egg-Larva        All    2       2.5       .707          .5 ");
    // The "All" row of the lifetime block prints every value whatever n is.
    EXPECT_EQ(r.at(r.find("All stage        All")),
              "    All stage        All    2       2.5       .707          .5 ");
}

TEST(DailyRateTables, NobodyCompletesTheFirstStageAndNobodyEats) {
    BasicRun r(three_stages({{"N", {-2}, {{0, 0}}}, {"N", {-1}, {{0}}}}));
    EXPECT_TRUE(has_no_bad_number(r.report));
    const lifetabl& s = *r.s;
    EXPECT_EQ(s.MaxDailyRate, 0);
    EXPECT_EQ(s.SumDaS, 0);
    EXPECT_EQ(s.SumDS, 0);
    const std::vector<RateRow> da = rate_rows(r, "Table 15.");
    EXPECT_EQ(da[0].n, "2");
    EXPECT_EQ(da[0].rate, "0");
    EXPECT_EQ(da[0].w, "0");
    EXPECT_EQ(da[1].n, "0") << "nobody entered the larval stage";
    EXPECT_EQ(da[2].n, "0");
    // The text " 0" where a coefficient has no largest rate to divide by.
    const int d = r.find("Table 16.");
    EXPECT_EQ(r.at(d + 9), "    Egg           All      2      0              0           ");
}

TEST(DailyRateTables, TiesKeepTheEarlierStage) {
    // Every stage eats 2 a day: all rates 2, all coefficients 1, the egg the maximum.
    BasicRun r(three_stages({{"F", {2, 2, 2}, {{2, 2}, {2, 2}, {2, 2}}}, {"M", {1, 1, 1}, {{2}, {2}, {2}}}}));
    for (const char* title : {"Table 15.", "Table 16."}) {
        const int table = r.find(title);
        EXPECT_EQ(r.at(table + 4), "              Max. daily consumption rate: Egg") << title;
        for (const RateRow& row : rate_rows(r, title)) {
            EXPECT_EQ(row.rate, "2") << title;
            EXPECT_EQ(row.w, "1") << title;
        }
    }
    EXPECT_DOUBLE_EQ(r.s->SumDS, r.s->C0);
}

TEST(DailyRateTables, NoFemaleAdults) {
    BasicRun r(three_stages({{"M", {1, 1, 2}, {{1}, {2}, {4, 2}}}, {"N", {1, -1}, {{0}, {1}}}}));
    for (const char* title : {"Table 15.", "Table 16."}) {
        const int table = r.find(title);
        // No females: the text "0" at 27 as n, " 0" for the rate and w.
        EXPECT_EQ(r.at(table + 11), "    Adult         Female  0       0              0           ") << title;
        const RateRow male = rate_row(r.at(table + 12));
        EXPECT_EQ(male.n, "1");
        EXPECT_EQ(male.w, "1") << title;
    }
    EXPECT_EQ(r.at(r.find("Table 15.") + 4), "              Max. daily consumption rate: Male");
}

TEST(DailyRateTables, MethodReferenceKeepsItsShape) {
    BasicRun r(three_stages({{"F", {1, 1, 1}, {{1}, {1}, {1}}}}));
    const int paper = r.find("Please read following paper:");
    ASSERT_GE(paper, 0);
    EXPECT_EQ(r.at(paper + 1).rfind("    Method description: ", 0), 0u);
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(r.at(paper + n).rfind("       ", 0), 0u) << n;
    EXPECT_NE(r.at(paper + 5).find("docs/method.md"), std::string::npos);
    EXPECT_EQ(paper + 6, static_cast<int>(r.lines.size())) << "the last lines of the report";
}
