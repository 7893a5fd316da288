#pragma once
// The basic run's results as the result windows show them.
#include <memory>
#include <string>

#include "store/lifetabl.h"

// Keeps what the tabbed result window and the stage-means page read in
// `BasicResults` and sets `BasicResultsKept` to "Yes". Basic Run calls it
// once, right after its analysis steps, before any resampling can run.
void take_result_snapshot(lifetabl& s);

// What those windows show: the kept results, or, before Basic Run has kept
// any, the store's current values.
std::unique_ptr<BasicRunResults> results_to_show(const lifetabl& s);

// The S.E. cell of a stage in the result windows: S.D. / square root of n,
// rounded to `decimals`; "-" for a stage that no individual completed (n = 0),
// which has no S.E.
std::string standard_error_text(double sd, int n, int decimals);
