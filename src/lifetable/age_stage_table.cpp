#include "lifetable/age_stage_table.h"

#include <array>

#include "store/flow_record.h"
#include "store/replicate_tables.h"

namespace {

// 1/N(x-1,j) of every column, the share one individual adds to g or d at
// x-1; 0 for a column nobody held (which then adds nothing). Computing it
// once per age gives the very same value each individual adds.
using Shares = std::array<double, cap::Stage + 2>;
void shares_of_previous_age(const ReplicateWorkspace& w, int x, int m, Shares& share) {
    for (int j = 1; j <= m + 1; ++j) {
        const int held = w.Nxj(x - 1, j);
        share[static_cast<std::size_t>(j)] = held != 0 ? 1.0 / held : 0;
    }
}

// One time unit of stage j's counter: a death stage's counter (0 or less)
// counts up and the individual dies when it reaches 0; a completed stage's
// counter counts down. Returns true when the individual dies.
bool step_counter(double& remaining) {
    if (remaining <= 0) {
        remaining += 1;
        return remaining == 0;
    }
    remaining -= 1;
    return false;
}

void build_age_stage_table(ReplicateWorkspace& w, int m) {
    const int n = w.NumIndividuals;
    const int max_age = w.MaxAge;
    const int dead = m + 1;

    for (int x = 0; x <= max_age; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            w.Gxj(x, j) = w.Dxj(x, j) = w.Sxj(x, j) = w.Cxj(x, j) = 0;
            w.Nxj(x, j) = 0;
        }
    for (int j = 1; j <= m + 1; ++j) w.Sj(j) = 0;
    if (max_age >= 0) w.Nxj(0, 1) = n;

    std::array<bool, cap::Individual + 1> female{};
    for (int i = 1; i <= n; ++i) {
        female[static_cast<std::size_t>(i)] = w.SexCode(i) == "F";
        for (int j = 1; j <= m; ++j) w.RemainingDays(i, j) = w.Duration(i, j);
        double& first = w.RemainingDays(i, 1);
        if (first <= 0) {
            first += 1;
            w.CurrentStage(i) = first >= 0 ? dead : 1;
        } else {
            first -= 1;
            w.CurrentStage(i) = 1;
        }
    }

    Shares share{};
    for (int x = 1; x <= max_age; ++x) {
        shares_of_previous_age(w, x, m, share);
        for (int k = 1; k <= n; ++k) {
            if (w.CurrentStage(k) > m) continue;
            const int j = static_cast<int>(w.CurrentStage(k));
            if (j <= m - 1) {
                if (w.RemainingDays(k, j) == 0) {
                    // Stage complete: on to the next stage, or to the adult
                    // column of the individual's sex.
                    w.CurrentStage(k) += 1;
                    const int target = j < m - 1 ? j + 1 : (female[k] ? m : m + 1);
                    if (j == m - 1 && !female[k])
                        w.Dxj(x - 1, m) += share[static_cast<std::size_t>(m - 1)];
                    else
                        w.Dxj(x - 1, j) += share[static_cast<std::size_t>(j)];
                    w.Nxj(x, target) += 1;
                    if (step_counter(w.RemainingDays(k, j + 1))) w.CurrentStage(k) = dead;
                } else {
                    w.Nxj(x, j) += 1;
                    w.Gxj(x - 1, j) += share[static_cast<std::size_t>(j)];
                    if (step_counter(w.RemainingDays(k, j))) w.CurrentStage(k) = dead;
                }
            } else {
                double& remaining = w.RemainingDays(k, m);
                if (remaining == 0) {
                    w.CurrentStage(k) = dead;
                    continue;
                }
                const int target = female[k] ? m : m + 1;
                w.Nxj(x, target) += 1;
                w.Gxj(x - 1, target) += share[static_cast<std::size_t>(target)];
                remaining -= 1;
                if (remaining == 0) w.CurrentStage(k) = dead;
            }
        }
    }

    for (int x = 0; x <= max_age; ++x)
        for (int j = 1; j <= m + 1; ++j)
            if (w.Nxj(x, j) != 0) w.Cxj(x, j) = w.Txj(x, j) / w.Nxj(x, j);

    for (int j = 1; j <= m + 1; ++j) w.StageAgeRange(j, 1) = w.StageAgeRange(j, 2) = -1;
    for (int x = 0; x <= max_age; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            if (w.Nxj(x, j) == 0) continue;
            w.Sxj(x, j) = static_cast<double>(w.Nxj(x, j)) / n;
            w.Sj(j) += w.Sxj(x, j);
            if (w.StageAgeRange(j, 1) < 0) w.StageAgeRange(j, 1) = x;
            w.StageAgeRange(j, 2) = x;
        }
    for (int j = 1; j <= m + 1; ++j)
        if (w.StageAgeRange(j, 1) < 0) w.StageAgeRange(j, 1) = 0;
}

}  // namespace

void life03(lifetabl& s) {
    Trace(s, "life03");
    build_age_stage_table(s.workspace(), s.NumStages);
}

void life03Boot(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "life03Boot");
    life03Boot(s.workspace(), replicate_inputs(s));
}

void life03Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs) {
    build_age_stage_table(w, inputs.NumStages);
}
