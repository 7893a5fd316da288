// A whole Basic Run, byte for byte: the complete basic output report and every
// figure, exchange and export file, for two of our cohorts. Each case folder
// under tests/golden holds the cohort's data file and, in expected/, every
// file the run writes beside it. The analysis steps run in the Basic Run's
// order through the same functions the Basic Run command calls. The same
// folders are sessions of pradamo-script (tests/script/golden_test.cpp) that
// click Open data file and Basic Run and must leave the same files. See
// tests/golden/README.md for how to regenerate the expected files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/analysis_steps.h"
#include "support/cohort_builder.h"
#include "support/cohort_fixtures.h"
#include "support/temp_dir.h"

using namespace cohort_fixture;
namespace fs = std::filesystem;

namespace {

bool regenerating() {
    const char* v = std::getenv("PRADAMO_REGENERATE_GOLDEN");
    return v && std::string(v) == "1";
}

std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) names.insert(e.path().filename().string());
    return names;
}

// The case folders double as sessions of pradamo-script (session.txt), whose
// expected output also holds what the runner printed.
bool is_session_output(const std::string& name) {
    return name == "stdout.txt" || name == "exit-code.txt";
}

struct GoldenCase {
    const char* folder;
    const char* data_file;
    Cohort (*cohort)();
};

class BasicRunGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(BasicRunGolden, WritesExactlyTheExpectedFiles) {
    const GoldenCase& c = GetParam();
    const fs::path dir = fs::path(PRADAMO_GOLDEN) / c.folder;
    const fs::path expected_dir = dir / "expected";
    const Cohort cohort = c.cohort();

    TempDir work;
    auto s = make_store();
    platform::FormState form1;
    const std::string data = run_basic_steps(*s, cohort, work.path(), form1, c.data_file);
    std::set<std::string> produced = files_in(work.path());
    produced.erase(c.data_file);

    if (regenerating()) {
        fs::create_directories(dir);
        write_bytes((dir / c.data_file).string(), read_bytes(data));
        // What a session through pradamo-script printed stays (see golden_test).
        for (const auto& name : files_in(expected_dir))
            if (!is_session_output(name)) fs::remove(expected_dir / name);
        fs::create_directories(expected_dir);
        for (const auto& name : produced) fs::copy_file(work.path() / name, expected_dir / name);
        GTEST_SKIP() << "regenerated " << dir;
    }

    EXPECT_EQ(read_bytes((dir / c.data_file).string()), read_bytes(data)) << "the case's data file";
    std::set<std::string> expected;
    for (const auto& name : files_in(expected_dir))
        if (!is_session_output(name)) expected.insert(name);
    EXPECT_EQ(produced, expected) << "files written by the run";
    for (const auto& name : expected) {
        if (!produced.count(name)) continue;
        EXPECT_EQ(read_bytes((work.path() / name).string()), read_bytes((expected_dir / name).string()))
            << name << " differs";
    }
}

Cohort mixed() {
    return mixed_fixture();
}
Cohort half_unit() {
    return half_unit_fixture();
}

INSTANTIATE_TEST_SUITE_P(Cases, BasicRunGolden,
                         ::testing::Values(GoldenCase{"basic_run_mixed", "mixed.txt", mixed},
                                           GoldenCase{"basic_run_half_unit", "half.txt", half_unit}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.folder);
                         });

}  // namespace
