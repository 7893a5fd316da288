#pragma once
// Runs pradamo-script on a script in a folder and collects what it printed,
// for the session tables of the command tests.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/temp_dir.h"

struct SessionRun {
    int code;  // the exit status; 128 and the signal's number when a signal ended the runner
    std::string out;
};

// A run of pradamo-script started and not yet waited for: its process and
// the read end of the pipe its output goes to (-1 when it could not start).
struct StartedSession {
    pid_t pid = -1;
    int out = -1;
};

// `largest_file`: when above 0, no file the session writes may grow beyond
// that many bytes, as under `ulimit -f`. The runner starts with the signal
// such a limit raises (SIGXFSZ) at its default, which ends a program that
// does not ignore it itself, whatever this test's own process inherited.
// `largest_memory`: when above 0, the runner's memory (its address space) may
// not grow beyond that many bytes, as under `ulimit -v`.
inline StartedSession start_session(const std::filesystem::path& folder,
                                    const std::string& script = "session.txt", long largest_file = 0,
                                    long largest_memory = 0) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return {};
    }
    if (child == 0) {
        // Only calls a forked child may make before exec.
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::signal(SIGXFSZ, SIG_DFL);
        if (largest_file > 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(largest_file);
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        if (largest_memory > 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = static_cast<rlim_t>(largest_memory);
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        }
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execl(PRADAMO_SCRIPT_BIN, PRADAMO_SCRIPT_BIN, script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    return {child, out[0]};
}

// Reads what the run printed until it ends, and waits for it.
inline SessionRun finish_session(const StartedSession& run) {
    if (run.pid < 0) return {-1, ""};
    std::string printed;
    std::array<char, 4096> buf{};
    for (;;) {
        const ssize_t n = ::read(run.out, buf.data(), buf.size());
        if (n > 0) {
            printed.append(buf.data(), static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(run.out);
    int status = 0;
    while (::waitpid(run.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const int code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    return {code, printed};
}

inline SessionRun run_session(const std::filesystem::path& folder, const std::string& script = "session.txt",
                              long largest_file = 0) {
    return finish_session(start_session(folder, script, largest_file));
}

// Every regular file in `folder` that is not one of `inputs`, with its bytes.
inline std::map<std::string, std::string> files_written(const std::filesystem::path& folder,
                                                        const std::set<std::string>& inputs) {
    std::map<std::string, std::string> written;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && !inputs.count(name)) written[name] = read_bytes(e.path().string());
    }
    return written;
}
