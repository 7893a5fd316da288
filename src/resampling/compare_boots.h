#pragma once
// The comparison of two bootstraps: the net consumption rate C0 of this
// program start's bootstrap (treatment 1) against the bootstrap values of a
// second treatment read from a file, by
//   t = |mean2 - mean1| / sqrt(var1 + var2),
// where the variances are the two bootstrap variances of C0. A bootstrap
// variance is already the variance of the estimate (its root is the S.E. the
// bootstrap report prints), so it is not divided by a sample size again.
//
// The second bootstrap file, field by field (fields end at commas and line
// ends, as in the data file): three texts, the first naming treatment 2; one
// label; the sample size of treatment 2; one label; the number B2 of bootstrap
// values; then B2 records, each its serial number and its value, numbered
// 1..B2 in order. Labels are read by their place, never by their text, and
// nothing after the B2 records is read.
#include <optional>
#include <string>
#include <vector>

#include "store/lifetabl.h"

// The second bootstrap file as read.
struct SecondBootstrap {
    std::string header1, header2, header3;
    int n = 0;                   // sample size of treatment 2
    std::vector<double> values;  // the B2 values in file order
};

// What follows BaseName in the name of the comparison's file.
inline constexpr const char* ComparisonFileTail = "_6-Compare2Bs-output.txt";

// The fewest and the most bootstrap values of a second file.
inline constexpr int kFewestSecondValues = 2;
inline constexpr int kMostSecondValues = cap::Replicate;

// Why this program start has nothing to compare: the message, or nothing once
// a bootstrap has run to its end here (RunMode "b", ResamplingDone "yes").
std::optional<std::string> missing_bootstrap(const lifetabl& s);

// Reads the second bootstrap file at `path` (on file number 3, closed again).
// A file that does not hold the layout above (counts that are not whole
// numbers or out of range, a value that is not a number, fewer values than
// announced, records out of order) is refused: the message names what the file
// should hold and what it holds instead; `second` is not to be used then.
std::optional<std::string> read_second_bootstrap(lifetabl& s, const std::string& path,
                                                 SecondBootstrap& second);

// Treatment 2's sums, mean, variance (exactly 0 when the file's values are all
// the same, a negative one from rounding taken as 0) and S.E., and t, into the
// Compare2 cells, with Compare2File = `path`. Refused, with the store
// unchanged, when t has no finite value (both variances 0, or values too
// large to square).
std::optional<std::string> compare_two_bootstraps(lifetabl& s, const std::string& path,
                                                  const SecondBootstrap& second);

// BaseName & "_6-Compare2Bs-output.txt" (OutputFileName), on file number 3:
// the two treatments' mean, variance and S.E. side by side, and t.
void write_comparison_file(lifetabl& s);
