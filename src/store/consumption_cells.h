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
#include <string>

#include "store/tables.h"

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
    // Replicates 0..last_replicate, stage slots `slot_range`.
    void allocate(long long last_replicate, IndexRange slot_range) {
        rows_.allocate(last_replicate, slot_range);
    }
    bool allocated() const { return rows_.allocated(); }
    long long rows() const { return rows_.rows(); }
    void release() { rows_.release(); }
    std::size_t bytes() const { return rows_.bytes(); }
    bool operator==(const StageByReplicateTable& o) const { return rows_ == o.rows_; }

   private:
    RunTable<double, cap::Replicate, cap::Stage> rows_;
};

struct ConsumptionReplicateRows {
    StageByReplicateTable BootDailyMean;                      // (j, b) D(j) of replicate b
    RunTable<double, cap::Replicate> BootPreadultConsAdults;  // (b)
    RunTable<int, cap::Replicate> BootNAdults;                // (b)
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

    // Pre-adult consumption (stages 1..m-1) of each individual, of the
    // individuals that reached the adult stage ("F", "M"), of the whole
    // cohort and by sex code. Counts held as doubles are whole numbers.
    Vec<double, cap::Individual> PreadultConsumption;        // (i), every sex code
    Vec<double, cap::Individual> PreadultConsumptionAdults;  // (i), 0 for "N"
    int NumSurvivedToAdult = 0;
    double SumPreadultConsumptionAdults = 0, SumSqPreadultConsumptionAdults = 0;
    double PreadultPj = 0;  // mean over the "F" and "M" individuals
    double PreadultConsumptionAdultsSD = 0, PreadultConsumptionAdultsSE = 0;
    double PreadultConsumptionAdultsMax = 0, PreadultConsumptionAdultsMin = 0;
    double PreadultN = 0;
    double SumPreadultConsumption = 0, SumPreadultConsumption2 = 0;
    double PreadultConsumptionMean = 0, PreadultConsumptionSD = 0, PreadultConsumptionSE = 0;
    double PreadultConsumptionMax = 0, PreadultConsumptionMin = 0;
    double PreadConsNF = 0, PreadConsSumF = 0, PreadConsSumSqF = 0;
    double PreadConsMeanF = 0, PreadConsSDF = 0, PreadConsSEF = 0;
    double PreadConsNM = 0, PreadConsSumM = 0, PreadConsSumSqM = 0;
    double PreadConsMeanM = 0, PreadConsSDM = 0, PreadConsSEM = 0;
    double PreadConsNN = 0, PreadConsSumN = 0, PreadConsSumSqN = 0;
    double PreadConsMeanN = 0, PreadConsSDN = 0, PreadConsSEN = 0;
    double LifetimeConsumptionMax = 0, LifetimeConsumptionMin = 0;
    // Sum of the stage-specific net consumption rates n(j) U(j) / N.
    double SumStageNetConsumption = 0;

    // Column blocks of the per-individual tables: the first and last column
    // of the block being printed.
    long FirstColumn = 0;
    double LastColumn = 0;
    // Daily predation table: the Sum row by age index, and its total. The
    // total is summed in double like the other cells of the row.
    Vec<double, cap::Age> AgeConsumptionSum;
    double AgeConsumptionSumTotal = 0;

    // Daily rates of the stage slots (1..m-1, m female adults, m+1 male
    // adults): Da(j) from stage means; the largest rate of the table being
    // printed and the label of its stage; the check sums over s(x,j).
    Vec<double, cap::Stage> Daj;
    double MaxDailyRate = 0;
    std::string MaxDailyStage;
    double SumDaS = 0, SumDS = 0;
};
