#pragma once
// A statistic that was not computed (the mean, maximum or minimum of no
// value, the S.D. or S.E. of fewer than two values, a figure about the adults
// of a sex the cohort has none of, the logarithm of a rate that is not above
// 0) is printed in a report-style line in the place of its number, never as a
// 0 that would read as a measured value. Its "-" stands where the number's
// first digit would stand.
//
// After a label, and in the resampling and predation-rate files, it is
// " - ": the sign position, "-" and the blank that ends a number.
//
// In a column of the basic report's Tables 1 to 3 it is " -", without that blank:
// the next column or the row's own end follows.
#include <string_view>

#include "textout/number_text.h"
#include "textout/writers.h"

inline constexpr std::string_view kMissingStatistic = " - ";
inline constexpr std::string_view kMissingCell = " -";

// The value as a report-style number, or the missing statistic.
inline ReportLine& statistic(ReportLine& l, bool defined, double v) {
    return defined ? l.num(v) : l.text(kMissingStatistic);
}

// A statistic of a table's column: its value, printed rounded to `decimals`
// (in full when `decimals` is negative), or not computed.
struct StatisticCell {
    double value = 0;
    int decimals = -1;
    bool computed = true;
};

// The cell at column `col`: the number (its sign position at `col`) or the
// missing cell (its "-" one column right, under the number's first digit).
inline ReportLine& statistic_cell(ReportLine& l, int col, const StatisticCell& c) {
    l.col(col);
    if (!c.computed) return l.text(kMissingCell);
    return l.num(c.decimals < 0 ? c.value : round_decimals(c.value, c.decimals));
}
