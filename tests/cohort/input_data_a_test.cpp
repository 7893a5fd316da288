// The reader on our own fixtures: the two-record example, the same cohort in
// two layouts, the male adult column of T(x,j), an early -1, and a block read
// out of step.
#include "cohort/input_data_a.h"

#include <gtest/gtest.h>

#include "cohort/data_error.h"
#include "cohort_fixtures.h"
#include "store/lifetabl.h"

namespace {

std::unique_ptr<lifetabl> read_file(const std::string& path) {
    auto s = make_store();
    s->DataFile = path;
    InputDataA(*s);
    return s;
}

TEST(InputDataA, ReadsTheTwoRecordExample) {
    auto s = read_file(cohort_fixtures::data_path("two_records.txt"));
    EXPECT_EQ(s->Project, Value("Project A"));
    EXPECT_EQ(s->UserName, "user");
    EXPECT_EQ(s->Treatment, "treatment 1");
    EXPECT_EQ(s->NumIndividuals, 2);
    EXPECT_EQ(s->JackN, 2);
    EXPECT_EQ(s->SexCount, 3);
    EXPECT_EQ(s->NumStages, 3);
    EXPECT_EQ(s->StageName(2, 3), "Male");
    EXPECT_EQ(s->SpecialGroup(2), "Larva");

    const double daily1[] = {0, 0, 5, 6, 4, 2, 3, 1, 0};
    for (int x = 0; x <= 8; ++x) EXPECT_EQ(s->DailyConsumption(1, x), daily1[x]) << "x = " << x;
    EXPECT_EQ(s->DailyConsumption(1, 9), 0);  // left alone
    EXPECT_EQ(s->DailyConsumption(1, 10), -1);
    EXPECT_EQ(s->StageConsumption(1, 1), 0);
    EXPECT_EQ(s->StageConsumption(1, 2), 15);
    EXPECT_EQ(s->StageConsumption(1, 3), 6);
    EXPECT_EQ(s->LifeSpan(1), 9);

    const double daily2[] = {0, 0, 3, 0, 0};
    for (int x = 0; x <= 4; ++x) EXPECT_EQ(s->DailyConsumption(2, x), daily2[x]) << "x = " << x;
    EXPECT_EQ(s->DailyConsumption(2, 6), -1);
    EXPECT_EQ(s->StageConsumption(2, 2), 3);
    EXPECT_EQ(s->Duration(2, 2), -3);
    EXPECT_EQ(s->LifeSpan(2), 5);
    EXPECT_EQ(s->MaxLifeIndex, 8);
    EXPECT_EQ(s->MaxAgeWithData, 9);

    // Fields as read, the marker included.
    EXPECT_EQ(s->ConsumeOriginal(1, 3, 4), 0);
    EXPECT_EQ(s->ConsumeOriginal(1, 3, 5), -1);
    EXPECT_EQ(s->ConsumeOriginal(2, 2, 2), -1);
    // T(x,j): both larvae eat at age index 2.
    EXPECT_EQ(s->Txj(2, 2), 8);
    EXPECT_FALSE(s->files.is_open(files::DataFile));
}

TEST(InputDataA, OnlyRaisesMaxAgeWithData) {
    auto s = make_store();
    s->DataFile = cohort_fixtures::data_path("two_records.txt");
    s->MaxAgeWithData = 50;
    InputDataA(*s);
    EXPECT_EQ(s->MaxAgeWithData, 50);
}

TEST(InputDataA, ProjectThatIsANumberStaysANumber) {
    TempDir dir;
    const std::string path = dir.file("numeric_project.txt");
    std::string bytes = read_bytes(cohort_fixtures::data_path("two_records.txt"));
    bytes.replace(0, bytes.find("\r\n"), " 2026.5 ");
    write_bytes(path, bytes);
    EXPECT_EQ(read_file(path)->Project, Value(2026.5));
}

TEST(InputDataA, ReadsTheSameCohortFromEitherLayout) {
    auto a = read_file(cohort_fixtures::data_path("cohort_small.txt"));
    auto b = read_file(cohort_fixtures::data_path("cohort_small_layout.txt"));
    EXPECT_EQ(a->Project, b->Project);
    EXPECT_EQ(a->UserName, "Sample observer");
    EXPECT_EQ(b->UserName, "Sample observer");
    EXPECT_EQ(a->Treatment, "25 C, 16:8 h light");
    EXPECT_EQ(b->Treatment, a->Treatment);
    EXPECT_EQ(a->NumIndividuals, 6);
    EXPECT_EQ(b->NumIndividuals, 6);
    for (int g = 1; g <= 3; ++g) {
        EXPECT_EQ(a->SexName(g), b->SexName(g));
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(a->StageName(g, j), b->StageName(g, j));
    }
    EXPECT_EQ(a->SpecialGroup(1), b->SpecialGroup(1));
    EXPECT_EQ(a->SpecialGroup(2), b->SpecialGroup(2));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(a->SexCode(i), b->SexCode(i)) << i;
        EXPECT_EQ(a->LifeSpan(i), b->LifeSpan(i)) << i;
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(a->Duration(i, j), b->Duration(i, j)) << i << "," << j;
            EXPECT_EQ(a->StageConsumption(i, j), b->StageConsumption(i, j)) << i << "," << j;
            for (int k = 1; k <= 8; ++k) EXPECT_EQ(a->ConsumeOriginal(i, j, k), b->ConsumeOriginal(i, j, k));
        }
        for (int x = 0; x <= 25; ++x) EXPECT_EQ(a->DailyConsumption(i, x), b->DailyConsumption(i, x));
    }
    for (int x = 0; x <= 25; ++x)
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(a->Txj(x, j), b->Txj(x, j)) << x << "," << j;
    EXPECT_EQ(a->MaxLifeIndex, 15);
    EXPECT_EQ(a->MaxAgeWithData, b->MaxAgeWithData);
}

TEST(InputDataA, MaleAdultsHaveTheirOwnColumnOfTxj) {
    auto s = read_file(cohort_fixtures::data_path("cohort_small.txt"));
    // Male 2 enters the adult stage at age index 9, male 6 at 10; females 1 and 4 at 9 and 10.
    EXPECT_EQ(s->Txj(9, 5), 5);
    EXPECT_EQ(s->Txj(10, 5), 7 + 6);
    EXPECT_EQ(s->Txj(9, 4), 8);
    EXPECT_EQ(s->Txj(10, 4), 10 + 9);
    EXPECT_EQ(s->StageConsumption(2, 4), 22);  // the male's total stays in column m
    EXPECT_EQ(s->StageConsumption(2, 5), 0);
    double males = 0;
    for (int x = 0; x <= 20; ++x) males += s->Txj(x, 5);
    EXPECT_EQ(males, 22 + 15);
}

TEST(InputDataA, AnEarlyMarkerLeavesTheRestOfTheStageAtZero) {
    // Egg stage of 4 days whose first field is -1; the larva then starts at age index 4.
    TempDir dir;
    const std::string path = dir.file("early_marker.txt");
    write_bytes(path,
                "P\r\nu\r\nt\r\n1\r\n1,2\r\nF,Egg,Adult\r\nEgg,Adult\r\n"
                "1,F,4,2\r\n-1\r\n7,8,-1\r\n");
    auto s = read_file(path);
    for (int x = 0; x <= 3; ++x) EXPECT_EQ(s->DailyConsumption(1, x), 0);
    EXPECT_EQ(s->DailyConsumption(1, 4), 7);
    EXPECT_EQ(s->DailyConsumption(1, 5), 8);
    EXPECT_EQ(s->DailyConsumption(1, 7), -1);
    EXPECT_EQ(s->Txj(4, 2), 7);
    EXPECT_EQ(s->MaxAgeWithData, 6);
}

TEST(InputDataA, ABlockOutOfStepIsCaughtAtTheNextRecord) {
    // A number in the place of the egg stage's -1 is one more egg day; the -1
    // after it ends the larval block at once, the rest of the record is read
    // out of step, and the next serial number check names both individuals.
    TempDir dir;
    const std::string path = dir.file("out_of_step.txt");
    std::string bytes = read_bytes(cohort_fixtures::data_path("two_records.txt"));
    bytes.replace(bytes.find("0,0,-1"), 6, "0,0,7,-1");
    write_bytes(path, bytes);
    auto s = make_store();
    s->DataFile = path;
    try {
        InputDataA(*s);
        FAIL() << "no data error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.title(), "Error in data file");
        EXPECT_EQ(e.text(),
                  "Check data of individual no. 1 or 2\nPlease correct your data and rerun this program.");
    }
    EXPECT_EQ(s->DailyConsumption(1, 2), 7);
    EXPECT_EQ(s->StageConsumption(1, 1), 7);
}

// Files that never pass the open-time checks, read by the reader alone: it
// refuses them before they overrun its tables.
TEST(InputDataA, RefusesWhatWouldOverrunItsTables) {
    const std::string header = "P\r\nu\r\nt\r\n1\r\n1,2\r\nF,Egg,Adult\r\nEgg,Adult\r\n";
    auto zeros = [](int n) {
        std::string z;
        for (int k = 0; k < n; ++k) z += "0,";
        return z;
    };
    const struct {
        const char* name;
        std::string records;
        const char* text;
    } cases[] = {
        {"305 values in a stage", "1,F,400,2\r\n" + zeros(304) + "5,-1\r\n1,-1\r\n",
         "Check data of individual no. 1\nMore than 304 predation data in one stage?"},
        // A 604-day life whose egg block is one day out of step: the extra day
        // would put the end marker beyond age index 605.
        {"a day beyond the longest life", "1,F,300,304\r\n" + zeros(300) + "7,-1\r\n-1\r\n",
         "Check data of individual no. 1\nLife span >604?"},
        {"durations beyond the longest life", "1,F,300,305\r\n-1\r\n-1\r\n",
         "Check data of individual no. 1\nLife span >604?"},
    };
    TempDir dir;
    const std::string path = dir.file("overrun.txt");
    for (const auto& c : cases) {
        write_bytes(path, header + c.records);
        auto s = make_store();
        s->DataFile = path;
        try {
            InputDataA(*s);
            ADD_FAILURE() << c.name << ": no data error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.text(), c.text) << c.name;
        }
    }
}

}  // namespace
