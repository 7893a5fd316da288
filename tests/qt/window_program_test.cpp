// The window program itself, started as a user starts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

// Whether the process `pid` ignores `signal`, from the mask the system
// shows; nullopt once the process is gone.
std::optional<bool> ignores(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("SigIgn:"))
            return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
    return std::nullopt;
}

// A file grown past the size limit must fail its write (and be reported in
// the program's box), not kill the program: the window program ignores the
// limit's signal from its start, though it was started with the signal at
// its default. (pradamo-script is run under a limit in the session tests.)
TEST(WindowProgram, IgnoresTheFileSizeSignalFromItsStart) {
    // No display is needed, whoever runs the test.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int started[2];
    ASSERT_EQ(::pipe2(started, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        ::execl(PRADAMO_BIN, PRADAMO_BIN, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The pipe closes when the child has become the program: before that,
    // the child's signals are this test's.
    ::close(started[1]);
    char byte;
    while (::read(started[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(started[0]);

    bool ignored = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ignored && std::chrono::steady_clock::now() < give_up) {
        const std::optional<bool> now = ignores(child, SIGXFSZ);
        if (!now) break;
        ignored = *now;
        if (!ignored) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ignored);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace
