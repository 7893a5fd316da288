#pragma once
// The cells one replicate reads and writes: its cohort, its age-stage tables
// and its per-replicate scalars. The serial path runs the replicate steps on
// the store's own workspace; a parallel bootstrap gives each thread a copy.
// A replicate writes its results only into row b of the replicate tables.
#include "store/cohort_cells.h"
#include "store/consumption_cells.h"
#include "store/lifetable_cells.h"

struct ReplicateWorkspace : CohortRecords, ReplicateLifeTableCells, ReplicateConsumptionCells {
    int BootNo = 0;  // replicate being computed, b = 1..B; 0 until the first bootstrap
};
