#pragma once
// Sizing of the replicate tables for one bootstrap run. Each table gets rows
// 0..B and exactly the stage slots, sex lines or members the cohort in the
// store uses, so a run's memory follows its B, n, m and sex lines, not the
// capacities. The replicate steps then write into existing rows only, and
// several threads may write different rows of one table at once.
#include "store/lifetabl.h"

// Every replicate table the replicate steps and the summary use, for
// `replicates` replicates of `members` members, on the store's NumStages and
// SexCount; with `same_samples` also Psi, Omega and Qp, which only a run on
// the companion program's samples computes. BootSampleIndiv keeps the row of
// the last replicate, the one the store holds: a random replicate's members
// come back from its stream whenever they are needed again (the samples
// file), and a companion sample's stand in LifeTableBootSample. Zeroes them.
void size_replicate_tables(lifetabl& s, int replicates, int members, bool same_samples = false);

// Bytes the replicate tables hold now.
std::size_t replicate_table_bytes(const lifetabl& s);

// The inputs of the replicate steps, copied from the store: its stage count,
// sex lines, TimeUnit and the basic run's l(x).
ReplicateInputs replicate_inputs(const lifetabl& s);

// The store's replicate tables, as the replicate steps write them.
ReplicateRows replicate_rows(lifetabl& s);
