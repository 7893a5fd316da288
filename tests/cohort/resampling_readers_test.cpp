// The resampling readers against the reader: the bootstrap's cohort as read
// must equal what InputDataA fills, and every leave-one-out read must equal
// the reduced cohort, read pass after pass on the same store so that nothing
// of an earlier pass may stay behind.
#include "cohort/resampling_readers.h"

#include <gtest/gtest.h>

#include "cohort/data_error.h"
#include "cohort/input_data_a.h"
#include "cohort_fixtures.h"
#include "consumption/basic_run_steps.h"
#include "store/lifetabl.h"
#include "support/cohort_builder.h"
#include "support/cohort_generator.h"
#include "support/temp_dir.h"

using cohort_fixture::Cohort;

namespace {

std::unique_ptr<lifetabl> store_for(const std::string& path) {
    auto s = make_store();
    s->DataFile = path;
    return s;
}

// A generated cohort with male adults, early block ends and deaths in every
// pre-adult stage, written as a data file into `dir`.
Cohort generated(std::uint32_t seed, int individuals) {
    cohort_fixture::GeneratorOptions o;
    o.individuals = individuals;
    o.stages = 5;
    return cohort_fixture::generate_cohort(seed, o);
}

std::string write_cohort(const TempDir& dir, const Cohort& c) {
    const std::string path = dir.file("cohort.txt");
    write_bytes(path, cohort_fixture::data_file_text(c));
    return path;
}

std::string two_records_with(const std::string& from, const std::string& to) {
    std::string bytes = read_bytes(cohort_fixtures::data_path("two_records.txt"));
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
}

}  // namespace

TEST(InputDataForBootstrap, TwoRecordExample) {
    auto s = store_for(cohort_fixtures::data_path("two_records.txt"));
    InputDataA(*s);  // the basic run's cohort, which the bootstrap reader clears
    s->Cxj(2, 2) = 4;
    s->NumIndividuals = 7;
    s->JackN = 9;
    InputDataForBootstrap(*s);

    EXPECT_EQ(s->NOriginal, 2);
    EXPECT_EQ(s->BootSampleSize, 2);
    // Individual 1's second stage: its recorded days start at age index 2.
    EXPECT_EQ(s->OrigStayStart(1, 2), 2);
    EXPECT_EQ(s->OrigStayColumn(1, 2), 2);
    EXPECT_EQ(s->OrigDailyConsumption(1, 2), 5);
    EXPECT_EQ(s->OrigTxj(2, 2), 8);
    EXPECT_EQ(s->OrigTotalConsumption, 24);
    EXPECT_EQ(s->OrigMaxAgeWithData, 9);
    EXPECT_EQ(s->OrigSex(2), "N");
    EXPECT_EQ(s->OrigSerialNo(2), 2);
    EXPECT_EQ(s->OrigDuration(2, 2), -3);
    EXPECT_EQ(s->OrigDailyConsumption(1, 10), -1);
    EXPECT_EQ(s->OrigDailyConsumption(2, 6), -1);
    EXPECT_EQ(s->OrigStageConsumption(1, 2), 15);
    // The tables the replicates fill are left cleared; N stays where it was.
    EXPECT_EQ(s->NumIndividuals, 7);
    EXPECT_EQ(s->JackN, 9);
    EXPECT_EQ(s->MaxAgeWithData, 0);
    EXPECT_EQ(s->Cxj(2, 2), 0);
    EXPECT_EQ(s->SexCode(1), "");
    EXPECT_EQ(s->Duration(1, 1), 0);
    for (int x = 0; x <= cap::Age; ++x) {
        EXPECT_EQ(s->DailyConsumption(1, x), 0) << x;
        for (int j = 0; j <= cap::Stage; ++j) ASSERT_EQ(s->Txj(x, j), 0) << x << "," << j;
    }
    EXPECT_FALSE(s->files.is_open(files::DataFile));
}

// The cohort as read is the reader's cohort, male adults in column m + 1;
// a second read gives the same totals, not twice them.
TEST(InputDataForBootstrap, HoldsWhatTheReaderReads) {
    TempDir dir;
    const Cohort c = generated(5, 40);
    const std::string path = write_cohort(dir, c);
    auto reader = store_for(path);
    InputDataA(*reader);
    auto s = store_for(path);
    InputDataForBootstrap(*s);
    InputDataForBootstrap(*s);

    const int n = reader->NumIndividuals;
    const int m = reader->NumStages;
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        EXPECT_EQ(s->OrigSex(i), reader->SexCode(i)) << i;
        for (int j = 1; j <= m; ++j) {
            EXPECT_EQ(s->OrigDuration(i, j), reader->Duration(i, j)) << i << "," << j;
            EXPECT_EQ(s->OrigStageConsumption(i, j), reader->StageConsumption(i, j)) << i << "," << j;
        }
        double from_cells = 0;
        for (int x = 0; x <= cap::Age; ++x)
            ASSERT_EQ(s->OrigDailyConsumption(i, x), reader->DailyConsumption(i, x)) << i << "," << x;
        for (int j = 1; j <= m; ++j) {
            const int first = s->OrigStayStart(i, j), days = s->OrigStayDays(i, j);
            for (int x = first; x < first + days; ++x) from_cells += s->OrigDailyConsumption(i, x);
        }
        EXPECT_DOUBLE_EQ(from_cells, cohort_fixture::lifetime_consumption(c.individuals[i - 1])) << i;
        total += from_cells;
    }
    for (int x = 0; x <= cap::Age; ++x)
        for (int j = 0; j <= cap::Stage; ++j) ASSERT_EQ(s->OrigTxj(x, j), reader->Txj(x, j)) << x << "," << j;
    EXPECT_DOUBLE_EQ(s->OrigTotalConsumption, total);
    EXPECT_EQ(s->OrigMaxAgeWithData, reader->MaxAgeWithData);
}

TEST(InputDataForJackknife, TwoRecordExampleWithoutTheFirst) {
    auto s = store_for(cohort_fixtures::data_path("two_records.txt"));
    InputDataA(*s);
    s->JackIndex = 1;
    platform::FormState form1;
    InputDataForJackknife(*s, form1);

    EXPECT_EQ(s->NumIndividuals, 1);
    EXPECT_EQ(s->JackN, 2);
    EXPECT_EQ(s->SexCode(1), "N");
    EXPECT_EQ(s->SerialNo(1), 2);  // as read
    EXPECT_EQ(s->Duration(1, 1), 2);
    EXPECT_EQ(s->Duration(1, 2), -3);
    EXPECT_EQ(s->StageConsumption(1, 2), 3);
    EXPECT_EQ(s->MaxAgeWithData, 3);
    EXPECT_EQ(s->LifeSpan(1), 5);
    // Nothing of individual 1, the slot's earlier occupant, stays behind.
    EXPECT_EQ(s->Duration(1, 3), 0);
    EXPECT_EQ(s->StageConsumption(1, 3), 0);
    const double daily[] = {0, 0, 3, 0, 0, 0, -1, 0, 0, 0, 0};
    for (int x = 0; x <= 10; ++x) EXPECT_EQ(s->DailyConsumption(1, x), daily[x]) << x;
    EXPECT_EQ(s->LoopI, 3);  // the loop counter after the last record
    EXPECT_TRUE(form1.printed.empty());
}

// Every individual left out in turn, on one store: slots 1..N-1 hold the
// reduced cohort exactly as the reader would leave it.
TEST(InputDataForJackknife, EachPassHoldsTheReducedCohort) {
    TempDir dir;
    const Cohort c = generated(8, 14);
    const std::string path = write_cohort(dir, c);
    auto s = store_for(path);
    InputDataA(*s);
    const double full_max_life_index = s->MaxLifeIndex;
    platform::FormState form1;
    const int n = static_cast<int>(c.individuals.size());
    for (int left_out : {n, 1, 7, 2, n - 1, 3}) {
        s->JackIndex = left_out;
        InputDataForJackknife(*s, form1);
        auto expected = make_store();
        cohort_fixture::fill_records(*expected, cohort_fixture::without(c, left_out));
        EXPECT_EQ(s->NumIndividuals, n - 1);
        EXPECT_EQ(s->JackN, n);
        EXPECT_EQ(s->MaxAgeWithData, expected->MaxAgeWithData) << left_out;
        EXPECT_EQ(s->MaxLifeIndex, full_max_life_index);
        for (int slot = 1; slot < n; ++slot) {
            EXPECT_EQ(s->SerialNo(slot), slot < left_out ? slot : slot + 1) << left_out << " " << slot;
            EXPECT_EQ(s->SexCode(slot), expected->SexCode(slot)) << left_out << " " << slot;
            EXPECT_EQ(s->LifeSpan(slot), expected->LifeSpan(slot)) << left_out << " " << slot;
            for (int j = 0; j <= cap::Stage; ++j) {
                EXPECT_EQ(s->Duration(slot, j), expected->Duration(slot, j)) << left_out << " " << slot;
                EXPECT_EQ(s->StageConsumption(slot, j), expected->StageConsumption(slot, j))
                    << left_out << " " << slot;
            }
            for (int x = 0; x <= cap::Age; ++x)
                ASSERT_EQ(s->DailyConsumption(slot, x), expected->DailyConsumption(slot, x))
                    << left_out << " " << slot << " " << x;
        }
        for (int x = 0; x <= cap::Age; ++x)
            for (int j = 0; j <= cap::Stage; ++j)
                ASSERT_EQ(s->Txj(x, j), expected->Txj(x, j)) << left_out << " " << x << "," << j;
    }
}

TEST(InputDataForJackknife, TheLastLeftOutStaysInItsSlotOutsideTheCohort) {
    auto s = store_for(cohort_fixtures::data_path("two_records.txt"));
    s->JackIndex = 2;
    platform::FormState form1;
    InputDataForJackknife(*s, form1);
    EXPECT_EQ(s->NumIndividuals, 1);
    EXPECT_EQ(s->SexCode(1), "F");
    EXPECT_EQ(s->StageConsumption(1, 2), 15);
    EXPECT_EQ(s->SexCode(2), "N");  // read, not kept in the cohort
    EXPECT_EQ(s->Duration(2, 2), -3);
    EXPECT_EQ(s->StageConsumption(2, 2), 0);
    EXPECT_EQ(s->Txj(2, 2), 5);  // individual 1 alone
}

TEST(InputDataForJackknife, RefusesAnIndividualOutsideTheCohort) {
    for (int left_out : {0, 3, -1}) {
        auto s = store_for(cohort_fixtures::data_path("two_records.txt"));
        s->JackIndex = left_out;
        platform::FormState form1;
        EXPECT_THROW(InputDataForJackknife(*s, form1), std::out_of_range) << left_out;
        EXPECT_FALSE(s->files.is_open(files::DataFile));
    }
}

// The jackknife's own message names record i and the next; only a record
// read before the left-out one prints the sentence onto the main window.
TEST(InputDataForJackknife, RecordsOutOfStep) {
    struct Case {
        const char* name;
        std::string bytes;
        int left_out;
        std::string text;
        bool printed;
    };
    const std::string lead = "Error in data file, please correct it! Individual no.";
    const Case cases[] = {
        {"sex code X, read before the left-out record", two_records_with("2,N,2,-3", "2,X,2,-3"), 3,
         lead + "2or3.", true},
        {"sex code X in the left-out record", two_records_with("2,N,2,-3", "2,X,2,-3"), 2, lead + "2or3.",
         false},
        {"sex code f after the left-out record", two_records_with("2,N,2,-3", "2,f,2,-3"), 1, lead + "2or3.",
         false},
        {"an N record reaching the adult stage", two_records_with("1,F,2,3,4", "1,N,2,3,4"), 2,
         lead + "1or2.", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string bytes = c.bytes;
        if (c.left_out == 3) bytes.replace(bytes.find("\r\n2\r\n"), 5, "\r\n3\r\n");
        write_bytes(dir.file("data.txt"), bytes);
        auto s = store_for(dir.file("data.txt"));
        s->JackIndex = c.left_out;
        platform::FormState form1;
        try {
            InputDataForJackknife(*s, form1);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.title(), "Error in data file!") << c.name;
            EXPECT_EQ(e.text(), c.text) << c.name;
        }
        EXPECT_EQ(form1.printed.size(), c.printed ? 1u : 0u) << c.name;
        if (c.printed) {
            EXPECT_EQ(form1.printed[0].text, "Error in data file, please correct it!") << c.name;
        }
    }
}

TEST(ResamplingReaders, AcceptADurationOfZero) {
    TempDir dir;
    // Individual 1 never spends a day as a larva: its larval block is the -1 alone.
    write_bytes(dir.file("data.txt"),
                two_records_with("1,F,2,3,4\r\n0,0,-1\r\n5,6,4,-1", "1,F,2,0,4\r\n0,0,-1\r\n-1"));
    auto s = store_for(dir.file("data.txt"));
    InputDataForBootstrap(*s);
    EXPECT_EQ(s->OrigDuration(1, 2), 0);
    EXPECT_EQ(s->OrigStageConsumption(1, 3), 6);
    EXPECT_EQ(s->OrigDailyConsumption(1, 2), 2);  // the adult's first day follows the egg stage
    s->JackIndex = 2;
    platform::FormState form1;
    InputDataForJackknife(*s, form1);
    EXPECT_EQ(s->Duration(1, 2), 0);
    EXPECT_EQ(s->StageConsumption(1, 3), 6);
}

TEST(InputDataForBootstrap, SerialNumberOutOfStep) {
    TempDir dir;
    write_bytes(dir.file("data.txt"), two_records_with("2,N,2,-3", "3,N,2,-3"));
    auto s = store_for(dir.file("data.txt"));
    try {
        InputDataForBootstrap(*s);
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.title(), "Error in data file");
        EXPECT_EQ(e.text(),
                  "Check data of individual no. 1 or 2\nPlease correct your data and rerun this program.");
    }
}

// The record readers read exactly record LoopI and leave the counter as it
// was; with the flow record wanted each writes its trace line.
TEST(InputOmitJack, ReadOneRecordAndLeaveLoopIAlone) {
    TempDir dir;
    auto s = store_for(cohort_fixtures::data_path("two_records.txt"));
    s->files.open_output(files::Flow, dir.file("flow.txt"), OutputMode::InPlace);
    s->FlowRecord = "Yes";
    DataFileFields f(s->files.open_input(files::DataFile, s->DataFile));
    ReadDataFileHeader(*s, f);
    platform::FormState form1;
    s->LoopI = 1;
    InputOmitJack1(*s, form1);
    EXPECT_EQ(s->LoopI, 1);
    EXPECT_EQ(s->StageConsumption(1, 2), 15);
    s->LoopI = 2;
    InputOmitJack3(*s);
    EXPECT_EQ(s->LoopI, 2);
    EXPECT_EQ(s->SexCode(1), "N");  // record 2 in slot 1
    EXPECT_NO_THROW(f.expect_end(2));
    s->files.close_all();
    EXPECT_EQ(read_bytes(dir.file("flow.txt")), "In Sub InputOmitJack1\r\nIn Sub InputOmitJack3\r\n");
}

// A data file changed after the Basic Run read it is refused by both
// resampling readers, whichever individual the jackknife
// leaves out; a file that holds the same cohort written otherwise is read.
TEST(ResamplingReaders, RefuseADataFileThatNoLongerHoldsTheCohortAnalysed) {
    const std::string changed = "The data file has changed since the Basic Run: ";
    const std::string again = "\nPlease start the program again to analyse the data file as it is now.";
    const struct {
        const char* name;
        std::string bytes;
        std::string text;  // "" when read
    } cases[] = {
        {"a value", two_records_with("5,6,4,-1", "5,6,3,-1"),
         changed + "individual no. 1 differs from the one analysed." + again},
        {"an early end marker", two_records_with("5,6,4,-1", "5,6,-1"),
         changed + "individual no. 1 differs from the one analysed." + again},
        {"a death one day earlier",
         two_records_with("2,N,2,-3\r\n0,0,-1\r\n3,-1", "2,N,2,-2\r\n0,0,-1\r\n3,-1"),
         changed + "individual no. 2 differs from the one analysed." + again},
        {"a sex code", two_records_with("1,F,2,3,4", "1,M,2,3,4"),
         changed + "individual no. 1 differs from the one analysed." + again},
        {"one individual more",
         two_records_with("treatment 1\r\n2", "treatment 1\r\n3") + "3,N,2,-1\r\n0,0,-1\r\n-1\r\n",
         changed + "it now holds 3 individuals, the cohort analysed 2." + again},
        {"a stage name", two_records_with("M,Egg,Larva,Male", "M,Egg,Larva,Males"),
         changed + "its stages, sex lines or special stage group differ from those of the cohort analysed." +
             again},
        {"the special group", two_records_with("\r\nEgg,Larva\r\n", "\r\nLarva,Larva\r\n"),
         changed + "its stages, sex lines or special stage group differ from those of the cohort analysed." +
             again},
        {"the same cohort written otherwise",
         two_records_with("5,6,4,-1\r\n2,3,1,0,-1", " 5.0 , 6 ,4 , -1 \r\n\"2\",3,1\r\n0,-1"), ""},
        {"another project name", two_records_with("Project A", "Project B"), ""},
    };
    for (const auto& c : cases) {
        for (int left_out : {0, 1, 2}) {  // 0: the bootstrap
            TempDir dir;
            auto s = store_for(dir.file("data.txt"));
            write_bytes(s->DataFile, read_bytes(cohort_fixtures::data_path("two_records.txt")));
            InputData(*s);  // the Basic Run's read
            write_bytes(s->DataFile, c.bytes);
            platform::FormState form1;
            std::string text;
            try {
                if (left_out == 0) {
                    InputDataForBootstrap(*s);
                } else {
                    s->JackIndex = left_out;
                    InputDataForJackknife(*s, form1);
                }
            } catch (const DataError& e) {
                EXPECT_EQ(e.title(), "Error in data file") << c.name;
                text = e.text();
            }
            EXPECT_EQ(text, c.text) << c.name << ", left out " << left_out;
            EXPECT_TRUE(form1.printed.empty()) << c.name;
        }
    }
}
