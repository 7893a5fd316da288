// The input files of the SASD golden cases are ours: the mixed cohort's data
// file and the SASD files written from its own life table (support/sasd_files).
// PRADAMO_REGENERATE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/cohort_fixtures.h"
#include "support/sasd_files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(SasdGoldenInputs, AreTheMixedCohortsOwnFiles) {
    const cohort_fixture::Cohort mixed = cohort_fixture::mixed_fixture();
    const sasd_fixture::Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    struct Input {
        const char* folder;
        const char* name;
        std::string text;
    };
    const Input inputs[] = {
        {"sasd10_mixed", "mixed.txt", cohort_fixture::data_file_text(mixed)},
        {"sasd10_mixed", "mixed_10_SASD.txt", sasd_fixture::sasd10_text(mixed, eggs, "In Row")},
        {"sasd10a_mixed", "mixed.txt", cohort_fixture::data_file_text(mixed)},
        {"sasd10a_mixed", "mixed_10A_SASD.txt", sasd_fixture::sasd10a_text(mixed, eggs, "In Column")},
    };
    const char* regenerate = std::getenv("PRADAMO_REGENERATE_GOLDEN");
    for (const Input& in : inputs) {
        const fs::path path = fs::path(PRADAMO_GOLDEN) / in.folder / in.name;
        if (regenerate && std::string(regenerate) == "1") write_bytes(path.string(), in.text);
        EXPECT_EQ(read_bytes(path.string()), in.text) << path;
    }
}

}  // namespace
