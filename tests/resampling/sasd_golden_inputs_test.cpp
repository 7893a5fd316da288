// The input files of the SASD golden cases are ours: the mixed cohort's data
// file and the SASD files written from its own life table (support/sasd_files).
// PRADAMO_REGENERATE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/boot_samples_file.h"
#include "support/cohort_fixtures.h"
#include "support/sasd_files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Input {
    const char* folder;
    const char* name;
    std::string text;
};

// Compares each input file with the text the generators give; with
// PRADAMO_REGENERATE_GOLDEN=1 writes it first.
template <std::size_t N>
void check_inputs(const Input (&inputs)[N]) {
    const char* regenerate = std::getenv("PRADAMO_REGENERATE_GOLDEN");
    for (const Input& in : inputs) {
        const fs::path path = fs::path(PRADAMO_GOLDEN) / in.folder / in.name;
        if (regenerate && std::string(regenerate) == "1") {
            fs::create_directories(path.parent_path());
            write_bytes(path.string(), in.text);
        }
        EXPECT_EQ(read_bytes(path.string()), in.text) << path;
    }
}

TEST(SasdGoldenInputs, AreTheMixedCohortsOwnFiles) {
    const cohort_fixture::Cohort mixed = cohort_fixture::mixed_fixture();
    const sasd_fixture::Eggs eggs = sasd_fixture::mixed_fixture_eggs();
    const Input inputs[] = {
        {"sasd10_mixed", "mixed.txt", cohort_fixture::data_file_text(mixed)},
        {"sasd10_mixed", "mixed_10_SASD.txt", sasd_fixture::sasd10_text(mixed, eggs, "In Row")},
        {"sasd10a_mixed", "mixed.txt", cohort_fixture::data_file_text(mixed)},
        {"sasd10a_mixed", "mixed_10A_SASD.txt", sasd_fixture::sasd10a_text(mixed, eggs, "In Column")},
    };
    check_inputs(inputs);
}

// The bootstrap cases of the decimal cohort: its data file, its SASD file
// no. 10 and a file no. 11 of 40 samples whose R0 and lambda are decimals too.
TEST(SasdGoldenInputs, AreTheDecimalCohortsOwnFiles) {
    const cohort_fixture::Cohort decimal = cohort_fixture::decimal_fixture();
    boot_samples_fixture::SamplesFile samples = boot_samples_fixture::drawn_samples(40, 12, 11);
    for (std::size_t b = 0; b < samples.samples.size(); ++b) {
        samples.samples[b].r0 = 4.7 + .3 * static_cast<double>(b % 5);
        samples.samples[b].lambda = 1.07 + .01 * static_cast<double>(b % 3);
    }
    const double stats[8] = {5.3, .41, .1, 5.3, 1.08, .0007, .0041, 1.081};
    std::copy(std::begin(stats), std::end(stats), samples.stats);
    const std::string data = cohort_fixture::data_file_text(decimal);
    const Input inputs[] = {
        {"boot_random_decimal", "decimal.txt", data},
        {"boot_sasd_decimal", "decimal.txt", data},
        {"boot_sasd_decimal", "decimal_10_SASD.txt",
         sasd_fixture::sasd10_text(decimal, sasd_fixture::decimal_fixture_eggs(), "In Row")},
        {"boot_sasd_decimal", "decimal_11_Boot.txt", boot_samples_fixture::samples_file_text(samples)},
    };
    check_inputs(inputs);
}

}  // namespace
