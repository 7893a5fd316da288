// The statistics export files: which files a cohort gets, whom they list,
// and names that stay apart when stage labels coincide, also where a file
// system does not tell letter case apart.
#include "consumption/statistics_export_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "consumption/basic_run_fixture.h"
#include "consumption/basic_run_steps.h"
#include "support/cohort_fixtures.h"
#include "support/label_pairs.h"
#include "textout/file_naming.h"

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

TEST(StatisticsExportFiles, LabelsThatDifferOnlyInLetterCase) {
    // One female that eats in every stage, so every stage gets its files;
    // stages 2 to 4 are labelled as the case says.
    struct Case {
        std::string what;
        std::vector<std::string> labels;  // stages 2, 3, 4
        std::vector<std::string> parts;   // their label parts in the _Za_ and _Zx_ names
    };
    std::vector<Case> cases = {
        {"case only", {"Larva1", "larva2", "Pupa"}, {"Larv_2", "larv_3", "Pupa"}},
        {"another letter", {"Larva", "Lerva", "Pupa"}, {"Larv", "Lerv", "Pupa"}},
        {"case beyond ASCII", {"\u00d6lka1", "\u00f6lka2", "Pupa"}, {"\u00d6lk_2", "\u00f6lk_3", "Pupa"}},
        // Stage 2's numbered name is stage 4's own but for case: stage 4 is
        // numbered too.
        {"a label like a numbered one", {"Lv", "lv", "lv_2"}, {"Lv_2", "lv_3", "lv_2_4"}},
    };
    // Pairs of one key are numbered, others keep their bytes; the names cut
    // labels to four bytes, so pairs of longer labels are left to the key's
    // own test.
    for (const LabelPair& p : label_pairs())
        if (p.a.size() <= 4 && p.b.size() <= 4)
            cases.push_back({p.what,
                             {p.a, p.b, "Pupa"},
                             {p.one_key ? p.a + "_2" : p.a, p.one_key ? p.b + "_3" : p.b, "Pupa"}});
    for (const auto& c : cases) {
        Cohort cohort;
        cohort.stages = 5;
        cohort.sex_names = {"F"};
        cohort.stage_names = {{"Egg", c.labels[0], c.labels[1], c.labels[2], "Female"}};
        cohort.special_first = "Egg";
        cohort.special_last = c.labels[2];
        cohort.individuals = {{"F", {1, 1, 1, 1, 1}, {{1}, {2}, {3}, {4}, {5}}}};
        BasicRun r(cohort);
        for (std::size_t n = 0; n < 3; ++n) {
            const std::string k = std::to_string(n + 2);
            const std::string& part = c.parts[n];
            EXPECT_EQ(r.file("_Za_" + part + "_All sexes_consump_survived this stage.txt"),
                      "\"Project A\"\r\n\"Ind. no.\",\"Consump. rate of stage " +
                          std::string(whole_characters_within(c.labels[n], 4)) + " (all sexes)\"\r\n1," + k +
                          "\r\n")
                << c.what << ": " << part;
            EXPECT_TRUE(r.exists("_Zx_" + part + "_All sexes_consump_reached this stage.txt")) << c.what;
        }
        // No two files share a name where letter case is not told apart, and
        // each is among the names the Basic Run checks before it writes.
        const std::vector<std::string> tails = basic_run_file_tails(*r.s);
        const std::set<std::string> checked(tails.begin(), tails.end());
        std::map<std::string, std::string> keys;
        const std::string data = std::filesystem::path(r.s->DataFile).filename().string();
        const std::string base = std::filesystem::path(r.s->BaseName).filename().string();
        for (const auto& e : std::filesystem::directory_iterator(r.dir.path())) {
            const std::string name = e.path().filename().string();
            if (name == data) continue;
            const auto [at, fresh] = keys.emplace(file_name_key(name), name);
            EXPECT_TRUE(fresh) << c.what << ": " << name << " beside " << at->second;
            EXPECT_TRUE(checked.count(name.substr(base.size()))) << c.what << ": " << name;
        }
    }
}
