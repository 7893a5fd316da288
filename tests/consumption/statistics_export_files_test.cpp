// The statistics export files: which files a cohort gets, whom they list,
// and names that stay apart when stage labels coincide.
#include "consumption/statistics_export_files.h"

#include <gtest/gtest.h>

#include "consumption/basic_run_fixture.h"
#include "support/cohort_fixtures.h"

using namespace cohort_fixture;

TEST(StatisticsExportFiles, FileNamePartReplacesPathReservedAndControlCharacters) {
    const struct {
        std::string label, expected;
    } cases[] = {{"Larv", "Larv"},
                 {"L/1", "L_1"},
                 {"L\\1", "L_1"},
                 {"a\tb", "a_b"},
                 {"N\x1f.", "N_."},
                 {"\x7f", "_"},
                 {"é", "é"},
                 {"L:1", "L_1"},
                 {"a*b?c", "a_b_c"},
                 {"\"L\"", "_L_"},
                 {"<L>", "_L_"},
                 {"a|b", "a_b"},
                 {"Egg 1-2 (x)", "Egg 1-2 (x)"},
                 {"N.", "N."},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(file_name_part(c.label), c.expected) << c.label;
}

TEST(StatisticsExportFiles, CohortWithoutMales) {
    // A female and an "N" that died as a larva; sex lines F, M, N.
    BasicRun r(two_record_example());
    const std::string header = "\"Project A\"\r\n\"Ind. no.\",\"Consumption rate of stage Larv (male)\"\r\n";
    EXPECT_EQ(r.file("_Z1_2_2-Larv_Male_consump.txt"), header);
    EXPECT_EQ(r.file("_Z1_2_3-Adult_Male_consump.txt"),
              "\"Project A\"\r\n\"Ind. no.\",\"Mle adult consumption\"\r\n");
    EXPECT_FALSE(r.exists("_Z0_preadult male consumption.txt"));
    EXPECT_FALSE(r.exists("_Lifelong consumption_male.txt"));
    EXPECT_TRUE(r.exists("_Lifelong consumption_female.txt"));
    // Nobody ate as an egg: none of the egg's four files.
    for (const char* egg : {"_Za_Egg_All sexes_consump_survived this stage.txt",
                            "_Zx_Egg_All sexes_consump_reached this stage.txt",
                            "_Z1_1_1-Egg_Female_consump.txt", "_Z1_2_1-Egg_Male_consump.txt"})
        EXPECT_FALSE(r.exists(egg)) << egg;
    // The "N" entered the larval stage but did not complete it.
    EXPECT_EQ(r.file("_Za_Larv_All sexes_consump_survived this stage.txt"),
              "\"Project A\"\r\n\"Ind. no.\",\"Consump. rate of stage Larv (all sexes)\"\r\n1,15\r\n");
    EXPECT_EQ(r.file("_Zx_Larv_All sexes_consump_reached this stage.txt"),
              "\"Project A\"\r\n\"Ind. no.\",\"Consump. rate of stage Larv (all sexes)\"\r\n1,15\r\n2,3\r\n");
    EXPECT_EQ(r.file("_Lifelong consumption_N-type.txt"),
              "\"Project A\"\r\n\"Ind. no\",\"N-type lifelong consumption rate\"\r\n2,3\r\n");
    EXPECT_EQ(r.s->OutFile2, r.s->BaseName + "_Lifelong consumption_N-type.txt");
}

TEST(StatisticsExportFiles, LabelsThatCoincide) {
    // Stages "Larva1" and "Larva2" both read "Larv"; "Pup/a" holds a slash.
    Cohort c;
    c.stages = 5;
    c.sex_names = {"F"};
    c.stage_names = {{"Egg", "Larva1", "Larva2", "Pup/a", "Female"}};
    c.special_first = "Egg";
    c.special_last = "Pup/a";
    c.individuals = {{"F", {1, 1, 1, 1, 1}, {{1}, {2.5}, {3}, {4}, {5}}}};
    BasicRun r(c);
    for (const char* name :
         {"_Za_Larv_2_All sexes_consump_survived this stage.txt",
          "_Za_Larv_3_All sexes_consump_survived this stage.txt",
          "_Zx_Larv_2_All sexes_consump_reached this stage.txt",
          "_Zx_Larv_3_All sexes_consump_reached this stage.txt",
          "_Za_Pup__All sexes_consump_survived this stage.txt", "_Z1_1_2-Larv_Female_consump.txt",
          "_Z1_1_3-Larv_Female_consump.txt", "_Z1_1_4-Pup__Female_consump.txt"})
        EXPECT_TRUE(r.exists(name)) << name;
    EXPECT_FALSE(r.exists("_Za_Larv_All sexes_consump_survived this stage.txt"));
    EXPECT_EQ(r.file("_Za_Larv_3_All sexes_consump_survived this stage.txt"),
              "\"Project A\"\r\n\"Ind. no.\",\"Consump. rate of stage Larv (all sexes)\"\r\n1,3\r\n");
    EXPECT_EQ(r.file("_Za_Pup__All sexes_consump_survived this stage.txt"),
              "\"Project A\"\r\n\"Ind. no.\",\"Consump. rate of stage Pup/ (all sexes)\"\r\n1,4\r\n");
}

TEST(StatisticsExportFiles, OneOfTwoCoincidingLabelsWithoutFiles) {
    // Only the first larval stage eats: its name needs no stage number.
    Cohort c;
    c.stages = 4;
    c.sex_names = {"M"};
    c.stage_names = {{"Egg", "Larva1", "Larva2", "Male"}};
    c.special_first = "Egg";
    c.special_last = "Larva2";
    c.individuals = {{"M", {1, 1, 1, 1}, {{0}, {12.3456789}, {0}, {1}}}};
    BasicRun r(c);
    EXPECT_EQ(
        r.file("_Za_Larv_All sexes_consump_survived this stage.txt"),
        "\"Project A\"\r\n\"Ind. no.\",\"Consump. rate of stage Larv (all sexes)\"\r\n1,12.3456789\r\n");
    EXPECT_FALSE(r.exists("_Za_Larv_2_All sexes_consump_survived this stage.txt"));
}
