#include "lifetable/age_stage_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "lifetable/member_terms.h"
#include "lifetable/sex_line.h"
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

// c(x,j), s(x,j), s(j) and the age range of each stage from N(x,j) and T(x,j).
void finish_table(ReplicateWorkspace& w, int m) {
    const int n = w.NumIndividuals;
    const int max_age = w.MaxAge;
    // Raw rows over ages 0..max_age (at most 605) and columns 1..m+1.
    constexpr int row = cap::Stage + 1;
    const int* held_at = w.Nxj.v.data();
    const double* txj = w.Txj.v.data();
    double* cxj = w.Cxj.v.data();
    double* sxj = w.Sxj.v.data();
    for (int x = 0; x <= max_age; ++x)
        for (int j = 1; j <= m + 1; ++j)
            if (held_at[x * row + j] != 0) cxj[x * row + j] = txj[x * row + j] / held_at[x * row + j];

    for (int j = 1; j <= m + 1; ++j) w.StageAgeRange(j, 1) = w.StageAgeRange(j, 2) = -1;
    for (int x = 0; x <= max_age; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            const int held = held_at[x * row + j];
            if (held == 0) continue;
            sxj[x * row + j] = static_cast<double>(held) / n;
            w.Sj(j) += sxj[x * row + j];
            if (w.StageAgeRange(j, 1) < 0) w.StageAgeRange(j, 1) = x;
            w.StageAgeRange(j, 2) = x;
        }
    for (int j = 1; j <= m + 1; ++j)
        if (w.StageAgeRange(j, 1) < 0) w.StageAgeRange(j, 1) = 0;
}

void step_individuals(ReplicateWorkspace& w, int m) {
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

    const SexLineMasks& codes = w.SexMask;
    for (int i = 1; i <= n; ++i) {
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
                    const int target = j < m - 1 ? j + 1 : (is_female(codes, k) ? m : m + 1);
                    if (j == m - 1 && !is_female(codes, k))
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
                const int target = is_female(codes, k) ? m : m + 1;
                w.Nxj(x, target) += 1;
                w.Gxj(x - 1, target) += share[static_cast<std::size_t>(target)];
                remaining -= 1;
                if (remaining == 0) w.CurrentStage(k) = dead;
            }
        }
    }

    finish_table(w, m);
}

// sum(held, c): 1/held added c times to 0, as the stepping form adds one
// individual's share at a time; a table over every held count up to the
// cohort capacity (row `held` starts at held (held + 1) / 2), so the counting
// form gives the same bits.
const double* repeated_shares() {
    static const std::vector<double> table = [] {
        std::vector<double> t;
        t.reserve(static_cast<std::size_t>((cap::Individual + 1) * (cap::Individual + 2) / 2));
        for (int h = 0; h <= cap::Individual; ++h) {
            const double share = h != 0 ? 1.0 / h : 0;
            double sum = 0;
            t.push_back(0);
            for (int k = 1; k <= h; ++k) t.push_back(sum += share);
        }
        return t;
    }();
    return table.data();
}

// sum(held, c) from the table of repeated_shares().
inline double repeated_share(const double* shares, int held, int c) {
    return shares[held * (held + 1) / 2 + c];
}

// The counting form: each individual's stages are intervals of ages, so N(x,j)
// and the numbers that stay or move on come from the interval ends, and
// g(x,j), d(x,j) from those counts. Gives the bits of the stepping form.
// Without `Growth` g(x,j) and d(x,j) are left as they were, without `Cells`
// s(j) and the stages' age ranges. False, with the tables untouched, for a
// cohort it cannot take (a member the counting form cannot take, or one
// living beyond MaxAge).
template <bool Growth, bool Cells>
bool count_individuals(ReplicateWorkspace& w, ReplicateMembers& members, int m) {
    const int n = w.NumIndividuals;
    const int max_age = w.MaxAge;
    if (max_age < 0) return false;
    for (int k = 1; k <= n; ++k) {
        const IndividualTerms& t = members(k);
        if (!t.countable || t.end_age - 1 > max_age) return false;
    }

    // Every table here is laid out by age, then column, as the stays' cells.
    constexpr int row = cap::Stage + 1;
    int* occupancy = w.OccupancyChange.v.data();
    int* stay = w.StayCount.v.data();
    int* move = w.MoveCount.v.data();
    const std::size_t work_cells = static_cast<std::size_t>(max_age + 2) * row;
    std::fill_n(occupancy, work_cells, 0);
    if constexpr (Growth) {
        std::fill_n(stay, work_cells, 0);
        std::fill_n(move, work_cells, 0);
    }

    for (int k = 1; k <= n; ++k) {
        const IndividualTerms& t = members(k);
        // Every member has m stays, so this loop turns the same way for all.
        for (int s = 0; s < t.stays; ++s) {
            const IndividualTerms::Stay& st = t.stay[static_cast<std::size_t>(s)];
            occupancy[st.first_cell] += 1;
            occupancy[st.end_cell] -= 1;
            if constexpr (Growth) {
                stay[st.first_cell] += 1;
                stay[st.last_cell] -= 1;
                move[st.move_cell] += 1;
            }
        }
    }

    const double* shares = repeated_shares();
    // Raw rows: the loops stay within ages 0..max_age and columns 1..m+1.
    // Ages in order, the columns side by side: N(x,j) from the interval
    // ends, then c(x,j), s(x,j), s(j) and each column's age range as
    // finish_table gives them (s(j) adds its ages in the same order).
    int* held_at = w.Nxj.v.data();
    double* g = w.Gxj.v.data();
    double* d = w.Dxj.v.data();
    double* sxj = w.Sxj.v.data();
    double* cxj = w.Cxj.v.data();
    const double* txj = w.Txj.v.data();
    if (w.SurvivalShareOf != n) {
        for (int h = 0; h <= n; ++h) w.SurvivalShare(h) = static_cast<double>(h) / n;
        w.SurvivalShareOf = n;
    }
    const double* share_of = w.SurvivalShare.v.data();
    std::array<int, row> held{}, staying{}, first{}, last{};
    std::array<double, row> sj{};
    first.fill(-1);
    last.fill(-1);
    for (int x = 0; x <= max_age; ++x) {
        const int base = x * row;
        // N(x,j): every column of the row side by side.
        for (std::size_t j = 0; j < row; ++j) held[j] += occupancy[static_cast<std::size_t>(base) + j];
        for (int j = 1; j <= m + 1; ++j) {
            const int cell = base + j;
            const int h = held[static_cast<std::size_t>(j)];
            held_at[cell] = h;
            if constexpr (Growth) {
                const int s = staying[static_cast<std::size_t>(j)] += stay[cell];
                g[cell] = x < max_age && s != 0 ? repeated_share(shares, h, s) : 0;
            }
            if (h == 0) {
                sxj[cell] = cxj[cell] = 0;
                continue;
            }
            cxj[cell] = txj[cell] / h;
            sxj[cell] = share_of[h];
            if constexpr (Cells) {
                sj[static_cast<std::size_t>(j)] += sxj[cell];
                if (first[static_cast<std::size_t>(j)] < 0) first[static_cast<std::size_t>(j)] = x;
                last[static_cast<std::size_t>(j)] = x;
            }
        }
    }
    if constexpr (Cells) {
        for (int j = 1; j <= m + 1; ++j) {
            w.Sj(j) = sj[static_cast<std::size_t>(j)];
            w.StageAgeRange(j, 1) =
                first[static_cast<std::size_t>(j)] < 0 ? 0 : first[static_cast<std::size_t>(j)];
            w.StageAgeRange(j, 2) = last[static_cast<std::size_t>(j)];
        }
    }
    if constexpr (Growth) {
        for (int x = 0; x <= max_age; ++x)
            for (int j = 1; j <= m + 1; ++j) {
                // d(x,m) holds the males' move out of the last pre-adult stage.
                const int cell = x * row + j;
                const int moved = j <= m && x < max_age ? move[cell] : 0;
                d[cell] =
                    moved != 0 ? repeated_share(shares, held_at[x * row + (j == m ? m - 1 : j)], moved) : 0;
            }
    }
    return true;
}

bool count_individuals(ReplicateWorkspace& w, ReplicateMembers& members, int m, bool growth, bool cells) {
    if (growth)
        return cells ? count_individuals<true, true>(w, members, m)
                     : count_individuals<true, false>(w, members, m);
    return cells ? count_individuals<false, true>(w, members, m)
                 : count_individuals<false, false>(w, members, m);
}

// The table of the cohort in `w` whose members `members` gives. The stepping
// form reads the members' records from the workspace: a workspace whose
// members are the run's observed individuals gets their durations first.
void build_age_stage_table(ReplicateWorkspace& w, ReplicateMembers& members, int m, bool growth, bool cells) {
    if (count_individuals(w, members, m, growth, cells)) return;
    if (members.observed()) {
        for (int k = 1; k <= w.NumIndividuals; ++k) {
            const IndividualTerms& t = members(k);
            for (int j = 0; j <= cap::Stage; ++j)
                w.Duration(k, j) = t.recorded_duration[static_cast<std::size_t>(j)];
            w.SexMask(k) = t.sex;
        }
    }
    step_individuals(w, m);
}

}  // namespace

void life03_by_steps(ReplicateWorkspace& w, int stages) {
    step_individuals(w, stages);
}

void life03(lifetabl& s) {
    Trace(s, "life03");
    sex_line_masks(s, s, s.SexMask);
    ReplicateMembers members(s.workspace(), nullptr, s.NumStages, s.TimeUnit);
    build_age_stage_table(s.workspace(), members, s.NumStages, true, true);
}

void life03Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs) {
    ReplicateMembers members(w, inputs);
    build_age_stage_table(w, members, inputs.NumStages, inputs.GrowthTables, inputs.WorkspaceCells);
}
