#pragma once
// Files no. 11 of our own: the companion life-table program's bootstrap
// samples of a cohort, in the layout the Bootstrap command reads (every value
// after one label line).
#include <string>
#include <vector>

namespace boot_samples_fixture {

struct Sample {
    std::vector<int> members;  // serial numbers 1..N
    double r0 = 1, lambda = 1;
};

struct SamplesFile {
    std::string kind = "AllBoot-Yes and BissantM-No";
    std::vector<Sample> samples;
    // Mean, variance, S.E. of R0, R0 of all, and the same of lambda.
    double stats[8] = {10, 4, 2, 12, 1.1, .01, .1, 1.2};
};

std::string samples_file_text(const SamplesFile& f);

// `count` samples of `n` members drawn from 1..n by a seeded generator, with
// R0 and lambda varying from sample to sample.
SamplesFile drawn_samples(int count, int n, unsigned seed);

// The file of drawn_samples(count, n, seed) written to `path` sample by
// sample, so that a large file (100000 samples of 355 members, 170 MB) is
// never held in memory.
void write_drawn_samples_file(const std::string& path, int count, int n, unsigned seed);

}  // namespace boot_samples_fixture
