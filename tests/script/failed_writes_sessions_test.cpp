// Every command that writes a file, end to end through pradamo-script, with
// one of its files linked to /dev/full (a device that refuses every write,
// as a full disk does). The failure is reported in the dispatcher's box,
// naming the file, the program ends, and no success message is shown.
// The bootstrap writes its files under a temporary name and renames them, so
// a link at a name would only be replaced: its cases limit the size of every
// file instead, below the one file that must fail and above all others.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session_runner.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace {

std::string fixture(const std::string& name) {
    return read_bytes(std::string(PRADAMO_TEST_DATA) + "/" + name);
}

const std::string Open =
    "answer No\ninput 1\nopen cohort_small.txt\nanswer No\nclick Form1.cmdOpenDataFile\n";
const std::string OpenWithFlow =
    "answer Yes\ninput 1\nopen cohort_small.txt\nanswer No\nclick Form1.cmdOpenDataFile\n";
const std::string BasicRun = "click Form1.cmdBasicRun\n";

struct Case {
    const char* name;
    std::string full;    // the file that cannot be written
    std::string script;  // ends with the click that fails; its box is answered Ok
    std::string event;   // the event named in the box
    std::string step;    // what the box names before the file ("" or "Basic Run stopped in ...: ")
    std::vector<std::string> success = {};  // texts that must not appear
    long largest_file = 0;                  // > 0: no link; files may not grow beyond this
};

std::vector<Case> cases() {
    return {
        {"Open data file: the flow record", "cohort_small_0_Flow.txt", OpenWithFlow,
         "Form1.cmdOpenDataFile click", ""},
        {"Basic Run: the report", "cohort_small_00_Basic_Output.txt", Open + BasicRun,
         "Form1.cmdBasicRun click", "Basic Run stopped in "},
        // A file far smaller than the stream buffer: only its close can fail.
        {"Basic Run: a figure file", "cohort_small_1_Fig_Cxj.txt", Open + BasicRun, "Form1.cmdBasicRun click",
         "Basic Run stopped in life07: "},
        {"Basic Run: an export file", "cohort_small_Lifelong consumption_All sexes.txt", Open + BasicRun,
         "Form1.cmdBasicRun click", "Basic Run stopped in WriteStageConsumption: "},
        {"1 t to x t",
         "cohort_small_0K_2-time unit PRADAMO data.txt",
         Open + "answer Yes\ninput 2\nclick Form1.cmd1TtoXt\n",
         "Form1.cmd1TtoXt click",
         "",
         {"Data file ready!"}},
        {"Group stages",
         "cohort_small_0_Grouped stage_Pradamo data.txt",
         Open + BasicRun + "answer Yes\ninput 1\ninput 2\ninput Young\nclick Form1.cmdGroup\n",
         "Form1.cmdGroup click",
         "",
         {"Completed and congratulation!"}},
        // The samples file is written beside the replicates; its failure is
        // the command's, with the file's own message. 3000 replicates of 10
        // members: the samples file holds about 155 KB, every other file
        // below 100 KB.
        {"Bootstrap: the samples file",
         "cohort_small_11_Boot_samples.txt",
         Open + BasicRun + "answer No\ninput 2\ninput 3000\ninput 10\nclick Form1.cmdBootstrap\n",
         "Form1.cmdBootstrap click",
         "",
         {"Good job!"},
         128 * 1024},
        // 3000 replicates of 1 member: the report of every replicate holds
        // about 93 KB, the samples file 74 KB and every other file less.
        {"Bootstrap: its report",
         "cohort_small_0B_Boot_Output.txt",
         Open + BasicRun + "answer No\ninput 2\ninput 3000\ninput 1\nclick Form1.cmdBootstrap\n",
         "Form1.cmdBootstrap click",
         "",
         {"Good job!"},
         84 * 1024},
        {"Open data file: the one-sample side path",
         "cohort_small_0_data of spec bootsample_123.txt",
         "answer No\ninput 1\nopen cohort_small.txt\nanswer Yes\nopen boot_sample_record.txt\n"
         "click Form1.cmdOpenDataFile\n",
         "Form1.cmdOpenDataFile click",
         "",
         {"Data file ready!"}},
    };
}

TEST(FailedWritesSessions, EachCommandNamesTheFileAndShowsNoSuccess) {
    for (const Case& c : cases()) {
        TempDir dir;
        write_bytes(dir.file("cohort_small.txt"), fixture("cohort_small.txt"));
        write_bytes(dir.file("boot_sample_record.txt"), fixture("boot_sample_record.txt"));
        write_bytes(dir.file("session.txt"), c.script.substr(0, c.script.rfind("click")) + "answer Ok\n" +
                                                 c.script.substr(c.script.rfind("click")));
        if (c.largest_file == 0) std::filesystem::create_symlink("/dev/full", dir.file(c.full));

        const SessionRun r = run_session(dir.path(), "session.txt", c.largest_file);
        EXPECT_EQ(r.code, 0) << c.name << "\n" << r.out;
        const std::string box = "box: Program error | " + c.event + " failed:\\n" + c.step;
        const std::size_t at = r.out.find(box);
        ASSERT_NE(at, std::string::npos) << c.name << "\n" << r.out;
        const std::string rest = r.out.substr(at);
        const std::string why = c.largest_file == 0 ? "No space left on device" : "File too large";
        EXPECT_NE(rest.find("cannot write to " + c.full + ": " + why +
                            "\\n\\nEvery open file has been closed; the program ends. | "
                            "Ok\nprogram ended\n"),
                  std::string::npos)
            << c.name << "\n"
            << rest;
        EXPECT_TRUE(r.out.ends_with("program ended\n")) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out.find("box: Program error"), r.out.rfind("box: Program error")) << c.name;
        for (const std::string& text : c.success) EXPECT_EQ(r.out.find(text), std::string::npos) << c.name;
        // A bootstrap file that failed never stands under its name, nor
        // under its temporary one.
        if (c.largest_file > 0) {
            EXPECT_FALSE(std::filesystem::exists(dir.file(c.full))) << c.name;
            EXPECT_FALSE(std::filesystem::exists(dir.file(c.full + std::string(TemporarySuffix)))) << c.name;
        }
    }
}

}  // namespace
