/*
 * Gives tests files to write and read back: each scratch_path call makes a folder of its own, and
 * file_bytes returns a file's whole contents as raw bytes.
 */
#include "support/scratch_files.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace cohort_fixture {

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string scratch_path(const std::string& file_name) {
    // The process id keeps the folders of parallel test processes apart, and this shared counter
    // keeps apart those of calls within one process.
    static std::atomic<int> counter{0};
    const auto folder = std::filesystem::temp_directory_path() /
                        ("pradamo-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return (folder / file_name).string();
}

}  // namespace cohort_fixture
