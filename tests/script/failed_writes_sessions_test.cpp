// Every command that writes a file, end to end through pradamo-script, with
// one of its files failing to be written: no file the session writes may
// grow beyond a size (as on a disk with a quota), below the one file that
// must fail and above all others. The failure is reported in the
// dispatcher's box, led by the button's caption and naming the file, the
// program ends, and no success message is shown. Every file is written under a temporary name and renamed
// when complete (a link to /dev/full under a name would only be replaced), so
// the file that failed never stands under its name nor under its temporary
// one, and an earlier file of that name stays whole.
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
    std::string full;                       // the file that cannot be written
    std::string script;                     // ends with the click that fails; its box is answered Ok
    std::string doing;                      // the button, as the box names it
    std::vector<std::string> success = {};  // texts that must not appear
    long largest_file = 0;                  // no file may grow beyond this
};

std::vector<Case> cases() {
    return {
        {"Open data file: the flow record",
         "cohort_small_0_Flow.txt",
         OpenWithFlow,
         "Open data file",
         {},
         40},
        // The report of cohort_small holds about 27 KB, every other file of
        // the Basic Run less than 2 KB.
        {"Basic Run: the report",
         "cohort_small_00_Basic_Output.txt",
         Open + BasicRun,
         "Basic Run",
         {},
         16 * 1024},
        {"1 t to x t",
         "cohort_small_0K_2-time unit PRADAMO data.txt",
         Open + "answer Yes\ninput 2\nclick Form1.cmd1TtoXt\n",
         "1 t to x t",
         {"Data file ready!"},
         100},
        // The samples file is written beside the replicates; its failure is
        // the command's, with the file's own message. 3000 replicates of 10
        // members: the samples file holds about 155 KB, every other file
        // below 100 KB.
        {"Bootstrap: the samples file",
         "cohort_small_11_Boot_samples.txt",
         Open + BasicRun + "answer No\ninput 2\ninput 3000\ninput 10\nclick Form1.cmdBootstrap\n",
         "Bootstrap",
         {"Good job!"},
         128 * 1024},
        // 3000 replicates of 1 member: the report of every replicate holds
        // about 93 KB, the samples file 74 KB and every other file less.
        {"Bootstrap: its report",
         "cohort_small_0B_Boot_Output.txt",
         Open + BasicRun + "answer No\ninput 2\ninput 3000\ninput 1\nclick Form1.cmdBootstrap\n",
         "Bootstrap",
         {"Good job!"},
         84 * 1024},
        {"Open data file: the one-sample side path",
         "cohort_small_0_data of spec bootsample_123.txt",
         "answer No\ninput 1\nopen cohort_small.txt\nanswer Yes\nopen boot_sample_record.txt\n"
         "click Form1.cmdOpenDataFile\n",
         "Open data file",
         {"Data file ready!"},
         100},
    };
}

TEST(FailedWritesSessions, EachCommandNamesTheFileAndShowsNoSuccess) {
    for (const Case& c : cases()) {
        TempDir dir;
        write_bytes(dir.file("cohort_small.txt"), fixture("cohort_small.txt"));
        write_bytes(dir.file("boot_sample_record.txt"), fixture("boot_sample_record.txt"));
        write_bytes(dir.file("session.txt"), c.script.substr(0, c.script.rfind("click")) + "answer Ok\n" +
                                                 c.script.substr(c.script.rfind("click")));
        // An earlier run's file of that name, which must stay whole.
        write_bytes(dir.file(c.full), "an earlier run's file\r\n");

        const SessionRun r = run_session(dir.path(), "session.txt", c.largest_file);
        EXPECT_EQ(r.code, 0) << c.name << "\n" << r.out;
        EXPECT_TRUE(
            r.out.ends_with("box: Program error | " + c.doing + " could not write " + c.full +
                            ": File too large.\\n\\nEvery open file has been closed; the program ends. | "
                            "Ok\nprogram ended\n"))
            << c.name << "\n"
            << r.out;
        EXPECT_EQ(r.out.find("box: Program error"), r.out.rfind("box: Program error")) << c.name;
        for (const std::string& text : c.success) EXPECT_EQ(r.out.find(text), std::string::npos) << c.name;
        // The flow record, a trace written in place, keeps what reached it; a
        // bootstrap removes an earlier bootstrap's files before it writes;
        // every other file that failed leaves the earlier one whole. None
        // leaves a part of itself.
        if (std::string(c.name).starts_with("Bootstrap")) {
            EXPECT_FALSE(std::filesystem::exists(dir.file(c.full))) << c.name;
        } else if (c.full != "cohort_small_0_Flow.txt") {
            EXPECT_EQ(read_bytes(dir.file(c.full)), "an earlier run's file\r\n") << c.name;
        }
        EXPECT_FALSE(std::filesystem::exists(temporary_name(dir.file(c.full)))) << c.name;
    }
}

}  // namespace
