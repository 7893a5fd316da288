// The bootstrap's stage result files (families U, X1, X, Y, V and W) from a
// store filled by hand: byte for byte, names made of odd stage names and sex
// codes, and the row layout that no command writes.
#include "resampling/bootstrap_stage_files.h"

#include <gtest/gtest.h>

#include <string>

#include "resampling/bootstrap_files_store.h"
#include "resampling/bootstrap_result_files.h"

namespace {

// The header of a stage file: its own wording of the two announcements, n of
// the statistic on line 3.
std::string stage_header(const std::string& title, int n, const std::string& estimate, int replicates = 3) {
    return crlf_lines({title, "\"Next line is Bootstrap sample size (n)\"", std::to_string(n),
                       "\"Next line is effective bootstrap number (B)\"", std::to_string(replicates),
                       estimate});
}

struct StageFiles : ::testing::Test, BootstrapFilesStore {};

TEST_F(StageFiles, StageStatisticFamiliesByteForByte) {
    WriteBootstageMeaninColumn(s);
    EXPECT_EQ(s.OutFileTail, "_boot-V_3_Egg-to-Adult duration (total longevity)_column.txt");
    EXPECT_EQ(s.OutFile2, s.BaseName + s.OutFileTail);
    const struct {
        const char* tail;
        std::string bytes;
    } cases[] = {
        {"_boot-U_1_Egg duration_column.txt",
         stage_header("\"T1-Egg\"", 5, "\"Egg\",5,2.5") + crlf_lines({"2", "2.5", "3"})},
        {"_boot-U_3_Adult duration_column.txt",
         stage_header("\"T1-adult\"", 4, "\"Adult\",4,10") + crlf_lines({"9.5", "10", "10.5"})},
        {"_boot-X1_Stage consumption per survived insect Pj_4_Female adult.txt",
         stage_header("\"T1-Female adult\"", 3, "\"Female adult\",3,9") + crlf_lines({"8", "9", "10"})},
        // Pre-adult P(j): n of the statistic on line 3, the survivors to the
        // adult stage and their mean on the estimate line.
        {"_boot-X1_Stage consumption per survived insect Pj_6_Preadult.txt",
         stage_header("\"T1-Preadult\"", 4, "\"Predult\",3,6.75") + crlf_lines({"6", "7", "0"})},
        {"_boot-X_Stage consumption per Enterred insect Uj_2_Larv_column.txt",
         stage_header("\"T1-Larv\"", 5, "\"Larv\",5,5.5") + crlf_lines({"5.25", "5", "4.75"})},
        {"_boot-X_Stage consumption per Enterred insect Uj_6_Preadult_column.txt",
         stage_header("\"T1-Preadult\"", 5, "\"Predult\",5,6") + crlf_lines({"5.75", "5.5", "5.25"})},
        {"_boot-Y_Stage consumption_Sex_N_2_Larv_column.txt",
         stage_header("\"T1-N-Larv\"", 1, "\"Larv\",1,2") + crlf_lines({"3", "4", "5"})},
        {"_boot-Y_Stage consumption_Sex_M_3_Adult_column.txt",
         stage_header("\"T1-M-Adult\"", 1, "\"Adult\",1,7") + crlf_lines({"8.5", "10", "11.5"})},
        {"_boot-V_2_Egg-to-Larv (preadult) duration_column.txt",
         stage_header("\"T1-preadult\"", 4, "\"PreAdult\",4,5.5") + crlf_lines({"4.5", "3.5", "2.5"})},
        {"_boot-V_3_Egg-to-Adult duration (total longevity)_column.txt",
         stage_header("\"T1-total longevity\"", 4, "\"Total longevity\",4,15.5") +
             crlf_lines({"14.5", "13.5", "12.5"})},
    };
    for (const auto& c : cases) EXPECT_EQ(file(c.tail), c.bytes) << c.tail;
}

TEST_F(StageFiles, NetConsumptionFamilyByteForByte) {
    WriteBootStageNetConsumption(s);
    EXPECT_EQ(s.OutFileTail, "_boot-W_Stage net consumption-6-Preadult_column.txt");
    const std::string w = "_boot-W_Stage net consumption-";
    const struct {
        std::string tail;
        std::string bytes;
    } cases[] = {
        // Treatment and stage name run together; line 3 is the run's n for
        // the first stage, the estimate line the observed entrants.
        {w + "1-Egg_column.txt",
         stage_header("\"T1Egg\"", 4, "\"Egg\",5,.5") + crlf_lines({".5", "1", "1.5"})},
        {w + "2-Larv_column.txt",
         stage_header("\"T1Larv\"", 5, "\"Larv\",5,4") + crlf_lines({"4", "8", "12"})},
        {w + "3-Female adult_column.txt",
         stage_header("\"T1 female\"", 3, "\"Fema\",3,3.5") + crlf_lines({"3.5", "7", "10.5"})},
        // The male adults are labelled by the adult stage of the "M" line (line 3 here).
        {w + "4-Male adult_column.txt",
         stage_header("\"T1 male\"", 1, "\"Males\",1,2") + crlf_lines({"2", "4", "6"})},
        {w + "5-All adults_column.txt",
         stage_header("\"T1 all adults\"", 4, "\"All adult\",4,5.5") + crlf_lines({"5", "6", "5.5"})},
        {w + "6-Preadult_column.txt",
         stage_header("\"T1 preadult\"", 5, "\"Preadult\",5,4.5") + crlf_lines({"4", "0", "4.25"})},
    };
    for (const auto& c : cases) EXPECT_EQ(file(c.tail), c.bytes) << c.tail;
}

// Stage names and sex codes with path separators and reserved characters
// give clean file names; titles and labels keep them. Four stages: the
// development time to a middle stage has a file of its own form.
TEST(StageFileNames, OddNamesAreCleanedInFileNamesOnly) {
    BootstrapFilesFolder run;
    lifetabl& s = run.s;
    s.Treatment = "T1";
    s.NumStages = 4;
    s.SexCount = 2;
    s.SexName(1) = "F", s.SexName(2) = "M|x";
    const char* row1[] = {"", "Eg*", "L:1", "L/2", "Fema", "Male"};
    for (int j = 1; j <= 5; ++j) s.StageName(1, j) = row1[j];
    s.NumIndividuals = 3;
    size_replicate_tables(s, 2, 3, true);
    s.BootCount = 2;
    for (int j = 1; j <= 4; ++j) s.DurNCopy(j) = 3, s.DurMean(j) = j;
    s.CumMean(2) = 4, s.CumMean(3) = 6, s.CumMean(4) = 20;
    s.ConsNSexCopy(2, 3) = 1, s.ConsMeanSex(2, 3) = 5;
    s.StageEntrantsAll(2) = 3;
    s.StageTotalConsumption(3) = 1;
    for (int b = 1; b <= 2; ++b) s.BootCumMean(b, 2) = b, s.BootConsMeanSex(b, 2, 3) = -b;

    WriteBootstrapResultFiles(s, 3);
    EXPECT_EQ(run.written(), (std::set<std::string>{
                                 "_4_Boot_C0.txt",
                                 "_boot-U_1_Eg_ duration_column.txt",
                                 "_boot-U_2_L_1 duration_column.txt",
                                 "_boot-U_3_L_2 duration_column.txt",
                                 "_boot-U_4_Adult duration_column.txt",
                                 "_boot-Y_Stage consumption_Sex_M_x_3_L_2_column.txt",
                                 "_boot-V_2_Eg_-to-L_1 duration_column.txt",
                                 "_boot-V_3_Eg_-to-L_2 (preadult) duration_column.txt",
                                 "_boot-V_4_Eg_-to-Adult duration (total longevity)_column.txt",
                                 "_24_Boot_Stage daily pred-3 L_2.txt",
                                 "_boot-W_Stage net consumption-2-L_1_column.txt",
                             }));
    EXPECT_EQ(run.file("_boot-V_2_Eg_-to-L_1 duration_column.txt"),
              stage_header("\"T1-Eg*-L:1\"", 3, "\"Eg*-L:1\",3,4", 2) + crlf_lines({"1", "2"}));
    EXPECT_EQ(run.file("_boot-Y_Stage consumption_Sex_M_x_3_L_2_column.txt"),
              stage_header("\"T1-M|x-L/2\"", 1, "\"L/2\",1,5", 2) + crlf_lines({"-1", "-2"}));
    EXPECT_TRUE(run.file("_boot-W_Stage net consumption-2-L_1_column.txt").starts_with("\"T1L:1\"\r\n"));
    EXPECT_TRUE(run.file("_24_Boot_Stage daily pred-3 L_2.txt").starts_with("\"T1-L/2\"\r\n"));
}

// The row layout: U, P(j) without the female and male adult slots, Y and V,
// the project on line 1, values five to a line and "-1". Its pre-adult P(j)
// file takes the run's n as its sample size.
TEST_F(StageFiles, RowLayoutOfTheStageStatistics) {
    s.StageConsNCopy(6) = 0;
    WriteBootstageMeaninRow(s);
    EXPECT_EQ(s.StageConsNCopy(6), 4);
    const std::string p = "_boot-X_Stage consumption per Survived insect Pj_";
    const std::string y = "_boot-Y_Stage consumption_Sex_";
    EXPECT_EQ(written(), (std::set<std::string>{
                             "_boot-U_1_Egg duration_row.txt",
                             "_boot-U_2_Larv duration_row.txt",
                             "_boot-U_3_Adult duration_row.txt",
                             p + "2_Larv_row.txt",
                             p + "3_Adult_row.txt",
                             p + "6_Preadult_row.txt",
                             y + "F_2_Larv_row.txt",
                             y + "F_3_Adult_row.txt",
                             y + "N_2_Larv_row.txt",
                             y + "M_2_Larv_row.txt",
                             y + "M_3_Adult_row.txt",
                             "_boot-V_2_Egg-to-Larv duration_(PreAdult time)_row.txt",
                             "_boot-V_3_Egg-to-Adult_row.txt",
                         }));
    EXPECT_EQ(s.OutFileTail, "_boot-V_3_Egg-to-Adult_row.txt");
    EXPECT_EQ(file(p + "6_Preadult_row.txt"),
              stage_header("\"Proj A\"", 4, "\"Predult\",3,6.75") + " 6 , 7 , 0 ,-1\r\n");
    EXPECT_EQ(file("_boot-U_3_Adult duration_row.txt"),
              stage_header("\"Proj A\"", 4, "\"Adult\",4,10") + " 9.5 , 10 , 10.5 ,-1\r\n");
}

}  // namespace
