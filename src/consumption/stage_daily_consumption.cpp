#include "consumption/stage_daily_consumption.h"

#include <array>

#include "lifetable/member_terms.h"
#include "lifetable/sex_line.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"

namespace {

// Sums N and T of slot `slot` over ages 0..MaxAge into StageDays and
// StageCons; returns false when the slot holds no individual-days.
bool slot_sums(ReplicateWorkspace& w, int m, int slot) {
    // Days are whole numbers, added exactly; consumption in the order of
    // the slot's columns and ages.
    long long days = 0;
    double cons = 0;
    constexpr int row = cap::Stage + 1;
    const int* held = w.Nxj.v.data();
    const double* total = w.Txj.v.data();
    const auto add_column = [&](int j) {
        for (int x = 0; x <= w.MaxAge; ++x) {
            days += held[x * row + j];
            // A cell of 0 leaves the sum, which starts from 0, as it is: the
            // sum of the pre-adult slot runs over the cells that hold
            // something, one after the other.
            const double t = total[x * row + j];
            if (t != 0) cons += t;
        }
    };
    if (slot == m + 3) {
        for (int j = 1; j <= m - 1; ++j) add_column(j);
    } else if (slot == m + 2) {
        for (int x = 0; x <= w.MaxAge; ++x) {
            days += w.Nxj(x, m) + w.Nxj(x, m + 1);
            cons += w.Txj(x, m) + w.Txj(x, m + 1);
        }
    } else {
        add_column(slot);
    }
    w.StageDays(slot) = static_cast<double>(days);
    w.StageCons(slot) = cons;
    return days != 0;
}

double daily_rate(const ReplicateWorkspace& w, int slot) {
    return w.StageCons(slot) / w.StageDays(slot);
}

}  // namespace

void CalStageDailyConsump(lifetabl& s) {
    Trace(s, "CalStageDailyConsump");
    ReplicateWorkspace& w = s.workspace();
    const int m = s.NumStages;
    if (slot_sums(w, m, m + 3)) {
        s.StageConsMean(m + 3) = s.StageCons(m + 3) / s.NumIndividuals;
        s.DailyMeanConsumptionWork(m + 3) = daily_rate(w, m + 3);
    } else {
        s.DailyMeanConsumptionWork(m + 3) = 0;
    }
    s.DailyMeanConsumption(m + 3) = s.DailyMeanConsumptionWork(m + 3);
    for (int j = 1; j <= m + 2; ++j) {
        s.DailyMeanConsumptionWork(j) = slot_sums(w, m, j) ? daily_rate(w, j) : 0;
        s.DailyMeanConsumption(j) = s.DailyMeanConsumptionWork(j);
    }
}

void CalStageDailyConsumpBoot(ReplicateWorkspace& w, const ReplicateInputs& inputs,
                              LifeTableReplicateRows& lifetable_rows, ConsumptionReplicateRows& rows) {
    const int m = inputs.NumStages;
    const int b = w.BootNo;
    const bool preadult_days = slot_sums(w, m, m + 3);

    int adults = 0;
    double preadult_of_adults = 0;
    ReplicateMembers members(w, inputs);
    for (int k = 1; k <= members.count(); ++k) {
        const IndividualTerms& t = members(k);
        if ((t.sex & (kFemaleCode | kMaleCode)) == 0) continue;
        ++adults;
        for (int j = 1; j <= m - 1; ++j) preadult_of_adults += t.consumed[static_cast<std::size_t>(j)];
    }
    rows.BootNAdults(b) = adults;
    rows.BootPreadultConsAdults(b) = preadult_of_adults;

    if (preadult_days) {
        // A replicate without adults has no mean pre-adult consumption of adults.
        lifetable_rows.BootStageConsMean(b, m + 3) = adults != 0 ? preadult_of_adults / adults : 0;
        rows.BootDailyMean(m + 3, b) = daily_rate(w, m + 3);
    } else {
        rows.BootDailyMean(m + 3, b) = 0;
    }
    // Slots 1..m+2 in one pass over the ages; each slot still adds its ages
    // in order, as slot_sums does. Slots 1..m+1 are the columns of a row,
    // all of which run side by side (the others hold 0 and are not kept).
    // Days are whole numbers: their sum is exact in any order.
    constexpr int row = cap::Stage + 1;
    std::array<int, row> days{};
    std::array<double, row> cons{};
    int adult_days = 0;
    double adult_cons = 0;
    const int* held = w.Nxj.v.data();
    const double* total = w.Txj.v.data();
    for (int x = 0; x <= w.MaxAge; ++x) {
        const int* n = held + x * row;
        const double* t = total + x * row;
        for (std::size_t j = 0; j < row; ++j) {
            days[j] += n[j];
            cons[j] += t[j];
        }
        adult_days += n[m] + n[m + 1];
        adult_cons += t[m] + t[m + 1];
    }
    days[static_cast<std::size_t>(m + 2)] = adult_days;
    cons[static_cast<std::size_t>(m + 2)] = adult_cons;
    for (int j = 1; j <= m + 2; ++j) {
        w.StageDays(j) = days[j];
        w.StageCons(j) = cons[j];
        rows.BootDailyMean(j, b) = days[j] != 0 ? daily_rate(w, j) : 0;
    }
}
