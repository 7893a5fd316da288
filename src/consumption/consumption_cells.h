#pragma once
// Results of the consumption statistics and basic-run report steps.
//
// Daily-rate stage slots: 1..m-1 pre-adult stages, m female adults, m+1 male
// adults, m+2 both adult columns together, m+3 all pre-adult stages together.
// Per-age tables hold ages 0..605 like the age-stage tables.
//
// ReplicateConsumptionCells holds what one bootstrap replicate reads and
// writes (it lives in the replicate workspace); ConsumptionReplicateRows the
// replicate tables, of which a replicate writes row b only.
#include "cohort/tables.h"

struct ReplicateConsumptionCells {
    Vec<double, cap::Stage> StageDays;  // individual-days in each daily-rate slot
    Vec<double, cap::Stage> StageCons;  // consumption in each daily-rate slot
};

// BootDailyMean is addressed stage slot first, (j, b), while its rows are
// still allocated per replicate like every other replicate table.
class StageByReplicateTable {
   public:
    double& operator()(long long j, long long b) { return rows_(b, j); }
    double operator()(long long j, long long b) const { return rows_(b, j); }
    void ensure_rows(long long rows) { rows_.ensure_rows(rows); }
    bool allocated() const { return rows_.allocated(); }

   private:
    LazyTable<double, cap::Replicate, cap::Stage> rows_;
};

struct ConsumptionReplicateRows {
    StageByReplicateTable BootDailyMean;                       // (j, b) D(j) of replicate b
    LazyTable<double, cap::Replicate> BootPreadultConsAdults;  // (b)
    LazyTable<int, cap::Replicate> BootNAdults;                // (b)

    // Makes rows 0..rows available before a bootstrap's first replicate.
    void ensure_rows(long long rows) {
        BootDailyMean.ensure_rows(rows);
        BootPreadultConsAdults.ensure_rows(rows);
        BootNAdults.ensure_rows(rows);
    }
};

struct ConsumptionCells : ConsumptionReplicateRows {
    // D(j) of the basic run: consumption per individual-day in each slot.
    Vec<double, cap::Stage> DailyMeanConsumption, DailyMeanConsumptionWork;

    // Cohort statistics of longevity and lifetime consumption. Longevity is
    // in TimeUnit (days); IndivLastAge is the age index one past the last day.
    Vec<double, cap::Age> Longevity;  // (i)
    Vec<int, cap::Individual> IndivLastAge;
    double LongevityMean = 0, LongevitySD = 0, LongevitySE = 0;
    double LongevityMax = 0, LongevityMin = 0;
    Vec<double, cap::Stage> StageDurationMax, StageDurationMin;
    double MaxFemaleAdultLongevity = 0, MaxMaleAdultLongevity = 0;
    // n(x) and the daily consumption of the living individuals at age x.
    Vec<int, cap::Age> AliveCount;
    Vec<double, cap::Age> DailyConsumptionMean, KxSD, KxSE;
    double MaxDailyConsumption = 0;
    Vec<double, cap::IndividualStats> LifetimeConsumption;  // (i)
    double MaxLifetimeConsumption = 0;
    double MaxFemaleLifetimeConsumption = 0, MinFemaleLifetimeConsumption = 0;
    double MaxMaleLifetimeConsumption = 0, MinMaleLifetimeConsumption = 0;
    double MaxFemaleAdultConsumption = 0, MinFemaleAdultConsumption = 0;
    double MaxMaleAdultConsumption = 0, MinMaleAdultConsumption = 0;
    double MaxAdultConsumption = 0, MinAdultConsumption = 0;
    // Effective consumers: individuals that ate anything.
    int Np = 0;
    double TotalConsumption = 0;
    double Pbar = 0;  // TotalConsumption / Np
};
