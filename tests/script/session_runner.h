#pragma once
// Runs pradamo-script on a script in a folder and collects what it printed,
// for the session tables of the command tests.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/temp_dir.h"

struct SessionRun {
    int code;
    std::string out;
};

// `largest_file`: when above 0, no file the session writes may grow beyond
// that many bytes (a write past it fails with "File too large", as on a disk
// with a quota), so a test can make one large file fail where a link to
// /dev/full would be replaced.
inline SessionRun run_session(const std::filesystem::path& folder, const std::string& script = "session.txt",
                              long largest_file = 0) {
    const std::string limit =
        largest_file > 0 ? "trap '' XFSZ && prlimit --fsize=" + std::to_string(largest_file) + " " : "";
    const std::string command =
        "cd '" + folder.string() + "' && " + limit + "'" + PRADAMO_SCRIPT_BIN + "' " + script + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    return {WEXITSTATUS(pclose(pipe)), out};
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
