#include "store/flow_record.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/lifetabl.h"
#include "support/temp_dir.h"
#include "textout/file_naming.h"

namespace {

TEST(FlowRecord, WritesOnlyWhenWantedAndOpen) {
    TempDir dir;
    auto s = make_store();
    const std::string flow = dir.file("cohort_0_Flow.txt");

    // Off: nothing is written and no file appears.
    s->FlowRecord = "No";
    Trace(*s, "life01");
    EXPECT_FALSE(std::filesystem::exists(flow));

    // Wanted but not open (the open dialog was cancelled): no crash, no file.
    s->FlowRecord = "Yes";
    EXPECT_NO_THROW(Trace(*s, "cmd1TtoXt_Click"));
    EXPECT_FALSE(std::filesystem::exists(flow));

    // Compared exactly, case included.
    s->files.open_output(11, flow, OutputMode::InPlace);
    s->FlowRecord = "yes";
    Trace(*s, "life02");
    s->FlowRecord = "Yes";
    Trace(*s, "life01");
    Trace(*s, "Sub cmd1TtoXt_Click");
    s->files.close_all();
    EXPECT_EQ(read_bytes(flow), "In Sub life01\r\nIn Sub Sub cmd1TtoXt_Click\r\n");
}

TEST(FileNaming, BaseNameDropsTheLastFourCharacters) {
    EXPECT_EQ(base_name_of("/data/aphid.txt"), "/data/aphid");
    EXPECT_EQ(base_name_of("/data/aphid.dat1"), "/data/aphid.");
    EXPECT_EQ(base_name_of("/data/noext"), "/data/n");
    // Characters, not bytes: a name ending in letters outside ASCII.
    EXPECT_EQ(base_name_of("/data/bl\u00e4tter.d\u00e4t"), "/data/bl\u00e4tter");
    EXPECT_EQ(base_name_of("/data/k\u00e4fer\u00e4\u00f6\u00fc\u00df"), "/data/k\u00e4fer");
    EXPECT_EQ(character_count("/data/bl\u00e4tter.d\u00e4t"), 17);
    // Never into the folder part: a name of fewer than four characters stays whole.
    EXPECT_EQ(base_name_of("cohorts/ab"), "cohorts/ab");
    EXPECT_EQ(base_name_of("/data/abc"), "/data/abc");
    EXPECT_EQ(base_name_of("/data/\u00e4b\u00e4"), "/data/\u00e4b\u00e4");
    EXPECT_EQ(base_name_of("ab"), "ab");
    EXPECT_EQ(base_name_of("/data/abcd"), "/data/");
    EXPECT_EQ(base_name_of("/data/"), "/data/");
    EXPECT_EQ(output_path("/data/aphid", "_00_Basic_Output.txt"), "/data/aphid_00_Basic_Output.txt");
}

}  // namespace
