// The grouped data file: its bytes for a fixture of F, M and N records dying
// before, inside and after the group, its reading back through the reader,
// the refusal of files the reader could not read, and the name rules.
#include "cohort/stage_grouping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "cohort/check_data.h"
#include "cohort/input_data_a.h"
#include "cohort_fixtures.h"
#include "script/script_runner.h"
#include "store/lifetabl.h"
#include "support/cohort_builder.h"
#include "support/cohort_generator.h"
#include "support/temp_dir.h"

namespace {

std::unique_ptr<lifetabl> read_store(const std::string& path) {
    auto s = make_store();
    s->DataFile = path;
    s->BaseName = path.substr(0, path.size() - 4);
    s->VersionLabel = "Ver. 12 Dec 2026";
    InputDataA(*s);
    return s;
}

// Groups stages a..b under `name`; returns the boxes shown.
std::string group(lifetabl& s, int a, int b, const std::string& name) {
    std::ostringstream shown;
    ScriptDialogs dialogs(shown);
    dialogs.answers = {platform::AnswerOk};
    s.GroupStartStage = a;
    s.GroupEndStage = b;
    s.GroupName = name;
    name_grouped_stages(s);
    GroupingStages(s, dialogs);
    EXPECT_FALSE(dialogs.left_over());
    return shown.str();
}

std::string lines(std::initializer_list<const char*> items) {
    std::string out;
    for (const char* l : items) out += std::string(l) + "\r\n";
    return out;
}

// Reads the grouped file of `s` back and compares it with the cohort it came
// from: grouped durations, stage consumption summed over the group, the same
// daily series and life spans, T(x,j) by grouped column.
void expect_reads_back(const lifetabl& s) {
    auto checked = make_store();
    checked->DataFile = s.GroupedDataFileName;
    EXPECT_NO_THROW(CheckData2005(*checked));
    EXPECT_NO_THROW(InputDataAforCheckingData(*checked));
    auto back = read_store(s.GroupedDataFileName);
    const int a = s.GroupStartStage, b = s.GroupEndStage, m = s.NumStages, g = m - (b - a);
    ASSERT_EQ(back->NumStages, g);
    ASSERT_EQ(back->NumIndividuals, s.NumIndividuals);
    auto grouped = [&](int j) { return j < a ? j : j <= b ? a : j - (b - a); };
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        const std::string at = "individual " + std::to_string(i) + " a=" + std::to_string(a);
        EXPECT_EQ(back->SexCode(i), s.SexCode(i)) << at;
        EXPECT_EQ(back->LifeSpan(i), s.LifeSpan(i)) << at;
        std::vector<double> duration(cap::Stage + 1, 0), consumption(cap::Stage + 1, 0);
        bool died_in_group = false;
        for (int j = 1; j <= m; ++j) {
            const double d = s.Duration(i, j);
            if (d == 0) break;
            duration[grouped(j)] += std::fabs(d);
            if (d < 0) died_in_group = j >= a && j <= b;
            if (d < 0 && !died_in_group) duration[grouped(j)] = d;
            consumption[grouped(j)] += s.StageConsumption(i, j);
            if (d < 0) break;
        }
        if (died_in_group) duration[a] = -duration[a];
        for (int j = 1; j <= g; ++j) {
            EXPECT_EQ(back->Duration(i, j), duration[j]) << at << " stage " << j;
            EXPECT_NEAR(back->StageConsumption(i, j), consumption[j], 1e-12) << at << " stage " << j;
        }
        for (int x = 0; x <= s.LifeSpan(i) + 1; ++x)
            EXPECT_EQ(back->DailyConsumption(i, x), s.DailyConsumption(i, x)) << at << " x " << x;
    }
    // Male adults keep their own column after the adult stage.
    auto column = [&](int k) { return k <= m ? grouped(k) : g + 1; };
    for (int x = 0; x <= s.MaxLifeIndex; ++x)
        for (int j = 1; j <= g + 1; ++j) {
            double sum = 0;
            for (int k = 1; k <= m + 1; ++k)
                if (column(k) == j) sum += s.Txj(x, k);
            EXPECT_NEAR(back->Txj(x, j), sum, 1e-9) << x << "," << j;
        }
}

}  // namespace

TEST(GroupingStages, FixtureBytes) {
    TempDir dir;
    const std::string data = dir.file("fixture.txt");
    write_bytes(data, read_bytes(cohort_fixtures::data_path("grouping_fixture.txt")));
    auto s = read_store(data);
    EXPECT_EQ(group(*s, 2, 3, "Larva"), "box: Task completed | Completed and congratulation! | Ok\n");
    EXPECT_EQ(s->GroupedDataFileName, dir.file("fixture_0_Grouped stage_Pradamo data.txt"));
    EXPECT_EQ(s->GroupedStageCount, 4);
    EXPECT_EQ(read_bytes(s->GroupedDataFileName),
              lines({
                  "\"Grouping fixture. Ver. 12 Dec 2026\"",
                  "\"user\"",
                  "\"treatment\"",
                  "8",
                  "3,4",
                  "F,Egg,Larva,Pupa,Female",
                  "M,Egg,Larva,Pupa,Male",
                  "N,Egg,Larva,Pupa,Adult",
                  "Larva,Pupa",
                  // A female: ten fields to a line, markers counted.
                  " 1 ,F, 2 , 7 , 5 , 20 ",
                  " 0 , 0 ,-1, 5 , 6 , 4 , 2 , 3 , 1 , 0 ",
                  "-1, 1 , 1 , 1 , 1 , 1 ,-1, 7 , 0 , 0 ",
                  " 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 ",
                  " 0 , 0 , 0 , 0 , 0 , 0 , 0 ,-1",
                  // Died inside the group, in its last stage.
                  " 2 ,N, 2 ,-5 ",
                  " 0 , 0 ,-1 , 5 , 6 , 4 , 2 , 3 ,-1 ",
                  // Died before the group.
                  " 3 ,N,-2 ",
                  " 1 , 2 ,-1 ",
                  // Died after the group, its last block ended early.
                  " 4 ,N, 2 , 7 ,-3 ",
                  " 0 , 0 ,-1 , 5 , 6 , 4 , 2 , 3 , 1 , 0 ,-1 , 1 , 0 , 0 ,-1 ",
                  // A male whose first larval block ended early.
                  " 5 ,M, 2 , 7 , 1 , 2 ",
                  " 0 , 0 ,-1, 5 , 0 , 0 , 2 , 3 , 1 , 0 ",
                  "-1, 0 ,-1, 3 , 4 ,-1",
                  // The group's last day unrecorded: the marker takes its place.
                  " 6 ,F, 2 , 7 , 1 , 1 ",
                  " 0 , 0 ,-1, 5 , 6 , 4 , 2 , 3 , 1 ,-1",
                  " 2 ,-1, 1 ,-1",
                  // Died inside the group, in its first stage.
                  " 7 ,N, 2 ,-2 ",
                  " 0 , 0 ,-1 , 5 , 0 ,-1 ",
                  // Died in the group's last stage, its last day unrecorded:
                  // the writer adds the zero before the marker.
                  " 8 ,N, 2 ,-5 ",
                  " 0 , 0 ,-1 , 5 , 6 , 4 , 4 , 0 -1 ",
              }));
    expect_reads_back(*s);
}

// The special pair of the grouped file is the data file's special group
// mapped through the grouping; names holding a comma are quoted.
TEST(GroupingStages, SpecialPairAndQuotedNames) {
    struct Case {
        int a, b;
        std::string special_line;
    };
    TempDir dir;
    const std::string data = dir.file("fixture.txt");
    std::string bytes = read_bytes(cohort_fixtures::data_path("grouping_fixture.txt"));
    bytes.replace(bytes.find("Larva2,Pupa\r\n1,F"), 11, "Egg,\"Pupa, late\"");
    for (const char* from : {",Pupa,Female", ",Pupa,Male", ",Pupa,Adult"})
        bytes.replace(bytes.find(from), 5, ",\"Pupa, late\"");
    write_bytes(data, bytes);
    for (const Case& c : {Case{2, 3, "Egg,\"Pupa, late\""}, Case{1, 4, "All young,All young"},
                          Case{1, 2, "All young,\"Pupa, late\""}}) {
        auto s = read_store(data);
        group(*s, c.a, c.b, "All young");
        const auto file = cohort_fixtures::crlf_lines(read_bytes(s->GroupedDataFileName));
        EXPECT_EQ(file[8], c.special_line) << c.a << ".." << c.b;
        expect_reads_back(*s);
    }
}

TEST(GroupingStages, GeneratedCohortsReadBack) {
    cohort_fixture::GeneratorOptions o;
    o.individuals = 60;
    o.stages = 6;
    o.death_share = 0.5;
    const cohort_fixture::Cohort c = cohort_fixture::generate_cohort(23, o);
    TempDir dir;
    const std::string data = dir.file("cohort.txt");
    write_bytes(data, cohort_fixture::data_file_text(c));
    for (auto [a, b] : {std::pair{1, 2}, std::pair{2, 4}, std::pair{1, 5}, std::pair{4, 5}}) {
        auto s = read_store(data);
        group(*s, a, b, "Grouped");
        expect_reads_back(*s);
    }
}

// A grouped block the reader could not read (more than 304 values) gives a
// message and no file.
TEST(GroupingStages, RefusesBlocksBeyondTheReadersLimit) {
    struct Case {
        const char* name;
        std::string records;
        int a, b;
        bool refused;
    };
    auto values = [](int count) {
        std::string out;
        for (int k = 0; k < count; ++k) out += "1,";
        return out + "-1\r\n";
    };
    const Case cases[] = {
        {"two full stages of 152", "1,F,152,152,1,1\r\n" + values(152) + values(152) + "0,-1\r\n0,-1\r\n", 1,
         2, false},
        {"two full stages of 152 and 153",
         "1,F,152,153,1,1\r\n" + values(152) + values(153) + "0,-1\r\n0,-1\r\n", 1, 2, true},
        {"long stages that ended early", "1,F,200,200,1,1\r\n" + values(3) + values(3) + "0,-1\r\n0,-1\r\n",
         1, 2, true},
        {"a long early-ended stage outside the group",
         "1,F,2,2,310,1\r\n" + values(2) + values(2) + values(3) + "0,-1\r\n", 1, 2, true},
        {"an N that died inside a long group", "1,N,200,-150\r\n" + values(200) + values(100), 1, 2, true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string data = dir.file("long.txt");
        write_bytes(data, "Long\r\nuser\r\ntreatment\r\n1\r\n1,4\r\nF,Egg,Larva,Pupa,Female\r\nEgg,Pupa\r\n" +
                              c.records);
        auto s = read_store(data);
        const std::string shown = group(*s, c.a, c.b, "Young");
        EXPECT_EQ(std::filesystem::exists(s->GroupedDataFileName), !c.refused) << c.name;
        if (c.refused)
            EXPECT_EQ(
                shown.rfind("box: Grouping stage | Individual no. 1 would have more than 304 daily values in "
                            "the stage \"",
                            0),
                0u)
                << c.name << ": " << shown;
        else
            expect_reads_back(*s);
    }
}

TEST(GroupName, RefusesEmptyQuotedCommaAndOutsideNames) {
    auto s = read_store(cohort_fixtures::data_path("grouping_fixture.txt"));
    s->GroupStartStage = 2;
    s->GroupEndStage = 3;
    const std::string outside = "is the name of a stage outside the group.";
    const std::pair<const char*, std::string> cases[] = {
        {"Larva", ""},
        {"Larva1", ""},  // a stage inside the group
        {"egg", ""},     // names are compared exactly
        {"", "Please give the grouped stage a name."},
        {"Larva, early", "The name of the grouped stage cannot hold a comma or a double quote."},
        {"\"Larva\"", "The name of the grouped stage cannot hold a comma or a double quote."},
        {"Egg", "\"Egg\" " + outside + " Please give the grouped stage a different name."},
        {"Male", "\"Male\" " + outside + " Please give the grouped stage a different name."},
        {"Adult", "\"Adult\" " + outside + " Please give the grouped stage a different name."},
    };
    for (const auto& [name, fault] : cases) EXPECT_EQ(group_name_fault(*s, name).value_or(""), fault) << name;
}
