/*
 * Checks the script runner in two ways. First, in memory through run_script, with the session
 * given as a string stream and its output and errors caught in string streams. Second, as the
 * installed binary run through a shell. A table of short sessions covers the exit codes: 0 for a
 * session played through and 2 for a faulty line, a missing or leftover answer, or an event after
 * the end. Each table case also names a phrase the error text must hold. Another test shows that
 * `seed` fixes which view Basic Run's first chart comes up with.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "script/script_runner.h"
#include "support/temp_dir.h"

namespace {

struct Outcome {
    int code;
    std::string out, err;
};

// Runs the session entirely through string streams; only a session that opens a path touches the
// disk.
Outcome run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int code = run_script(in, out, err);
    return {code, out.str(), err.str()};
}

const char* const kCommand12Box =
    "box: Paired bootstrap test | Please use BISSANT to run paired bootstrap test. | Ok\n";

TEST(Script, Sessions) {
    const struct {
        const char* name;
        const char* script;
        int code;
        std::string out;
        const char* err_has;
    } cases[] = {
        {"Command12 shows its box", "answer Ok\nclick Form1.Command12\n", 0, kCommand12Box, ""},
        {"comments and blank lines are skipped", "# a session\n\n  answer Ok\nclick Form1.Command12\n", 0,
         kCommand12Box, ""},
        {"show prints caption and states", "show Form1.Command12\n", 0,
         "show: Form1.Command12 | Paired bootstrap test (in BISSANT) | enabled | visible\n", ""},
        {"closing the main window ends the program", "closebox Form1\n", 0, "program ended\n", ""},
        {"an unanswered box exits 2", "click Form1.Command12\n", 2, "", "no queued answer"},
        {"an answer that is not a button exits 2", "answer Yes\nclick Form1.Command12\n", 2, "",
         "not a button"},
        {"a leftover answer exits 2", "answer Ok\nanswer Ok\nclick Form1.Command12\n", 2, kCommand12Box,
         "never asked for"},
        {"leftover input and path exit 2", "input 1\nopen-cancel\n", 2, "", "never asked for"},
        {"an unknown control exits 2", "click Form1.NoSuchButton\n", 2, "", "no control NoSuchButton"},
        {"an unknown window exits 2", "show Nowhere.Command12\n", 2, "", "no window named Nowhere"},
        {"an unknown line exits 2", "press Form1.Command12\n", 2, "", "unknown script line"},
        {"a bad clock exits 2", "clock tomorrow\n", 2, "", "clock needs"},
        {"a bad seed exits 2", "seed -3\n", 2, "", "seed needs"},
        {"events after the end exit 2", "closebox Form1\nclick Form1.Command12\n", 2, "program ended\n",
         "program has ended"},
        {"Quit, the exit notice and the dedication end the program",
         "click Form1.Command1\nclick copyrigh.Command1\nclick Vater.Command1\n", 0, "program ended\n", ""},
        {"the exit notice's close box goes back to the main window",
         "click Form1.Command1\nclosebox copyrigh\nshow Form1.Command12\n", 0,
         "show: Form1.Command12 | Paired bootstrap test (in BISSANT) | enabled | visible\n", ""},
        {"typing into a box that takes no typing exits 2", "type Form1.txtC0 5\n", 2, "", "takes no typing"},
        {"ticks, seed and clock are accepted", "seed 5\nclock 2026-12-12T09:30:00\ntick 3\ntick\n", 0, "",
         ""},
    };
    // An empty err_has is found in any text, since find("") returns 0. So those cases do not check
    // the error output.
    for (const auto& c : cases) {
        const Outcome o = run(c.script);
        EXPECT_EQ(o.code, c.code) << c.name << "\n" << o.err;
        EXPECT_EQ(o.out, c.out) << c.name;
        EXPECT_NE(o.err.find(c.err_has), std::string::npos) << c.name << ": " << o.err;
    }
}

TEST(Script, EscapesLineFeedsInBoxes) {
    // A CR LF pair becomes one "\\n", not two, and a lone CR is escaped like a LF.
    EXPECT_EQ(escape_newlines("a\nb\r\nc\rd"), "a\\nb\\nc\\nd");
}

// The installed program, end to end: a script file in, the box lines out, the exit code.
TEST(Script, BinaryRunsAScriptFile) {
    TempDir dir;
    write_bytes(dir.file("s.txt"), "answer Ok\nclick Form1.Command12\n");
    // With standard error merged into the pipe, matching the box line exactly also proves nothing
    // was written to standard error.
    const std::string command = std::string(PRADAMO_SCRIPT_BIN) + " " + dir.file("s.txt") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(out, kCommand12Box);

    write_bytes(dir.file("bad.txt"), "click Form1.Command12\n");
    // Output is thrown away here; only the exit status of the faulty session is checked.
    const std::string bad = std::string(PRADAMO_SCRIPT_BIN) + " " + dir.file("bad.txt") + " >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(bad.c_str())), 2);
}

}  // namespace

namespace {

// After `seed N` the Basic Run's first chart is fixed by N: the same seed
// gives the same view, and both views come up over a few seeds.
TEST(Script, SeedFixesTheFirstChartOfBasicRun) {
    TempDir dir;
    std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", dir.file("c.txt"));
    auto first_chart = [&](int seed) {
        // The report of the previous run is removed so that each run starts from the same folder.
        std::filesystem::remove(dir.file("c_00_Basic_Output.txt"));
        const Outcome o =
            run("seed " + std::to_string(seed) + "\nanswer No\ninput 1\nopen " + dir.file("c.txt") +
                "\nanswer No\nclick Form1.cmdOpenDataFile\nclick Form1.cmdBasicRun\n"
                "show Form1.MSChart1\n");
        EXPECT_EQ(o.code, 0) << o.err;
        const auto at = o.out.find("show: Form1.MSChart1 | ");
        // Keeps everything from the chart's show line to the end of the output. Empty if the line
        // is missing.
        return at == std::string::npos ? std::string() : o.out.substr(at);
    };
    std::set<std::string> views;
    for (int seed = 1; seed <= 8; ++seed) {
        const std::string view = first_chart(seed);
        // A second run with the same seed must give the same chart.
        EXPECT_EQ(first_chart(seed), view) << seed;
        // Only the chart's first line is kept to count how many different views the eight seeds
        // give.
        views.insert(view.substr(0, view.find('\n')));
    }
    // Seeds 1 to 8 together must bring up exactly two different first lines.
    EXPECT_EQ(views.size(), 2u);
}

}  // namespace
