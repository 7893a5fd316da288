// pradamo-script: runs the program headless from a script (a file, or
// standard input when no file or "-" is given). See script/script_runner.h.
#include <csignal>
#include <iostream>
#include <string>

#include "script/script_runner.h"

namespace {

// What --help prints; docs/sessions.md shows the same lines.
constexpr const char* kUsage =
    "usage: pradamo-script [SESSION]\n"
    "Runs Pradamo without its window, as the session file SESSION says (standard\n"
    "input without SESSION or with -). The lines of a session, what the runner\n"
    "prints and its exit codes: docs/sessions.md.\n";

}  // namespace

int main(int argc, char** argv) {
    // A file grown past the size limit (`ulimit -f`) fails its write with
    // "File too large", which the program reports in its box and survives,
    // instead of being killed half way by the signal the limit raises.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::string name = argc >= 2 ? argv[1] : "-";
    if (argc == 2 && (name == "--help" || name == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc > 2) {
        std::cerr << kUsage;
        return 2;
    }
    if (name == "-") return run_script(std::cin, std::cout, std::cerr, "standard input");
    return run_script_file(name, std::cout, std::cerr);
}
