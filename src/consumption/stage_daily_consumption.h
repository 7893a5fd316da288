#pragma once
// Daily mean consumption rate D(j) of each daily-rate slot: the consumption
// of the cohort while in the slot divided by the individual-days it spent
// there. Slots: 1..m-1 pre-adult stages, m female adults, m+1 male adults,
// m+2 both adult columns, m+3 all pre-adult stages.
#include "store/lifetabl.h"

// The basic run: DailyMeanConsumption (and its work copy), and
// StageConsMean(m+3) = all pre-adult consumption per individual of the cohort.
void CalStageDailyConsump(lifetabl& s);

// One replicate on workspace `w`: BootDailyMean(., b), BootNAdults(b),
// BootPreadultConsAdults(b) and BootStageConsMean(b, m+3) = pre-adult
// consumption of the replicate's adults ("F", "M", read as w.SexMask) per
// adult, for b = w.BootNo. Allocates nothing.
void CalStageDailyConsumpBoot(ReplicateWorkspace& w, const ReplicateInputs& inputs,
                              LifeTableReplicateRows& lifetable_rows, ConsumptionReplicateRows& rows);
