#pragma once
// A statistic that cannot be computed (the mean of no value, the S.D. or S.E.
// of fewer than two values, the logarithm of a rate that is not above 0) is
// printed in a report-style line in the place of its number as " - ": the
// sign position, "-" and the blank that ends a number. Every resampling and
// predation-rate file prints it so.
#include <string_view>

#include "textout/writers.h"

inline constexpr std::string_view kMissingStatistic = " - ";

// The value as a report-style number, or the missing statistic.
inline ReportLine& statistic(ReportLine& l, bool defined, double v) {
    return defined ? l.num(v) : l.text(kMissingStatistic);
}
