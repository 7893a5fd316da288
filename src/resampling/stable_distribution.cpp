/*
 * Projects the stable age-stage distribution of one replicate from a single newborn and turns it
 * into Psi_b and Omega_b. Each entry point first checks that row b exists and goes to
 * no_distribution when lambda_b is not above 0. Otherwise it seeds a(0,1) = 1 and runs Steps stage
 * by stage with L = lambda_b^TimeUnit. finish then normalises BootSASDRaw into BootSASD and writes
 * row b.
 */
#include "resampling/stable_distribution.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "store/flow_record.h"

namespace {

// The stage steps of the projection, each over ages first..last (both
// included, first >= 1).
struct Steps {
    ReplicateWorkspace& w;
    int m;
    // This is the discount of each age step: for example, lambda_b 1.21 with TimeUnit 0.5 gives L
    // = 1.1.
    double L;

    void first_stage(int first, int last) {
        for (int x = first; x <= last; ++x)
            w.BootSASDRaw(x, 1) = w.Gxj(x - 1, 1) * w.BootSASDRaw(x - 1, 1) / L;
    }
    // This reads stage j-1 at age x-1, so stage j-1 must be stepped over its ages before stage j
    // is.
    void stage(int j, int first, int last) {
        auto& a = w.BootSASDRaw;
        for (int x = first; x <= last; ++x)
            a(x, j) = (w.Dxj(x - 1, j - 1) * a(x - 1, j - 1) + w.Gxj(x - 1, j) * a(x - 1, j)) / L;
    }
    void male_stage(int first, int last) {
        auto& a = w.BootSASDRaw;
        for (int x = first; x <= last; ++x)
            a(x, m + 1) = (w.Dxj(x - 1, m) * a(x - 1, m - 1) + w.Gxj(x - 1, m + 1) * a(x - 1, m + 1)) / L;
    }
};

void check_rows(const SasdReplicateRows& rows, int b) {
    if (b > rows.BootPsi.rows() || b > rows.BootOmega.rows())
        throw std::logic_error("the rows of BootPsi and BootOmega are not made for replicate " +
                               std::to_string(b));
}

// Normalises a(x,j), then Psi_b and Omega_b into row b.
void finish(ReplicateWorkspace& w, int m, double lambda_b, SasdReplicateRows& rows) {
    double total = 0;
    for (int x = 0; x <= w.MaxAge; ++x)
        for (int j = 1; j <= m + 1; ++j) total += w.BootSASDRaw(x, j);
    w.BootSASDTotal = total;
    double psi = 0;
    for (int x = 0; x <= w.MaxAge; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            // Psi sums c(x,j) over the normalised a(x,j), not the raw ones.
            w.BootSASD(x, j) = w.BootSASDRaw(x, j) / total;
            psi += w.Cxj(x, j) * w.BootSASD(x, j);
        }
    rows.BootPsi(w.BootNo) = psi;
    rows.BootOmega(w.BootNo) = psi * lambda_b;
}

// Without a finite rate above 0 there is no stable distribution.
void no_distribution(ReplicateWorkspace& w, int m, SasdReplicateRows& rows) {
    for (int x = 0; x <= w.MaxAge; ++x)
        for (int j = 1; j <= m + 1; ++j) w.BootSASDRaw(x, j) = w.BootSASD(x, j) = 0;
    w.BootSASDTotal = 0;
    rows.BootPsi(w.BootNo) = 0;
    rows.BootOmega(w.BootNo) = 0;
}
}  // namespace

void CalculateSASD2(ReplicateWorkspace& w, const ReplicateInputs& in, double lambda_b,
                    SasdReplicateRows& rows) {
    check_rows(rows, w.BootNo);
    const int m = in.NumStages;
    // The negated test also sends a NaN lambda_b to no_distribution, since NaN > 0 is false.
    if (!(lambda_b > 0)) return no_distribution(w, m, rows);
    // The steps write every age from 1 on, so this clearing matters for age 0 of stages 2..m+1,
    // which the steps read at x = 1 but never write.
    for (int x = 0; x <= w.MaxAge; ++x)
        for (int j = 1; j <= m + 1; ++j) w.BootSASDRaw(x, j) = 0;
    w.BootSASDRaw(0, 1) = 1;
    Steps steps{w, m, std::pow(lambda_b, in.TimeUnit)};
    steps.first_stage(1, w.MaxAge);
    for (int j = 2; j <= m; ++j) steps.stage(j, 1, w.MaxAge);
    steps.male_stage(1, w.MaxAge);
    finish(w, m, lambda_b, rows);
}

void CalculateSASD(ReplicateWorkspace& w, const ReplicateInputs& in, double lambda_b,
                   SasdReplicateRows& rows) {
    check_rows(rows, w.BootNo);
    const int m = in.NumStages;
    if (!(lambda_b > 0)) return no_distribution(w, m, rows);
    // Nothing is cleared, so cells outside the stepped ranges keep whatever the workspace held
    // before.
    w.BootSASDRaw(0, 1) = 1;
    Steps steps{w, m, std::pow(lambda_b, in.TimeUnit)};
    const auto first = [&](int j) { return static_cast<int>(w.StageAgeRange(j, 1)); };
    const auto last = [&](int j) { return std::min(static_cast<int>(w.StageAgeRange(j, 2)), w.MaxAge); };
    steps.first_stage(1, last(1));
    for (int j = 2; j <= m; ++j)
        if (first(j) != 0) steps.stage(j, first(j), last(j));
    // The start is raised to at least 1 so that x-1 never falls below age 0.
    if (last(m + 1) != 0) steps.male_stage(std::max(first(m + 1), 1), last(m + 1));
    finish(w, m, lambda_b, rows);
}
