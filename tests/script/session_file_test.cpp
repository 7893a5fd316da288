// What the runner takes as a session: a named file must be a regular file
// that reads as text, checked whole before its first line runs; standard
// input is read as it comes, and stops at the line it cannot read. Neither
// ever holds more than one line in memory.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>

#include "script/script_runner.h"
#include "session_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::string Command12Box =
    "box: Paired bootstrap test | Please use BISSANT to run paired bootstrap test. | Ok\n";
// Five lines that, once run, print their boxes and write the flow record
// c_0_Flow.txt: a session refused as a whole shows neither.
const std::string OpensWithFlowRecord =
    "answer Yes\ninput 1\nopen c.txt\nanswer No\nclick Form1.cmdOpenDataFile\n";
const std::string NotPlainText =
    "the session is not a plain text file: it holds a NUL byte (character 0), as a file saved as UTF-16 does";

// How the message shows a line that is too long: its first 40 bytes.
std::string too_long(const std::string& start) {
    return "the line is longer than 65536 bytes: \"" + start.substr(0, 40) + "...\"";
}

std::string not_regular(const std::string& name, const std::string& kind) {
    return "pradamo-script: The file " + name + " is not a regular file but " + kind +
           ": only a regular file (or a link to one) can be read.\n";
}

// More than the runner needs, far less than a session file of a few
// hundred MB would take if it were read whole. A build with AddressSanitizer
// reserves terabytes of address space for its shadow memory at the start,
// which no such limit leaves room for: there the runner runs without one.
#if defined(__SANITIZE_ADDRESS__)
constexpr long MemoryLimit = 0;
#else
constexpr long MemoryLimit = 256L << 20;
#endif

// Runs the session and reads what it prints; a run still going after a
// minute (waiting on a named pipe, reading without end) is ended and comes
// back with the code -1. Only the first 64 KB printed are kept.
SessionRun run_watched(const fs::path& folder, const std::string& script) {
    const StartedSession run = start_session(folder, script, 0, MemoryLimit);
    if (run.pid < 0) return {-1, ""};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    std::string printed;
    bool hung = false;
    std::array<char, 4096> buf{};
    for (;;) {
        pollfd ready{run.out, POLLIN, 0};
        if (::poll(&ready, 1, 100) > 0) {
            const ssize_t n = ::read(run.out, buf.data(), buf.size());
            if (n > 0 && printed.size() < 65536) printed.append(buf.data(), static_cast<std::size_t>(n));
            if (n == 0 || (n < 0 && errno != EINTR)) break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            hung = true;
            ::kill(run.pid, SIGKILL);
            break;
        }
    }
    ::close(run.out);
    int status = 0;
    while (::waitpid(run.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (hung) return {-1, printed + "(still running after a minute)"};
    return {WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), printed};
}

TEST(SessionFile, RefusesWhatIsNotARegularTextFileBeforeAnyLineRuns) {
    const std::string longest(65536, 'x');
    const std::string one_more = "#" + longest;
    const struct {
        const char* name;
        // Makes the session in the folder; returns the name the runner is given.
        std::function<std::string(const fs::path&)> make;
        int code;
        std::string printed;
    } cases[] = {
        {"a folder",
         [](const fs::path& d) {
             fs::create_directory(d / "session.txt");
             return "session.txt";
         },
         2, not_regular("session.txt", "a folder")},
        {"a device that never ends", [](const fs::path&) { return "/dev/zero"; }, 2,
         not_regular("/dev/zero", "a device")},
        {"a named pipe no one writes to",
         [](const fs::path& d) {
             ::mkfifo((d / "session.txt").c_str(), 0600);
             return "session.txt";
         },
         2, not_regular("session.txt", "a named pipe (FIFO)")},
        {"a file that does not exist", [](const fs::path&) { return "nowhere.txt"; }, 2,
         "pradamo-script: cannot open nowhere.txt: No such file or directory\n"},
        {"a NUL byte late in the file",
         [](const fs::path& d) {
             write_bytes((d / "session.txt").string(), OpensWithFlowRecord + "show Form1.Command12\nanswer " +
                                                           std::string(1, '\0') + "Ok\n");
             return "session.txt";
         },
         2, "pradamo-script: session.txt: line 7: " + NotPlainText + "\n"},
        {"a line one byte too long",
         [&](const fs::path& d) {
             write_bytes((d / "session.txt").string(),
                         OpensWithFlowRecord + one_more + "\nshow Form1.Command12\n");
             return "session.txt";
         },
         2, "pradamo-script: session.txt: line 6: " + too_long(one_more) + "\n"},
        {"a line one byte too long before its CR LF",
         [&](const fs::path& d) {
             write_bytes((d / "session.txt").string(), OpensWithFlowRecord + one_more + "\r\n");
             return "session.txt";
         },
         2, "pradamo-script: session.txt: line 6: " + too_long(one_more) + "\n"},
        {"a line one byte too long at the end of the file",
         [&](const fs::path& d) {
             write_bytes((d / "session.txt").string(), OpensWithFlowRecord + one_more);
             return "session.txt";
         },
         2, "pradamo-script: session.txt: line 6: " + too_long(one_more) + "\n"},
        {"a sparse file of 2 GB after its lines",
         [](const fs::path& d) {
             write_bytes((d / "session.txt").string(), OpensWithFlowRecord);
             fs::resize_file(d / "session.txt", 2LL << 30);
             return "session.txt";
         },
         2, "pradamo-script: session.txt: line 6: " + NotPlainText + "\n"},
        // A regular file whose first read fails (nothing is mapped at the address 0).
        {"a file that cannot be read", [](const fs::path&) { return "/proc/self/mem"; }, 2,
         "pradamo-script: /proc/self/mem: line 1: the line could not be read\n"},
        {"an empty file runs nothing",
         [](const fs::path& d) {
             write_bytes((d / "session.txt").string(), "");
             return "session.txt";
         },
         0, ""},
        {"the longest line, with CR LF",
         [&](const fs::path& d) {
             write_bytes((d / "session.txt").string(),
                         "answer Ok\r\n#" + longest.substr(1) + "\r\nclick Form1.Command12\r\n");
             return "session.txt";
         },
         0, Command12Box},
        {"the longest line, with LF and without a line end after the last line",
         [&](const fs::path& d) {
             write_bytes((d / "session.txt").string(),
                         "answer Ok\n#" + longest.substr(1) + "\nclick Form1.Command12");
             return "session.txt";
         },
         0, Command12Box},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", dir.path() / "c.txt");
        const std::string script = c.make(dir.path());
        const SessionRun run = run_watched(dir.path(), script);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_EQ(run.out, c.printed) << c.name;
        EXPECT_EQ(files_written(dir.path(), {"c.txt", "session.txt"}).size(), 0u) << c.name;
    }
}

// A stream of one byte for ever, as /dev/zero or an endless line on
// standard input; counts the bytes taken from it.
class Endless : public std::streambuf {
   public:
    explicit Endless(char byte) : block_(4096, byte) {}
    std::size_t taken = 0;

   protected:
    int_type underflow() override {
        taken += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type(block_[0]);
    }

   private:
    std::string block_;
};

// Hands over `bytes`, then fails as a disk that cannot be read does.
class FailingRead : public std::streambuf {
   public:
    explicit FailingRead(std::string bytes) : bytes_(std::move(bytes)) {}

   protected:
    int_type underflow() override {
        if (given_) throw std::runtime_error("Input/output error");
        given_ = true;
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
        return traits_type::to_int_type(bytes_[0]);
    }

   private:
    std::string bytes_;
    bool given_ = false;
};

// Standard input runs each line as it comes: the lines before a fault of
// reading have run, and the message names standard input and the line.
TEST(SessionFile, StandardInputStopsAtTheLineItCannotRead) {
    const std::string one_more = "#" + std::string(65536, 'x');
    const struct {
        const char* name;
        std::string script;
        int code;
        std::string out, err;
    } cases[] = {
        {"a NUL byte", "answer Ok\nclick Form1.Command12\nanswer " + std::string(1, '\0') + "Ok\n", 2,
         Command12Box, "pradamo-script: standard input: line 3: " + NotPlainText + "\n"},
        {"a line one byte too long",
         "answer Ok\nclick Form1.Command12\n" + one_more + "\nshow Form1.Command12\n", 2, Command12Box,
         "pradamo-script: standard input: line 3: " + too_long(one_more) + "\n"},
        {"CR LF line ends", "answer Ok\r\nclick Form1.Command12\r\n", 0, Command12Box, ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.script);
        std::ostringstream out, err;
        EXPECT_EQ(run_script(in, out, err), c.code) << c.name;
        EXPECT_EQ(out.str(), c.out) << c.name;
        EXPECT_EQ(err.str(), c.err) << c.name;
    }
}

TEST(SessionFile, StandardInputWithoutEndIsRefusedWithinOneLine) {
    const struct {
        char byte;
        std::string why;
    } cases[] = {
        {'\0', NotPlainText},
        {'x', too_long(std::string(40, 'x'))},
    };
    for (const auto& c : cases) {
        Endless endless(c.byte);
        std::istream in(&endless);
        std::ostringstream out, err;
        EXPECT_EQ(run_script(in, out, err), 2);
        EXPECT_EQ(err.str(), "pradamo-script: standard input: line 1: " + c.why + "\n");
        EXPECT_LE(endless.taken, 2 * MaxScriptLineBytes);
    }
}

TEST(SessionFile, AFailedReadOfStandardInputIsAFault) {
    FailingRead failing("answer Ok\nclick Form1.Command12\n");
    std::istream in(&failing);
    std::ostringstream out, err;
    EXPECT_EQ(run_script(in, out, err), 2);
    EXPECT_EQ(out.str(), Command12Box);
    EXPECT_EQ(err.str(), "pradamo-script: standard input: line 3: the line could not be read\n");
}

}  // namespace
