#pragma once
// The companion life-table program's bootstrap file, file no. 11: the
// bootstrap samples it drew for this cohort, each with its R0 and finite rate
// of increase lambda, and its statistics over them. A bootstrap that uses the
// same samples takes its replicates member for member from this file.
//
// Layout, read field by field like the raw data file; every value follows
// one label field, which is read and dropped whatever it says:
//   two fields, the sample-kind text;
//   label, B (the number of samples); label, n (members per sample);
//   B records: label, n member serial numbers, label, R0, label, lambda;
//   eight values, each after a label: mean, variance and S.E. of R0, R0 of
//   all individuals, mean, variance and S.E. of lambda, lambda of all
//   individuals.
// Nothing after them is read.
//
// The file is read once, whole, before the run, and its samples are kept in
// the store (LifeTableBootSample, BootR0LT, BootLambdaLT): the run reads
// nothing of the file, so a file changed, replaced or removed meanwhile
// cannot reach it.
#include <cstddef>
#include <string>
#include <variant>

#include "resampling/companion_sample_blocks.h"
#include "store/lifetabl.h"

// The sample-kind texts and the flags (EffectBoot, BissantM) each encodes.
// Any other text leaves both flags as they are.
void set_sample_kind_flags(lifetabl& s, const std::string& kind_text);

struct CompanionSamplesRead {};  // the file is in the store
// A file that is not a bootstrap file of this cohort: the message names the
// line and what stands wrong there. Nothing in the store changed.
struct CompanionSamplesRefused {
    std::string message;
};
// Sample `sample` has R0 = 0 (its Qp cannot be computed); the samples before
// it were read. Nothing in the store changed.
struct CompanionSampleWithoutR0 {
    int sample = 0;
};
using CompanionSamplesResult =
    std::variant<CompanionSamplesRead, CompanionSamplesRefused, CompanionSampleWithoutR0>;

// Reads file no. 11 at `path` (file number 7) for the cohort in the store,
// of `cohort_size` individuals. It must hold 2..100000 samples of exactly
// `cohort_size` members numbered 1..cohort_size, numbers where numbers
// belong, lambda > 0 in every sample and an R0 of all individuals other than
// 0. A file that passes these checks must also keep every result of the run
// a number (companion_limits below); the first sample that would not is
// refused. Only a file read without fault reaches the store:
// LifeTableBootFile, BootModeText and its flags, BootCount, BootSampleSize,
// every sample's members in LifeTableBootSample, BootR0LT, BootLambdaLT and
// the eight statistics. A file that cannot be opened throws FileError.
// The samples are parsed in blocks on how.threads threads, from windows of
// the file (companion_sample_blocks.h), so that the result and every message
// are those of a reading from the first byte to the last.
CompanionSamplesResult read_companion_samples(lifetabl& s, const std::string& path, int cohort_size,
                                              const SamplesReading& how = {});
// The same reading for the tests, which learn from `counts` that the blocks
// did the reading; the command has no use for it.
CompanionSamplesResult read_companion_samples(lifetabl& s, const std::string& path, int cohort_size,
                                              const SamplesReading& how, SampleBlockCounts& counts);

// The message of a refused file no. 11, and the box of a sample with R0 = 0.
inline constexpr const char* kCompanionFileTitle = "Bootstrap file no. 11";
inline constexpr const char* kZeroR0Title = "Bootstrap R0 = 0";
std::string zero_r0_text(int sample);

// The limits that keep every value computed from file no. 11 a number, on a
// cohort whose values stay below data_limits::MaxMagnitude:
// - an R0 (of a sample, or of all individuals) other than 0 has a magnitude
//   from MinR0 to below MaxMagnitude: |C0| stays below 605 x 1E+15, so Qp =
//   C0/R0 stays below 1E+33 and its sums of squares over 100000 replicates
//   far below the largest double;
// - lambda (> 0) stays below MaxMagnitude, so Omega = lambda Psi stays below
//   1E+30 (Psi is a weighted mean of c(x,j));
// - after an SASD file, when each replicate gets its stable distribution,
//   lambda^-(T A) stays at most MaxStableGrowth, A being the last age index
//   of the sample's replicate (its members' longest life, less 1) and T the
//   time unit: the unnormalised stable distribution a(x,j) is at most
//   lambda^-(T x) for each newborn (g and d share out at most the whole of an
//   age-stage cell), so its sum over at most 605 ages stays below 1E+303;
// - the statistics of the file stay below MaxMagnitude, so they print in
//   digits.
// Values a life table can give lie far inside these limits.
namespace companion_limits {
inline constexpr double MinR0 = 1e-15;  // "1E-15" in the messages
inline constexpr double MaxStableGrowth = 1e300;
}  // namespace companion_limits
