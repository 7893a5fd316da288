#include "lifetable/stage_statistics.h"

#include <cmath>

#include "lifetable/stage_statistics_blocks.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"

using namespace stage_blocks;

namespace {

int rounded_max_age(double max_life_index) {
    return static_cast<int>(std::nearbyint(max_life_index));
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
    stage_consumption(in, PreadultSlot::AdultsOnly, consumption);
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

void Life01Boot(lifetabl& s) {
    if (s.BootNo <= 1) Trace(s, "life01Boot");
    sex_line_masks(s, s, s.SexMask);
    Life01Boot(s.workspace(), replicate_inputs(s), s);
}

void Life01Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs, LifeTableReplicateRows& rows) {
    const int m = inputs.NumStages;
    const int lines = inputs.SexCount;
    const int b = w.BootNo;
    // S1's S.D. stays in the workspace; of the rest only the means are kept.
    const Input spread{w, m, lines, inputs.TimeUnit, w.SexMask, Spreads::Kept};
    const Input in{w, m, lines, inputs.TimeUnit, w.SexMask, Spreads::MeansOnly};

    Slots slots{};
    SexSlots sex_slots{};

    stage_durations(spread, slots);
    for (int j = 1; j <= m; ++j) {
        w.DurN(j) = slots[j].n;
        w.DurSD(j) = slots[j].sd;
        rows.BootDurMean(b, j) = slots[j].mean;
    }

    development_times(in, slots);
    for (int j = 2; j <= m; ++j) rows.BootCumMean(b, j) = slots[j].mean;
    w.MaxAge = rounded_max_age(w.MaxLifeIndex);

    SurvivedAndEntered consumption;
    stage_consumption(in, PreadultSlot::Entered, consumption, ExtremeValues::Skipped);
    for (int j = 1; j <= m + 3; ++j) {
        w.StageConsN(j) = consumption.survived[j].n;
        rows.BootStageConsMean(b, j) = consumption.survived[j].mean;
        rows.BootEnteredConsMean(b, j) = consumption.entered[j].mean;
    }

    consumption_by_sex(in, sex_slots);
    for (int g = 1; g <= lines; ++g)
        for (int j = 1; j <= m; ++j) rows.BootConsMeanSex(b, g, j) = sex_slots[g][j].mean;
}
