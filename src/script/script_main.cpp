// pradamo-script: runs the program headless from a script (a file, or
// standard input when no file or "-" is given). See script/script_runner.h.
#include <fstream>
#include <iostream>
#include <string>

#include "script/script_runner.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc > 2) {
        std::cerr << "usage: pradamo-script [SCRIPT]\n";
        return 2;
    }
    const std::string name = argc == 2 ? argv[1] : "-";
    if (name == "-") return run_script(std::cin, std::cout, std::cerr);
    std::ifstream script(name);
    if (!script) {
        std::cerr << "pradamo-script: cannot read " << name << "\n";
        return 2;
    }
    return run_script(script, std::cout, std::cerr);
}
