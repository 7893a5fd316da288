// The time-unit split file: its bytes for two small fixtures, its reading
// back through the reader, and the refusal of splits the reader could not
// read back.
#include "cohort/time_unit_split.h"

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

using cohort_fixture::Cohort;

namespace {

// The store after InputDataA of `path`, with BaseName beside it.
std::unique_ptr<lifetabl> read_store(const std::string& path) {
    auto s = make_store();
    s->DataFile = path;
    // Cutting four characters drops ".txt", so the split file is named beside the data file.
    s->BaseName = path.substr(0, path.size() - 4);
    // The writer appends this label to the project line, as in "Project A. Ver. 12 Dec 2026".
    s->VersionLabel = "Ver. 12 Dec 2026";
    InputDataA(*s);
    return s;
}

// Writes the split and returns its path; the final box is answered Ok.
std::string split(lifetabl& s, int factor, std::ostringstream& shown) {
    ScriptDialogs dialogs(shown);
    // A single Ok is queued; left_over() being false shows that exactly one box was answered.
    dialogs.answers = {platform::AnswerOk};
    s.TimeUnitFactor = factor;
    s.Title = "Modify the time unit of your data =?";
    WriteOneTimeToXTimeUnit(s, dialogs);
    EXPECT_FALSE(dialogs.left_over());
    // The path is taken from split_data_file_name, so the bytes can be read back from the file the
    // writer chose.
    return split_data_file_name(s, factor);
}

std::string lines(std::initializer_list<const char*> items) {
    std::string out;
    for (const char* l : items) out += std::string(l) + "\r\n";
    return out;
}

}  // namespace

TEST(WriteOneTimeToXTimeUnit, TwoRecordExampleByTwo) {
    TempDir dir;
    const std::string data = dir.file("aphid.txt");
    write_bytes(data, read_bytes(cohort_fixtures::data_path("two_records.txt")));
    auto s = read_store(data);
    std::ostringstream shown;
    const std::string path = split(*s, 2, shown);

    EXPECT_EQ(path, dir.file("aphid_0K_2-time unit PRADAMO data.txt"));
    // With factor 2 each duration doubles, keeping its sign: 2,3,4 becomes 4,6,8 and the death -3
    // becomes -6. Each daily value v becomes two values v/2, so 5,6,4 becomes 2.5,2.5,3,3,2,2.
    // Zero integer parts are dropped (.5), and values that are not negative get a leading space.
    EXPECT_EQ(read_bytes(path), lines({
                                    "\"Project A. Ver. 12 Dec 2026\"",
                                    "\"user\"",
                                    "\"treatment 1\"",
                                    "2",
                                    "3,3",
                                    "F,Egg,Larva,Female",
                                    "M,Egg,Larva,Male",
                                    "N,Egg,Larva,Adult",
                                    "Egg,Larva",
                                    " 1 ,F, 4, 6, 8",
                                    " 0, 0, 0, 0,-1 ",
                                    " 2.5, 2.5, 3, 3, 2, 2,-1 ",
                                    " 1, 1, 1.5, 1.5, .5, .5, 0, 0,-1 ",
                                    " 2 ,N, 4,-6",
                                    " 0, 0, 0, 0,-1 ",
                                    " 1.5, 1.5,-1 ",
                                }));
    // The only box shown takes its title from s.Title and reports the file ready.
    EXPECT_EQ(shown.str(), "box: Modify the time unit of your data =? | Data file ready! | Ok\n");
    // The data file the split was read from is left closed.
    EXPECT_FALSE(s->files.is_open(files::DataFile));
}

// Twenty values to a line, a marker alone after a full line, a block that
// is only its marker, a name holding a comma, and a value below 1.
TEST(WriteOneTimeToXTimeUnit, LineBreaksQuotedNamesAndSmallValues) {
    TempDir dir;
    const std::string data = dir.file("mite.txt");
    write_bytes(data, lines({
                          "Layout cohort",
                          "user",
                          "treatment",
                          "2",
                          "2,3",
                          "F,Egg,\"Larva, early\",Female",
                          "M,Egg,\"Larva, early\",Male",
                          "\"Larva, early\",Female",
                          "1,F,12,10,1",
                          "0,0,0,0,0,0,0,0,0,0,0,0,-1",
                          "1,2,3,4,5,6,7,8,9,10,-1",
                          ".247,-1",
                          "2,M,1,2,3",
                          "3,-1",
                          "-1",
                          "1,2,3,-1",
                      }));
    auto s = read_store(data);
    std::ostringstream shown;
    const std::string path = split(*s, 2, shown);
    // The 12 egg zeros become 24, which fill one line of 20 and spill four onto the next. Ten
    // larval values become exactly 20, so the marker stands alone on its own line. The empty block
    // stays a lone "-1 ", and .247 halves to .1235.
    EXPECT_EQ(read_bytes(path),
              lines({
                  "\"Layout cohort. Ver. 12 Dec 2026\"",
                  "\"user\"",
                  "\"treatment\"",
                  "2",
                  "2,3",
                  "F,Egg,\"Larva, early\",Female",
                  "M,Egg,\"Larva, early\",Male",
                  "\"Larva, early\",Female",
                  " 1 ,F, 24, 20, 2",
                  " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0",
                  " 0, 0, 0, 0,-1 ",
                  " .5, .5, 1, 1, 1.5, 1.5, 2, 2, 2.5, 2.5, 3, 3, 3.5, 3.5, 4, 4, 4.5, 4.5, 5, 5",
                  "-1 ",
                  " .1235, .1235,-1 ",
                  " 2 ,M, 2, 4, 6",
                  " 1.5, 1.5,-1 ",
                  "-1 ",
                  " .5, .5, 1, 1, 1.5, 1.5,-1 ",
              }));
    // Reading the split file back restores the quoted name. Stage 3's consumption is .1235 + .1235
    // = .247 again, while its duration is 1 x 2 = 2.
    auto back = read_store(path);
    EXPECT_EQ(back->StageName(2, 2), "Larva, early");
    EXPECT_EQ(back->SpecialGroup(1), "Larva, early");
    EXPECT_EQ(back->Duration(1, 1), 24);
    EXPECT_DOUBLE_EQ(back->StageConsumption(1, 3), .247);
}

// Read back, every duration is F times the old one and the consumption of
// every stage, individual and age-stage total is unchanged.
TEST(WriteOneTimeToXTimeUnit, ReadsBackWithDurationsTimesFAndTheSameConsumption) {
    // Factors 2, 4 and 5 give shares v/2, v/4 and v/5 of the scaled values, so rounding in the
    // written text would show up against the relative tolerance of 1e-12.
    for (int factor : {2, 4, 5}) {
        cohort_fixture::GeneratorOptions o;
        o.individuals = 40;
        o.stages = 6;
        Cohort c = cohort_fixture::generate_cohort(17, o);
        // Values whose shares have many digits.
        for (auto& ind : c.individuals)
            for (auto& block : ind.values)
                for (double& v : block) v *= 1.0371;
        TempDir dir;
        const std::string data = dir.file("cohort.txt");
        write_bytes(data, cohort_fixture::data_file_text(c));
        auto s = read_store(data);
        std::ostringstream shown;
        const std::string path = split(*s, factor, shown);
        auto back = read_store(path);
        // The checks made when a data file is opened accept it too.
        auto checked = make_store();
        checked->DataFile = path;
        EXPECT_NO_THROW(CheckData2005(*checked));
        EXPECT_NO_THROW(InputDataAforCheckingData(*checked));

        ASSERT_EQ(back->NumIndividuals, s->NumIndividuals);
        // The project text gains the version label, and nothing else about it changes.
        EXPECT_EQ(back->Project, Value(s->Project.text + ". Ver. 12 Dec 2026"));
        EXPECT_EQ(back->SpecialGroup(2), s->SpecialGroup(2));
        // Old ages 0..L become 0..F(L+1)-1: with L = 10 and F = 2 the last index is 21, not 20.
        EXPECT_EQ(back->MaxLifeIndex, factor * (s->MaxLifeIndex + 1) - 1);
        double old_total = 0, new_total = 0;
        for (int i = 1; i <= s->NumIndividuals; ++i) {
            EXPECT_EQ(back->SexCode(i), s->SexCode(i));
            // Life span scales by the factor just as the durations do, so every old day becomes F
            // new days.
            EXPECT_EQ(back->LifeSpan(i), factor * s->LifeSpan(i)) << i;
            for (int j = 1; j <= s->NumStages; ++j) {
                // Exact equality holds for deaths too, since a negative duration is multiplied
                // with its sign kept.
                EXPECT_EQ(back->Duration(i, j), factor * s->Duration(i, j)) << factor << " " << i << "," << j;
                EXPECT_NEAR(back->StageConsumption(i, j), s->StageConsumption(i, j),
                            1e-12 * std::max(1.0, s->StageConsumption(i, j)))
                    << factor << " " << i << "," << j;
                old_total += s->StageConsumption(i, j);
                new_total += back->StageConsumption(i, j);
            }
        }
        EXPECT_NEAR(new_total, old_total, 1e-12 * old_total) << factor;
        // Old day x is new days F x .. F x + F - 1, each with a share v / F.
        for (int x = 0; x <= s->MaxLifeIndex; ++x)
            for (int j = 1; j <= s->NumStages + 1; ++j) {
                double shares = 0;
                for (int k = 0; k < factor; ++k) shares += back->Txj(factor * x + k, j);
                EXPECT_NEAR(shares, s->Txj(x, j), 1e-12 * std::max(1.0, s->Txj(x, j))) << x << "," << j;
            }
    }
}

// split_limit_fault answers before anything is written: an empty optional means the split fits,
// otherwise it holds the message. The limits are 304 daily values in a stage and a life of 604
// time units.
TEST(SplitLimits, RefusesWhatTheReaderCouldNotReadBack) {
    struct Case {
        const char* name;
        std::vector<double> durations;
        int values;  // daily values in the first stage, the others full
        int factor;
        std::string fault;  // "" when the split fits
    };
    const Case cases[] = {
        {"152 values doubled fill a stage", {160, 1}, 152, 2, ""},
        {"153 values doubled are one too many",
         {160, 1},
         153,
         2,
         "Individual no. 2 would have 306 daily values in stage 1 of the new data file; at most 304 can be "
         "read."},
        {"a long stage that ended early", {250, 1}, 10, 2, ""},
        {"a life of 302 doubled", {301, 1}, 0, 2, ""},
        {"a life of 121 times five",
         {120, 1},
         0,
         5,
         "Individual no. 2 would live 605 time units in the new data file; at most 604 can be read."},
    };
    for (const Case& c : cases) {
        Cohort cohort;
        cohort.stages = 2;
        cohort.sex_names = {"F"};
        cohort.stage_names = {{"Egg", "Adult"}};
        cohort.special_first = "Egg";
        cohort.special_last = "Adult";
        // Individual 1 fits for every factor, so any fault is reported for individual 2.
        cohort.individuals = {{"F", {2, 3}, {{0, 0}, {1, 1, 1}}},
                              {"F", c.durations, {std::vector<double>(c.values, 1), {2}}}};
        auto s = make_store();
        cohort_fixture::fill_store(*s, cohort);
        const std::optional<std::string> fault = split_limit_fault(*s, c.factor);
        EXPECT_EQ(fault.value_or(""), c.fault) << c.name;
    }
}
