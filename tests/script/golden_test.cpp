/*
 * Runs each recorded session in the golden folder through pradamo-script in a temporary folder and
 * checks the combined output, the exit status, the set of files written and each file's bytes
 * against the record. A case is a subfolder holding session.txt. Its top-level regular files are
 * copied in as inputs, and its expected subfolder holds the record. With PRADAMO_REGENERATE_GOLDEN
 * set to 1, the record is rewritten from the run and the test is skipped.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGoldenRoot = fs::path(PRADAMO_TEST_DATA).parent_path() / "golden";

bool regenerating() {
    const char* v = std::getenv("PRADAMO_REGENERATE_GOLDEN");
    return v && std::string(v) == "1";
}

struct RunResult {
    int code;
    std::string out;
};

RunResult run_session(const fs::path& folder) {
    // Standard error goes into the same pipe, so the record holds both streams in the order they
    // were read.
    const std::string command =
        "cd '" + folder.string() + "' && '" + PRADAMO_SCRIPT_BIN + "' session.txt 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string out;
    std::array<char, 4096> buf{};
    std::size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), out};
}

// Every regular file under `root`, as paths relative to it.
std::set<std::string> files_under(const fs::path& root) {
    std::set<std::string> names;
    if (!fs::exists(root)) return names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) names.insert(fs::relative(e.path(), root).string());
    return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, SessionLeavesExactlyTheExpectedFiles) {
    const fs::path case_dir = kGoldenRoot / GetParam();
    const fs::path expected_dir = case_dir / "expected";
    TempDir work;
    std::set<std::string> inputs;
    for (const auto& e : fs::directory_iterator(case_dir)) {
        if (!e.is_regular_file()) continue;
        // The expected folder is a directory and is not copied. Inputs are kept by name so that
        // they are left out of what the session produced.
        fs::copy_file(e.path(), work.path() / e.path().filename());
        inputs.insert(e.path().filename().string());
    }
    const RunResult r = run_session(work.path());

    std::set<std::string> produced;
    // A file the session rewrote under an input's name is not counted as produced.
    for (const auto& name : files_under(work.path()))
        if (!inputs.count(name)) produced.insert(name);

    if (regenerating()) {
        // Removing the old record first keeps files the session no longer writes from lingering in
        // it.
        fs::remove_all(expected_dir);
        fs::create_directories(expected_dir);
        write_bytes((expected_dir / "stdout.txt").string(), r.out);
        write_bytes((expected_dir / "exit-code.txt").string(), std::to_string(r.code) + "\n");
        for (const auto& name : produced) {
            fs::create_directories((expected_dir / name).parent_path());
            fs::copy_file(work.path() / name, expected_dir / name);
        }
        GTEST_SKIP() << "regenerated " << expected_dir;
    }

    EXPECT_EQ(r.out, read_bytes((expected_dir / "stdout.txt").string()));
    EXPECT_EQ(std::to_string(r.code) + "\n", read_bytes((expected_dir / "exit-code.txt").string()));
    std::set<std::string> expected = files_under(expected_dir);
    // The two record files are not outputs of the session, so they leave the expected set.
    expected.erase("stdout.txt");
    expected.erase("exit-code.txt");
    EXPECT_EQ(produced, expected) << "files written by the session";
    for (const auto& name : expected) {
        // A name found on only one side is already reported by the set comparison, so only names
        // on both sides are compared byte for byte.
        if (!produced.count(name)) continue;
        EXPECT_EQ(read_bytes((work.path() / name).string()), read_bytes((expected_dir / name).string()))
            << name << " differs";
    }
}

std::vector<std::string> golden_cases() {
    std::vector<std::string> cases;
    for (const auto& e : fs::directory_iterator(kGoldenRoot))
        if (e.is_directory() && fs::exists(e.path() / "session.txt"))
            cases.push_back(e.path().filename().string());
    // Sorting keeps the order of the cases the same whatever order the directory lists them in.
    std::sort(cases.begin(), cases.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sessions, Golden, ::testing::ValuesIn(golden_cases()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // Test names may hold only letters, digits and underscores, so a case
                             // folder named open-basic.run becomes open_basic_run.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
