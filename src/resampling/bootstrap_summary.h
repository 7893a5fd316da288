#pragma once
// The summary of a bootstrap's replicates: the statistics of C0 (and, with
// the companion program's samples, of Qp, Psi, Omega and the stage
// consumption P(j)), the frequency classes of the replicate C0 values, and
// the report "_0B_Boot_Output.txt".
//
// Bootstrap statistics of values v(1..B): S = sum, Q = sum of squares;
// mean = S/B, variance = (Q - S^2/B)/(B - 1), S.E. = the square root of the
// variance: the standard deviation of the replicate values, which is the
// bootstrap standard error of the estimate. When every replicate value is the
// same the variance and S.E. are exactly 0 (the formula would leave a rounding
// remainder for a value that is not a whole number); any other variance that
// rounding makes negative counts as 0.
#include "platform/clock.h"
#include "store/lifetabl.h"

inline constexpr const char* BootReportTail = "_0B_Boot_Output.txt";

// Random mode: the C0 statistics and classes; the report lists every
// replicate's C0.
void Boot01(lifetabl& s, const platform::Clock& clock);
// Same-samples mode: Qp = C0/R0 per replicate, the statistics of C0, Qp, Psi,
// Omega and P(j) (all individuals, the "F" and the "M" sex line), the
// classes; the report lists the replicates when DetailedResults is "Yes".
void Boot01Same(lifetabl& s, const platform::Clock& clock);

// The frequency classes of the replicate C0 values, from BootMinC0 and
// BootMaxC0: 20 classes of equal width from the minimum (limits and centres
// of classes 0..23); each non-zero value counts in the class whose lower
// limit it reaches, a value equal to a limit in the class that begins there.
void bootstrap_classes(lifetabl& s);

// Among the result writers: writes its flow-record line only.
void Boot1StageMean(lifetabl& s);
// A stage table no command prints: heading row "B" and the stage numbers,
// rows "Max", "Mean", "Min", "Variance", "S.E." per stage from summary
// tables that nothing fills (so zeros), then a rule; on the open report.
void BootStageMeanSub(lifetabl& s);
