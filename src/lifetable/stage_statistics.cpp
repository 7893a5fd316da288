#include "lifetable/stage_statistics.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "lifetable/member_terms.h"
#include "lifetable/stage_statistics_blocks.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"

using namespace stage_blocks;

namespace {

int rounded_max_age(double max_life_index) {
    return static_cast<int>(std::nearbyint(max_life_index));
}

// S1's S.D. of the members' stage durations, which the workspace keeps.
void durations_spread(ReplicateWorkspace& w, ReplicateMembers& members, int m) {
    std::array<descriptive::Tally, cap::Stage + 1> tallies{};
    for (int k = 1; k <= members.count(); ++k) {
        const IndividualTerms& t = members(k);
        for (int j = 1; j <= m; ++j) {
            const auto slot = static_cast<std::size_t>(j);
            if (t.survived_count[slot] != 0) tallies[slot].add(t.duration[slot]);
        }
    }
    for (int j = 1; j <= m; ++j) w.DurSD(j) = tallies[static_cast<std::size_t>(j)].summary().sd;
}

}  // namespace

void life01(lifetabl& s) {
    Trace(s, "life01");
    const int m = s.NumStages;
    const int lines = s.SexCount;
    SexLineMasks masks{};
    sex_line_masks(s, s, masks);
    const Input in{s, m, lines, s.TimeUnit, masks};

    Slots slots{};
    SexSlots sex_slots{};

    // S1: stage durations.
    stage_durations(in, slots);
    for (int j = 1; j <= m; ++j) {
        s.DurN(j) = s.DurNCopy(j) = slots[j].n;
        s.DurMean(j) = slots[j].mean;
        s.DurSD(j) = slots[j].sd;
    }

    // S2: stage durations by sex line.
    stage_durations_by_sex(in, sex_slots);
    for (int g = 1; g <= lines; ++g)
        for (int j = 1; j <= m; ++j) {
            const Summary& r = sex_slots[g][j];
            s.DurNSex(g, j) = r.n;
            s.DurMeanSex(g, j) = r.mean;
            s.DurSDSex(g, j) = r.sd;
        }

    // S3: development times, then the last age of the run.
    development_times(in, slots);
    for (int j = 2; j <= m; ++j) {
        s.CumN(j) = slots[j].n;
        s.CumMean(j) = slots[j].mean;
        s.CumVar(j) = slots[j].var;
        s.CumSD(j) = slots[j].sd;
        s.CumSE(j) = slots[j].se;
    }
    s.MaxAge = rounded_max_age(s.MaxLifeIndex);
    if (s.BootNo == 0) s.MaxAgeBasic = s.MaxAge;

    // S4: development times by sex line and pre-adult times.
    development_times_by_sex(in, sex_slots, s.PreadultTime);
    for (int g = 1; g <= lines; ++g)
        for (int j = 2; j <= m; ++j) {
            const Summary& r = sex_slots[g][j];
            s.CumNSex(g, j) = r.n;
            s.CumMeanSex(g, j) = r.mean;
            s.CumSDSex(g, j) = r.sd;
        }

    // S5: P(j), consumption of the survivors of each stage; S6: U(j), of the
    // entrants of each stage, and the adults.
    SurvivedAndEntered consumption;
    stage_consumption(in, consumption);
    for (int j = 1; j <= m + 3; ++j) {
        const Summary& r = consumption.survived[j];
        s.StageConsN(j) = s.StageConsNCopy(j) = r.n;
        s.StageConsMean(j) = r.mean;
        s.StageConsVar(j) = r.var;
        s.StageConsSD(j) = r.sd;
        s.StageConsSE(j) = r.se;
        if (j <= m + 2) {
            s.StageConsMax(j) = consumption.survived_extremes[j].max();
            s.StageConsMin(j) = consumption.survived_extremes[j].min();
        }
    }
    for (int j = 1; j <= m + 3; ++j) {
        const Summary& r = consumption.entered[j];
        s.EnteredConsN(j) = s.EnteredConsNCopy(j) = r.n;
        s.EnteredConsMean(j) = s.EnteredConsMeanCopy(j) = r.mean;
        s.EnteredConsSD(j) = r.sd;
        s.EnteredConsMax(j) = consumption.entered_extremes[j].max();
        s.EnteredConsMin(j) = consumption.entered_extremes[j].min();
    }
    s.NumAdults = s.NumAdultsCopy = consumption.entered[m].n;
    s.NumFemales = s.NumFemalesCopy = consumption.entered[m + 1].n;
    s.NumMales = s.NumMalesCopy = consumption.entered[m + 2].n;

    // S7: stage consumption by sex line.
    consumption_by_sex(in, sex_slots);
    for (int g = 1; g <= lines; ++g)
        for (int j = 1; j <= m; ++j) {
            const Summary& r = sex_slots[g][j];
            s.ConsNSex(g, j) = r.n;
            s.ConsNSexCopy(g, j) = r.n;
            s.ConsMeanSex(g, j) = r.mean;
            s.ConsVarSex(g, j) = r.var;
            s.ConsSDSex(g, j) = r.sd;
            s.ConsSESex(g, j) = r.se;
        }
}

void Life01Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs, LifeTableReplicateRows& rows) {
    const int m = inputs.NumStages;
    const int lines = inputs.SexCount;
    const int b = w.BootNo;
    constexpr std::size_t slots = cap::Stage + 1;
    // Counts of at most 355 members.
    using Counts = IndividualTerms::Counts;
    using Sums = IndividualTerms::Slots;
    // S1 (durations: the survivors' counts of slots 1..m), S3, S5, S6 and S7:
    // counts and sums only, since a replicate keeps their means.
    Counts developed{}, survived{}, entered{};
    Sums duration_sum{}, development_sum{}, survived_sum{}, entered_sum{};
    std::array<Counts, cap::SexLine + 1> by_sex{};
    std::array<Sums, cap::SexLine + 1> by_sex_sum{};
    const unsigned line_bits = ((1u << (lines + 1)) - 2u) & kLineBits;

    // One pass over the members in order: every slot adds its values in
    // member order, as a pass per block would. A member adds to every slot
    // (0 where it does not count), so the slots run side by side.
    ReplicateMembers members(w, inputs);
    for (int k = 1; k <= members.count(); ++k) {
        const IndividualTerms& t = members(k);
        for (std::size_t j = 0; j < slots; ++j) {
            duration_sum[j] += t.duration[j];
            development_sum[j] += t.development[j];
            survived_sum[j] += t.survived[j];
            entered_sum[j] += t.entered[j];
            developed[j] = static_cast<std::int16_t>(developed[j] + t.development_count[j]);
            survived[j] = static_cast<std::int16_t>(survived[j] + t.survived_count[j]);
            entered[j] = static_cast<std::int16_t>(entered[j] + t.entered_count[j]);
        }
        // A member's sex lines (S7, stages 1..m: the survivors' values).
        for (unsigned on = t.sex & line_bits; on != 0; on &= on - 1) {
            const auto g = static_cast<std::size_t>(std::countr_zero(on));
            for (std::size_t j = 0; j < slots; ++j) {
                by_sex_sum[g][j] += t.survived[j];
                by_sex[g][j] = static_cast<std::int16_t>(by_sex[g][j] + t.survived_count[j]);
            }
        }
    }

    const auto mean = [](int n, double sum) { return descriptive::mean_of(n, sum); };
    for (int j = 1; j <= m; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        w.DurN(j) = survived[slot];
        rows.BootDurMean(b, j) = mean(survived[slot], duration_sum[slot]);
    }
    if (inputs.WorkspaceCells) durations_spread(w, members, m);
    for (int j = 2; j <= m; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        rows.BootCumMean(b, j) = mean(developed[slot], development_sum[slot]);
    }
    w.MaxAge = rounded_max_age(w.MaxLifeIndex);
    for (int j = 1; j <= m + 3; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        w.StageConsN(j) = survived[slot];
        rows.BootStageConsMean(b, j) = mean(survived[slot], survived_sum[slot]);
        rows.BootEnteredConsMean(b, j) = mean(entered[slot], entered_sum[slot]);
    }
    for (int g = 1; g <= lines; ++g)
        for (int j = 1; j <= m; ++j) {
            const auto line = static_cast<std::size_t>(g);
            const auto slot = static_cast<std::size_t>(j);
            rows.BootConsMeanSex(b, g, j) = mean(by_sex[line][slot], by_sex_sum[line][slot]);
        }
}
