/*
 * Keeps a copy of the basic run's result tables in the store and decides which copy the result
 * windows read. copy_results copies the listed fields from the store's current values.
 * take_result_snapshot keeps them in BasicResults; results_to_show returns either that kept copy
 * or a fresh copy of the current values.
 */
#include "windows/basic_results.h"

#include <cmath>

#include "textout/number_text.h"

namespace {

void copy_results(const lifetabl& s, BasicRunResults& r) {
    r.MaxAge = s.MaxAge;
    r.NumStages = s.NumStages;
    r.StageName = s.StageName;
    r.StageAgeRange = s.StageAgeRange;
    r.Sxj = s.Sxj;
    r.Gxj = s.Gxj;
    r.Dxj = s.Dxj;
    r.Cxj = s.Cxj;
    r.Lx = s.Lx;
    r.Kx = s.Kx;
    r.StageConsN = s.StageConsN;
    r.StageConsMean = s.StageConsMean;
    r.StageConsSD = s.StageConsSD;
    r.DurN = s.DurN;
    r.DurMean = s.DurMean;
    r.DurSD = s.DurSD;
    r.TotalConsMean = s.TotalConsMean;
    r.TotalConsSD = s.TotalConsSD;
    r.TotalConsSE = s.TotalConsSE;
}

}  // namespace

void take_result_snapshot(lifetabl& s) {
    copy_results(s, s.BasicResults);
    s.BasicResultsKept = "Yes";
}

std::unique_ptr<BasicRunResults> results_to_show(const lifetabl& s) {
    auto r = std::make_unique<BasicRunResults>();
    // Only the exact text "Yes" selects the kept copy; any other value reads the current values.
    if (s.BasicResultsKept == "Yes")
        *r = s.BasicResults;
    else
        copy_results(s, *r);
    return r;
}

std::string standard_error_text(double sd, int n, int decimals) {
    // Returns "-" instead of dividing by zero. Otherwise, for example, sd 2.0 with n 4 gives 2 / 2
    // = 1.
    if (n == 0) return "-";
    return display_rounded(sd / std::sqrt(static_cast<double>(n)), decimals);
}
