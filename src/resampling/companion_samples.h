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
#include <string>
#include <variant>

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

// Reads file no. 11 at `path` (file number 7) for a cohort of `cohort_size`
// individuals. It must hold 2..100000 samples of exactly `cohort_size`
// members numbered 1..cohort_size, numbers where numbers belong, lambda > 0
// in every sample and an R0 of all individuals other than 0. Only a file read
// without fault reaches the store: LifeTableBootFile, BootModeText and its
// flags, BootCount, BootSampleSize, the last sample in LifeTableBootSample,
// where each sample's members stand (LifeTableBootSampleAt), BootR0LT,
// BootLambdaLT and the eight statistics. A file that cannot be opened throws
// FileError.
CompanionSamplesResult read_companion_samples(lifetabl& s, const std::string& path, int cohort_size);

// Sample b's members read again from file no. 11 (LifeTableBootFile), at
// LifeTableBootSampleAt(b): one reader per thread of a bootstrap. Throws
// std::runtime_error when the file cannot be opened or no longer holds the
// sample as it was checked.
class CompanionSampleReader {
   public:
    explicit CompanionSampleReader(const lifetabl& s);
    // The BootSampleSize members of sample b into out[0..n-1].
    void members(int b, std::uint16_t* out);

   private:
    const lifetabl& s_;
    InputFile in_;
};

// The message of a refused file no. 11, and the box of a sample with R0 = 0.
inline constexpr const char* kCompanionFileTitle = "Bootstrap file no. 11";
inline constexpr const char* kZeroR0Title = "Bootstrap R0 = 0";
std::string zero_r0_text(int sample);
