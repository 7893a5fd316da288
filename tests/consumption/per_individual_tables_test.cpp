// The four per-individual tables that open the basic output report: stage
// durations (Table 1), P(j) (Table 2), U(j) (Table 3) and daily predation
// (Table 4), on small cohorts that show one layout rule each; and the "-" of
// a statistic the report could not compute, in these tables, the notes
// under them, the l(x) table and Table 14.
#include <gtest/gtest.h>

#include "consumption/basic_run_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"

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

// The first individual dies as an egg; only individual 2 reaches the adult
// stage, after 2 + 3 time units and eating 15 as a juvenile.
Cohort single_survivor() {
    return three_stages({
        {"N", {-2}, {{1}}},
        {"F", {2, 3, 4}, {{0, 0}, {5, 6, 4}, {2, 3, 1, 0}}},
        {"N", {2, -3}, {{0, 0}, {3}}},
    });
}

// Every individual dies before the adult stage.
Cohort no_adults() {
    return three_stages({
        {"N", {2, -1}, {{0, 1}, {2}}},
        {"N", {-3}, {{1, 1, 1}}},
    });
}

// Ten stages: more than eleven columns, so the stage tables print two blocks.
Cohort ten_stages() {
    GeneratorOptions o;
    o.individuals = 6;
    o.stages = 10;
    o.max_stage_duration = 2;
    o.max_adult_duration = 3;
    return generate_cohort(5, o);
}

// The index of the line `n` lines after the first line starting with `prefix`.
int line_after(const BasicRun& r, const std::string& prefix, int n = 0, int from = 0) {
    const int i = r.find(prefix, from);
    EXPECT_GE(i, 0) << prefix;
    return i < 0 ? 0 : i + n;
}

}  // namespace

TEST(StageDurationTable, PreadultColumnOfASingleSurvivorAfterAnEarlyDeath) {
    BasicRun r(single_survivor());
    // m = 3: the Preadult column is the fourth, numbers at 9*4+13 = 49.
    const int table = line_after(r, "Table 1.");
    EXPECT_EQ(word_at(r.at(line_after(r, "Maximum", 0, table)), 50), "5");
    EXPECT_EQ(word_at(r.at(line_after(r, "Minimum", 0, table)), 50), "5") << "the first individual is N";
    for (const char* row : {"S.D.", "S.E."}) {
        const std::string& l = r.at(line_after(r, row, 0, table));
        EXPECT_EQ(at_column(l, 49), ' ') << row;
        EXPECT_EQ(word_at(l, 50), "-") << row << ": a lone dash one column right";
    }
    // A death: the time in the stage and "d"; later stages "-".
    const std::string& first = r.at(line_after(r, "1 ", 0, table));
    EXPECT_EQ(first.substr(18, 6), " 2 d  ");
    EXPECT_EQ(word_at(first, 29), "-");
}

TEST(StageDurationTable, TwoStagesFillPreadultSlotOne) {
    Cohort c;
    c.stages = 2;
    c.sex_names = {"F", "M"};
    c.stage_names = {{"Egg", "Female"}, {"Egg", "Male"}};
    c.special_first = c.special_last = "Egg";
    c.individuals = {
        {"F", {1, 1}, {{0}, {1}}}, {"F", {2, 1}, {{0, 0}, {1}}}, {"M", {2, 2}, {{0, 0}, {1, 1}}}};
    BasicRun r(c);
    const lifetabl& s = *r.s;
    EXPECT_EQ(s.CumN(1), 3);
    EXPECT_DOUBLE_EQ(s.CumMean(1), s.DurMean(1));
    EXPECT_DOUBLE_EQ(s.CumSD(1), s.DurSD(1));
    // Preadult is the third column: numbers at 9*3+13 = 40, three decimals.
    const int table = line_after(r, "Table 1.");
    EXPECT_EQ(word_at(r.at(line_after(r, "S.D.", 0, table)), 41), ".577");
    EXPECT_EQ(word_at(r.at(line_after(r, "S.E.", 0, table)), 41), ".333");
}

TEST(StageDurationTable, TenStagesPrintTwoBlocks) {
    BasicRun r(ten_stages());
    const int first = line_after(r, "Table 1. Stage duration of each individual");
    const int second = line_after(r, "Table 1. (Continued)");
    EXPECT_EQ(r.at(first + 1), "    " + std::string(66, '='));
    EXPECT_EQ(r.at(second + 1), "    " + std::string(70, '='));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(r.at(second - n), " ");
    EXPECT_EQ(r.at(second - 4), "    d - dead.");
    const int max_male = r.find("Max. longevity of male adult");
    EXPECT_GT(max_male, second);
    EXPECT_EQ(r.find("Max. longevity of male adult", max_male + 1), -1);
    // Headings of the first block: Stage1.. at 9p+10; of the second, Stage7
    // at 19, Stage8 at 28, Stage9 at 37, Adult at 44, Preadult at 53,
    // Longevity at 65.
    const std::string& heading = r.at(second + 2);
    EXPECT_EQ(word_at(heading, 19), "Stage7");
    EXPECT_EQ(word_at(heading, 44), "Adult");
    EXPECT_EQ(word_at(heading, 53), "Preadult");
    EXPECT_EQ(word_at(heading, 65), "Longevity");
}

TEST(SurvivedConsumptionTable, OneAdult) {
    BasicRun r(single_survivor());
    const lifetabl& s = *r.s;
    EXPECT_EQ(s.NumSurvivedToAdult, 1);
    EXPECT_DOUBLE_EQ(s.PreadultPj, 15);
    EXPECT_DOUBLE_EQ(s.PreadultConsumption(3), 3);
    EXPECT_DOUBLE_EQ(s.PreadultConsumptionAdults(3), 0);
    EXPECT_DOUBLE_EQ(s.PreadConsNN, 2);
    EXPECT_DOUBLE_EQ(s.PreadConsMeanN, 2);
    EXPECT_DOUBLE_EQ(s.LifetimeConsumptionMin, 1);
    // Preadult values at 10*4+12 = 52; its "-" at 53.
    const int table = line_after(r, "Table 2.");
    for (const char* row : {"Mean", "Maximum", "Minimum"})
        EXPECT_EQ(word_at(r.at(line_after(r, row, 0, table)), 53), "15") << row;
    for (const char* row : {"S.D.", "S.E."}) EXPECT_EQ(word_at(r.at(line_after(r, row, 0, table)), 53), "-");
    // An "N" individual: " -" under Preadult, the dead stage with "d".
    const std::string& third = r.at(line_after(r, "3 ", 0, table));
    EXPECT_EQ(word_at(third, 53), "-");
    EXPECT_EQ(third.substr(29, 4), " 3 d");
}

TEST(SurvivedConsumptionTable, NoAdults) {
    BasicRun r(no_adults());
    const int table = line_after(r, "Table 2.");
    for (const char* row : {"1 ", "2 ", "N "}) {
        const std::string& l = r.at(line_after(r, row, 0, table + 3));
        EXPECT_EQ(at_column(l, 52), ' ') << row;
    }
    EXPECT_EQ(word_at(r.at(line_after(r, "1 ", 0, table + 3)), 53), "-");
    EXPECT_EQ(word_at(r.at(line_after(r, "N ", 0, table + 3)), 53), "0");
    for (const char* row : {"Mean", "Maximum", "Minimum", "S.D.", "S.E."})
        EXPECT_EQ(word_at(r.at(line_after(r, row, 0, table)), 53), "-") << row;
}

TEST(SurvivedConsumptionTable, TenStagesPrintTwoBlocks) {
    BasicRun r(ten_stages());
    const int first = line_after(r, "Table 2. Stage consumption rate P(j)");
    const int second = line_after(r, "Table 2. (Continued)");
    EXPECT_EQ(r.at(first + 1), "    " + std::string(77, '='));
    EXPECT_EQ(r.at(second + 1), "    " + std::string(77, '='));
    EXPECT_EQ(word_at(r.at(second + 2), 21), "Stage7");
    EXPECT_GT(r.find("Max. predation rate of male predator"), second);
}

// The female and male columns follow the sex codes, not the order of the
// sex lines: the cohort listed M, F, N prints the same U(j) and daily-rate
// tables as listed F, M, N.
TEST(EnteredConsumptionTable, SexLinesInAnyOrder) {
    Cohort listed_fm = mixed_fixture();
    Cohort listed_mf = listed_fm;
    std::swap(listed_mf.sex_names[0], listed_mf.sex_names[1]);
    std::swap(listed_mf.stage_names[0], listed_mf.stage_names[1]);
    // The Egg..Pupa labels of line 1 are the same on both lines.
    BasicRun a(listed_fm), b(listed_mf);
    const auto table = [](const BasicRun& r, const std::string& title) {
        const std::size_t start = r.report.find(title);
        return r.report.substr(start, r.report.find('\x08', start) - start);
    };
    for (const char* title : {"Table 3.", "Table 15.", "Table 16."})
        EXPECT_EQ(table(a, title), table(b, title));
    EXPECT_NE(table(a, "Table 14."), table(b, "Table 14.")) << "the basic statistics follow the file's order";
    EXPECT_NE(a.report.find(",Female 4.25 , Male 1.5 \r\n"), std::string::npos);
}

// One female and one individual that died as a larva: the adult columns
// print "-" where their statistic was not computed, a mean, maximum and
// minimum of no individual (Male), an S.D. and S.E. of one (Female, Adult),
// at the place where the stage columns print theirs.
TEST(EnteredConsumptionTable, AdultColumnsOfOneFemaleAndNoMale) {
    BasicRun r(two_record_example());
    const int table = line_after(r, "Table 3.");
    // m = 3: Female values at 10*4+10 = 50, Male at 60, Adult at 70, their
    // first digit or "-" one column right.
    const struct {
        const char* row;
        const char *female, *male, *adult;
    } rows[] = {
        {"N ", "1", "0", "1"},      {"Mean", "6", "-", "6"}, {"Maximum", "6", "-", "6"},
        {"Minimum", "6", "-", "6"}, {"S.D.", "-", "-", "-"}, {"S.E.", "-", "-", "-"},
    };
    for (const auto& row : rows) {
        const std::string& l = r.at(line_after(r, row.row, 0, table + 3));
        EXPECT_EQ(word_at(l, 51), row.female) << row.row;
        EXPECT_EQ(word_at(l, 61), row.male) << row.row;
        EXPECT_EQ(word_at(l, 71), row.adult) << row.row;
        for (int column : {50, 60, 70}) EXPECT_EQ(at_column(l, column), ' ') << row.row << " " << column;
    }
}

TEST(EnteredConsumptionTable, NoMaleSexLine) {
    Cohort c = two_record_example();
    c.sex_names = {"F", "N"};
    c.stage_names = {c.stage_names[0], c.stage_names[2]};
    BasicRun r(c);
    const lifetabl& s = *r.s;
    // Female (index m+1) at 10*(m+1)+10 = 50, Male at 60, Adult at 70.
    const int table = line_after(r, "Table 3.");
    EXPECT_EQ(word_at(r.at(line_after(r, "Mean", 0, table)), 51), "6");
    EXPECT_EQ(word_at(r.at(line_after(r, "N ", 0, table)), 61), "0");
    EXPECT_EQ(word_at(r.at(line_after(r, "Mean", 0, table)), 61), "-");
    EXPECT_EQ(word_at(r.at(line_after(r, "S.D.", 0, table)), 61), "-");
    EXPECT_DOUBLE_EQ(s.SumStageNetConsumption, (15 + 3 + 6) / 2.0);
    EXPECT_EQ(r.at(line_after(r, "Egg", 0, table)), "    Egg 0 ,Larva 9 ,Female 3 ,  0 ");
}

TEST(DailyPredationTable, ShortLivesPrintOneBlock) {
    // Lives of 6 time units: columns 0..5 and the Total column at index 6.
    Cohort c = three_stages(
        {{"F", {2, 2, 2}, {{.3, .3}, {1, 0}, {2, 2}}}, {"M", {2, 2, 2}, {{.3, .3}, {1, 1}, {0, 0}}}});
    BasicRun r(c);
    const int table = line_after(r, "Table 4. Daily predation rate of each individual");
    EXPECT_EQ(r.find("Table 4. (Continued)"), -1);
    EXPECT_EQ(r.at(table + 1), "    " + std::string(9 * 7 + 8, '='));
    EXPECT_EQ(r.at(table + 3), "     no.     0-<1     1-<2     2-<3     3-<4     4-<5     5-<6    Total ");
    // Column x at 9(x+1)+5; the last day of life: "0 d  " one column right.
    const std::string& first = r.at(table + 5);
    EXPECT_EQ(first.substr(58, 4), " 2 d");
    EXPECT_EQ(word_at(r.at(table + 6), 60), "0");
    EXPECT_EQ(r.at(table + 6).substr(58, 6), " 0 d  ");
    // The Sum row adds in double: .6 + .6 + 2 + 1 + 2 + 2 = 8.2, not a
    // total rounded after every column (which would give 9).
    const std::string& sum = r.at(line_after(r, "Sum", 0, table));
    EXPECT_EQ(word_at(sum, 15), ".6");
    EXPECT_EQ(word_at(sum, 69), "8.2");
    EXPECT_DOUBLE_EQ(r.s->AgeConsumptionSumTotal, 8.2);
}

TEST(DailyPredationTable, TotalColumnAloneInTheLastBlock) {
    // A life of exactly 10 time units: ages 0..9 fill the first block.
    Cohort c = three_stages({{"F", {3, 3, 4}, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1, 1}}}});
    BasicRun r(c);
    const int second = line_after(r, "Table 4. (Continued)");
    EXPECT_EQ(r.at(second + 1), "    " + std::string(17, '='));
    EXPECT_EQ(r.at(second + 2), "    Indiv.    Age interval");
    EXPECT_EQ(r.at(second + 3), "     no.     Total ");
    EXPECT_EQ(r.at(second + 5), "     1        10  ");
    EXPECT_EQ(r.at(second - 4),
              "                                                                     Page 5 ");
    EXPECT_EQ(r.at(second - 5), "\x08");
}

TEST(DailyPredationTable, RunsToTheLastDayOfALifeWhoseLastBlockEndedEarly) {
    // The female's adult block ends after one of its three days: she lives
    // 7 time units, her last days unrecorded; the male lives 6.
    Cohort c = three_stages(
        {{"F", {2, 2, 3}, {{.3, .3}, {1, 0}, {2}}}, {"M", {2, 2, 2}, {{.3, .3}, {1, 1}, {0, 0}}}});
    BasicRun r(c);
    const int table = line_after(r, "Table 4. Daily predation rate of each individual");
    EXPECT_EQ(r.at(table + 3),
              "     no.     0-<1     1-<2     2-<3     3-<4     4-<5     5-<6     6-<7    Total ");
    // Her "d" in the last age column, directly left of the Total column.
    EXPECT_EQ(r.at(table + 5).substr(67, 6), " 0 d  ");
    EXPECT_EQ(r.at(table + 6).substr(67, 2), " -");
    // Other users of MaxAgeWithData keep its value: the latest end of a
    // block, the male's.
    EXPECT_EQ(r.s->MaxAgeWithData, 6);
}

namespace {

// One cell of the report: after the first line that starts with `table` (a
// table's title, or a heading inside one), on the first row starting with
// `row`, the word that begins at `column` (the column left of it blank).
struct ReportCell {
    const char* table;
    const char* row;
    int column;
    const char* word;
};

// A note line under a table, whole: its text, then the value or "-" as a
// report-style number.
struct NoteLine {
    const char* text;
    const char* value;
};

struct MissingStatisticsCase {
    const char* name;
    Cohort cohort;
    std::vector<ReportCell> cells;
    std::vector<NoteLine> notes;
};

// m = 3. Table 1: the stages' digits at 9p+10+1 (Egg 20, Larva 29, Adult
// 38), Preadult at 9*4+13+1 = 50, Longevity at 9*5+18+1 = 64. Table 2: the
// stages at 10p+10+1 (Egg 21, Larva 31, Adult 41), Preadult at 10*4+12+1 =
// 53, Total at 10*5+13+1 = 64. Table 3: Egg 21, Larva 31, Preadult at
// 10*3+10+1 = 41, Female 51, Male 61, Adult 71. Table 4: age x at p =
// 9(x+1)+5 and the Total column of a life of L time units at p = 9*(L+1)+5,
// "-" at p, the digits at p+1. Table 14: n at 29, mean 37, S.D. 47, S.E. 61;
// a stage's rows of duration come first, those of consumption after the
// line "Consumption rate of each stage". The single stages: one female, every
// stage of one value; nobody reaching the adult stage, one individual that
// completed the egg stage and none the larval stage it entered; everyone
// dying as an egg, nobody that completed the egg stage or entered the larval
// stage, one individual alive on the second day.
std::vector<MissingStatisticsCase> missing_statistics_cases() {
    const char* all_row = "All stage        All";
    const char* egg_row = "Egg              All";
    const char* larva_row = "Larv             All";
    const char* consumption = "Consumption rate of each stage";
    return {
        {"one female",
         three_stages({{"F", {2, 3, 4}, {{0, 1}, {5, 6, 4}, {2, 3, 1, 0}}}}),
         {
             {"Table 1.", "Mean", 50, "5"},     {"Table 1.", "Maximum", 50, "5"},
             {"Table 1.", "Minimum", 50, "5"},  {"Table 1.", "S.D.", 50, "-"},
             {"Table 1.", "S.E.", 50, "-"},     {"Table 1.", "Mean", 64, "9"},
             {"Table 1.", "Maximum", 64, "9"},  {"Table 1.", "Minimum", 64, "9"},
             {"Table 1.", "S.D.", 64, "-"},     {"Table 1.", "S.E.", 64, "-"},
             {"Table 2.", "Mean", 64, "22"},    {"Table 2.", "Maximum", 64, "22"},
             {"Table 2.", "Minimum", 64, "22"}, {"Table 2.", "S.D.", 64, "-"},
             {"Table 2.", "S.E.", 64, "-"},     {"Table 3.", "Mean", 41, "16"},
             {"Table 3.", "Maximum", 41, "16"}, {"Table 3.", "Minimum", 41, "16"},
             {"Table 3.", "S.D.", 41, "-"},     {"Table 3.", "S.E.", 41, "-"},
             {"Table 4.", "Mean", 96, "22"},    {"Table 4.", "S.D.", 95, "-"},
             {"Table 4.", "S.E.", 95, "-"},     {"Table 14.", all_row, 29, "1"},
             {"Table 14.", all_row, 37, "22"},  {"Table 14.", all_row, 47, "-"},
             {"Table 14.", all_row, 61, "-"},   {"Table 1.", "Mean", 20, "2"},
             {"Table 1.", "S.D.", 20, "-"},     {"Table 1.", "S.E.", 20, "-"},
             {"Table 1.", "S.D.", 38, "-"},     {"Table 2.", "Mean", 21, "1"},
             {"Table 2.", "S.D.", 21, "-"},     {"Table 2.", "S.E.", 21, "-"},
             {"Table 2.", "S.E.", 41, "-"},     {"Table 3.", "Mean", 31, "15"},
             {"Table 3.", "S.D.", 31, "-"},     {"Table 3.", "S.E.", 31, "-"},
             {"Table 4.", "Mean", 15, "0"},     {"Table 4.", "S.D.", 14, "-"},
             {"Table 4.", "S.E.", 14, "-"},     {"Table 14.", egg_row, 29, "1"},
             {"Table 14.", egg_row, 37, "2"},   {"Table 14.", egg_row, 47, "-"},
             {"Table 14.", egg_row, 61, "-"},   {consumption, larva_row, 37, "15"},
             {consumption, larva_row, 47, "-"}, {consumption, larva_row, 61, "-"},
         },
         {
             {"Max. longevity of male adult =", "-"},
             {"Max. longevity of female adult =", "4"},
             {"Max. predation rate of male predator =", "-"},
             {"Min. predation rate of male predator =", "-"},
             {"Max. predation rate of female predator =", "22"},
             {"Min. predation rate of female predator =", "22"},
             {"The mean consumption (predation) rate (C-bar or P-bar) of effective consumer (predator) =",
              "22"},
             {"The mean predation rate of effective predator, i.e., C-bar or P-bar, is", "22"},
         }},
        {"nobody reaches the adult stage",
         no_adults(),
         {
             {"Table 1.", "N ", 50, "0"},       {"Table 1.", "Mean", 50, "-"},
             {"Table 1.", "Maximum", 50, "-"},  {"Table 1.", "Minimum", 50, "-"},
             {"Table 1.", "S.D.", 50, "-"},     {"Table 1.", "S.E.", 50, "-"},
             {"Table 1.", "S.D.", 64, "0"},     {"Table 1.", "S.E.", 64, "0"},
             {"Table 2.", "Mean", 53, "-"},     {"Table 2.", "S.D.", 64, "0"},
             {"Table 3.", "Mean", 41, "3"},     {"Table 3.", "S.D.", 41, "0"},
             {"Table 3.", "S.E.", 41, "0"},     {"Table 3.", "Mean", 51, "-"},
             {"Table 3.", "Mean", 61, "-"},     {"Table 3.", "Mean", 71, "-"},
             {"Table 4.", "Mean", 42, "3"},     {"Table 4.", "S.D.", 42, "0"},
             {"Table 4.", "S.E.", 42, "0"},     {"Table 14.", all_row, 47, "0"},
             {"Table 14.", all_row, 61, "0"},   {"Table 1.", "N ", 20, "1"},
             {"Table 1.", "Mean", 20, "2"},     {"Table 1.", "S.D.", 20, "-"},
             {"Table 1.", "S.E.", 20, "-"},     {"Table 1.", "N ", 29, "0"},
             {"Table 1.", "Mean", 29, "-"},     {"Table 1.", "Maximum", 29, "-"},
             {"Table 1.", "Minimum", 29, "-"},  {"Table 1.", "S.D.", 29, "-"},
             {"Table 2.", "Mean", 21, "1"},     {"Table 2.", "S.D.", 21, "-"},
             {"Table 2.", "Mean", 31, "-"},     {"Table 2.", "Maximum", 31, "-"},
             {"Table 2.", "Minimum", 31, "-"},  {"Table 3.", "S.D.", 21, "1.414"},
             {"Table 3.", "N ", 31, "1"},       {"Table 3.", "Mean", 31, "2"},
             {"Table 3.", "S.D.", 31, "-"},     {"Table 3.", "S.E.", 31, "-"},
             {"Table 14.", egg_row, 29, "1"},   {"Table 14.", egg_row, 47, "-"},
             {"Table 14.", larva_row, 29, "-"}, {"Table 14.", larva_row, 37, "-"},
             {consumption, larva_row, 29, "0"}, {consumption, larva_row, 37, "-"},
         },
         {
             {"Max. longevity of male adult =", "-"},
             {"Max. longevity of female adult =", "-"},
             {"Max. predation rate of male predator =", "-"},
             {"Min. predation rate of male predator =", "-"},
             {"Max. predation rate of female predator =", "-"},
             {"Min. predation rate of female predator =", "-"},
             {"The mean consumption (predation) rate (C-bar or P-bar) of effective consumer (predator) =",
              "3"},
         }},
        {"nobody eats",
         three_stages({{"F", {1, 1, 2}, {{0}, {0}, {0, 0}}}, {"M", {1, 2, 1}, {{0}, {0, 0}, {0}}}}),
         {
             {"Table 2.", "Mean", 64, "0"},
             {"Table 2.", "S.D.", 64, "0"},
             {"Table 2.", "S.E.", 64, "0"},
             {"Table 3.", "S.D.", 41, "0"},
             {"Table 4.", "Mean", 51, "0"},
             {"Table 4.", "S.D.", 51, "0"},
             {"Table 14.", all_row, 37, "0"},
             {"Table 14.", all_row, 47, "0"},
             {"Table 14.", all_row, 61, "0"},
         },
         {
             {"Max. predation rate of male predator =", "0"},
             {"Max. predation rate of female predator =", "0"},
             {"The effective consumer (predator) (Nc or Np) =", "0"},
             {"The mean consumption (predation) rate (C-bar or P-bar) of effective consumer (predator) =",
              "-"},
             {"The total number of effective predator is Np (or Nc): Np =", "0"},
             {"The mean predation rate of effective predator, i.e., C-bar or P-bar, is", "-"},
             {"The answer of Np*(P-bar) is", "0"},
         }},
        {"everyone dies as an egg",
         three_stages({{"N", {-2}, {{1, 1}}}, {"N", {-1}, {{1}}}}),
         {
             {"Table 1.", "N ", 20, "0"},      {"Table 1.", "Mean", 20, "-"},
             {"Table 1.", "Maximum", 20, "-"}, {"Table 1.", "Minimum", 20, "-"},
             {"Table 2.", "Mean", 21, "-"},    {"Table 2.", "Maximum", 21, "-"},
             {"Table 2.", "Minimum", 21, "-"}, {"Table 3.", "Mean", 21, "1.5"},
             {"Table 3.", "S.D.", 21, ".707"}, {"Table 3.", "N ", 31, "0"},
             {"Table 3.", "Mean", 31, "-"},    {"Table 3.", "Maximum", 31, "-"},
             {"Table 3.", "Minimum", 31, "-"}, {"Table 3.", "S.D.", 31, "-"},
             {"Table 3.", "S.E.", 31, "-"},    {"Table 4.", "S.D.", 15, "0"},
             {"Table 4.", "Mean", 24, "1"},    {"Table 4.", "S.D.", 23, "-"},
             {"Table 4.", "S.E.", 23, "-"},    {"Table 14.", egg_row, 29, "-"},
             {"Table 14.", egg_row, 37, "-"},  {consumption, egg_row, 29, "0"},
             {consumption, egg_row, 37, "-"},
         },
         {}},
    };
}

}  // namespace

// A statistic of the report that was not computed prints "-" where its
// number would stand, and one computed prints its number, 0 included: chosen
// cells of the single-stage, age and aggregate columns of Tables 1 to 4, of
// rows of Table 14 and of the notes, on cohorts that leave a stage with one
// value or none.
TEST(BasicReport, StatisticsNotComputedPrintADash) {
    for (const MissingStatisticsCase& c : missing_statistics_cases()) {
        SCOPED_TRACE(c.name);
        BasicRun r(c.cohort);
        for (const ReportCell& cell : c.cells) {
            const std::string& l = r.at(line_after(r, cell.row, 0, line_after(r, cell.table)));
            EXPECT_EQ(word_at(l, cell.column), cell.word)
                << cell.table << " " << cell.row << " " << cell.column;
            EXPECT_EQ(at_column(l, cell.column - 1), ' ')
                << cell.table << " " << cell.row << " " << cell.column;
        }
        // Every line of the note: C-bar stands under Tables 2 and 4.
        for (const NoteLine& note : c.notes) {
            int at = r.find(note.text);
            EXPECT_GE(at, 0) << note.text;
            for (; at >= 0; at = r.find(note.text, at + 1))
                EXPECT_EQ(r.at(at), "    " + std::string(note.text) + " " + note.value + " ");
        }
    }
}
