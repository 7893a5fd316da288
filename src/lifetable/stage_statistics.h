#pragma once
// Statistics of stage durations, development times and stage consumption
// (overall, by sex line, of the survivors and of the entrants of each stage),
// and MaxAge, the last age index of every age loop of the run.
#include "store/lifetabl.h"

// The cohort in the store: fills every statistic, the copies that a bootstrap
// keeps, and MaxAge (MaxAgeBasic too while BootNo is 0).
void life01(lifetabl& s);

// One replicate on workspace `w`: refreshes w's DurN, DurSD, StageConsN and
// MaxAge and writes the replicate's means to row w.BootNo of `rows`. Reads
// nothing of the store but `inputs`, and the members' sex codes as w.SexMask;
// allocates nothing (rows must be sized).
void Life01Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs, LifeTableReplicateRows& rows);
