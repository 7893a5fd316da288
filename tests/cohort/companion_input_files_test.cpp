// The four companion-program input files for the two-record example after
// the Basic Run's steps, byte for byte, and the line breaks of a stage whose
// age range holds exactly ten ages.
#include "cohort/companion_input_files.h"

#include <gtest/gtest.h>

#include "support/analysis_steps.h"
#include "support/cohort_fixtures.h"
#include "support/temp_dir.h"

using namespace cohort_fixture;

namespace {

struct BasicRun {
    TempDir dir;
    std::unique_ptr<lifetabl> s = make_store();
    platform::FormState form1;
    explicit BasicRun(const Cohort& c) { run_basic_steps(*s, c, dir.path(), form1, "aphid.txt"); }
};

}  // namespace

Cohort ten_day_eggs() {
    Cohort c;
    c.project = "Ten-day eggs";
    c.stages = 3;
    c.sex_names = {"F", "M"};
    c.stage_names = {{"Egg", "Larva", "Female"}, {"Egg", "Larva", "Male"}};
    c.special_first = "Egg";
    c.special_last = "Larva";
    const std::vector<double> eggs(10, 0);
    c.individuals = {
        {"F", {10, 2, 1}, {eggs, {1, 2}, {3}}},
        {"F", {10, 3, 1}, {eggs, {1, 2, 3}, {3}}},
        {"M", {10, 3, 2}, {eggs, {1, 2, 3}, {3, 3}}},
    };
    return c;
}

// Egg stage of exactly ten ages (two full lines of five in the predator file,
// one of ten elsewhere, each followed by the stage's line end on a line of
// its own), growth rates of 2/3 (.6667 rounded, full digits in the predator
// file), an empty stage end in the Lisbrane growth rates, and the last
// development block (column m over the last pre-adult stage) ending its line
// without the blank.
TEST(CompanionInputFiles, TenDayEggsByteForByte) {
    BasicRun r(ten_day_eggs());
    WritePredatorDataFile(*r.s);
    EXPECT_EQ(r.s->AuxFileName, r.dir.file("aphid_predator.txt"));
    WritePreyDataFile(*r.s);
    WriteDataFileForKADRENT(*r.s);
    WriteDatafileForLisbrane(*r.s);
    EXPECT_EQ(r.s->AuxFileName, r.dir.file("aphid_Lisbrane.txt"));
    EXPECT_FALSE(r.s->files.is_open(files::Figure));
    for (const std::string program : {"predator", "prey", "KADRENT", "Lisbrane"})
        EXPECT_EQ(read_bytes(r.dir.file("aphid_" + program + ".txt")),
                  read_bytes(std::string(PRADAMO_TEST_DATA) + "/companion_ten_day_eggs_" + program + ".txt"))
            << program;
}

// m = 3: four stage lines (the fourth the male adults) and three development
// blocks; a stage that holds nobody has an empty block.
TEST(CompanionInputFiles, TwoRecordExampleStageLinesAndBlocks) {
    BasicRun r(two_record_example());
    WritePreyDataFile(*r.s);
    const std::string text = read_bytes(r.dir.file("aphid_prey.txt"));
    const std::string growth = "\"Description: the next lines are the growth rates for each stage.\"\r\n";
    const std::string development = "\"Description: next lines are developmental rates\"\r\n";
    EXPECT_NE(
        text.find("0,1,\"Egg\",0,0\r\n2,4,\"Larv\",1,.5\r\n5,8,\"Fema\",1,.5\r\n0,-1,\"Male\",1,.5\r\n" +
                  growth + "1,0 \r\n1,1,0 \r\n1,1,1,0 \r\n \r\n" + development +
                  "0,1 \r\n0,0,.5 \r\n0,0,0\r\n\"Description: next lines are initial population"),
        std::string::npos)
        << text;
}
