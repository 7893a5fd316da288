// Every command that writes a file, end to end through pradamo-script, with
// one of its files failing to be written: the runner runs under a limit on
// the size of a file (as `ulimit -f` sets), below the one file that must fail
// and above all others, with the signal such a limit raises at its default,
// which kills a program that does not ignore it itself. The write past the
// limit fails ("File too large"); the failure is reported in the
// dispatcher's box, led by the button's caption and naming the file, the
// program ends with an ordinary exit status, and no success message is
// shown. Every file but the flow record (a trace written in place, which
// keeps what reached it) is written under a temporary name and renamed when
// complete, so a result file that failed never stands under its name, and an
// earlier file of that name stays whole; a bootstrap removes an earlier
// bootstrap's files before it writes. No temporary file and no lock file is
// left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session_runner.h"
#include "support/temp_dir.h"
#include "textout/file_lock.h"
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
            r.out.ends_with("box: Program error | " + c.doing + " could not write the file\\n" + c.full +
                            "\\n(File too large).\\n\\nEvery open file has been closed; the program ends. | "
                            "Ok\nprogram ended\n"))
            << c.name << "\n"
            << r.out;
        EXPECT_EQ(r.out.find("box: Program error"), r.out.rfind("box: Program error")) << c.name;
        for (const std::string& text : c.success) EXPECT_EQ(r.out.find(text), std::string::npos) << c.name;
        if (std::string(c.name).starts_with("Bootstrap")) {
            EXPECT_FALSE(std::filesystem::exists(dir.file(c.full))) << c.name;
        } else if (c.full != "cohort_small_0_Flow.txt") {
            EXPECT_EQ(read_bytes(dir.file(c.full)), "an earlier run's file\r\n") << c.name;
        }
        // Every file was closed before the box: no part of a file is left,
        // and the lock on the output names was released, its file removed.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(is_temporary_name(name) || is_lock_file_name(name)) << c.name << ": " << name;
        }
    }
}

}  // namespace
