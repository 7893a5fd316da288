#pragma once
// q(x), k(x) and C0 of the cohort in hand, filed by what the run is doing:
// the full cohort's C0, a leave-one-out C0 with its pseudo-value, or a
// bootstrap replicate's C0. k(x) always divides by the basic run's l(x).
#include "store/lifetabl.h"

// JackIndex 0: C0Full = C0. JackIndex i > 0 (individual i left out):
// JackC0(i) = C0 and PseudoC0(i) = JackN C0Full - (JackN - 1) JackC0(i), or
// exactly 0 when every daily value of individual i is 0
// (JackLeftOutAteNothing, noted by the jackknife reader).
void life05(lifetabl& s);

// One replicate on workspace `w`: its AgeAxis, Qx, Kx and C0, and BootC0 at
// row w.BootNo when that is 1 or more. Reads l(x) from `inputs`. Allocates nothing.
void Life05Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs, LifeTableReplicateRows& rows);
