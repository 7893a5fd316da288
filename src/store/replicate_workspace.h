#pragma once
// The cells one replicate reads and writes: its cohort, its age-stage tables
// and its per-replicate scalars. The serial path runs the replicate steps on
// the store's own workspace; a parallel bootstrap gives each thread a copy.
// A replicate writes its results only into row b of the replicate tables.
#include "store/cohort_cells.h"
#include "store/consumption_cells.h"
#include "store/lifetable_cells.h"
#include "store/resampling_cells.h"

struct ReplicateWorkspace : CohortRecords,
                            ReplicateLifeTableCells,
                            ReplicateConsumptionCells,
                            ReplicateSasdCells {
    int BootNo = 0;  // replicate being computed, b = 1..B; 0 until the first bootstrap
    // Work of the replicate builder: T(x,j) with the ages of one stage side by
    // side, so a member's stay adds to consecutive cells.
    Mat<double, cap::Stage, cap::Age> TxjByStage;
};

// What a replicate step reads besides its own workspace: the cohort header's
// shape and the basic run's l(x), copied once before the replicates start.
// Replicate steps take this instead of the store, so that no step can read the
// store's serial copy of a cell (its MaxAge, its N(x,j)) by mistake.
struct ReplicateInputs {
    int NumStages = 0;                       // m
    int SexCount = 0;                        // sex lines of the data file
    double TimeUnit = 1;                     // printed ages and durations are multiplied by it
    Vec<std::string, cap::SexLine> SexName;  // sex code heading each sex line
    Vec<double, cap::Age> Lx;                // l(x) of the basic run, which every k(x) divides by
    // g(x,j) and d(x,j) in the age-stage table: the stable distribution reads
    // them, and the store's copy of a replicate keeps them; a replicate that
    // nothing asks them of leaves them as they were.
    bool GrowthTables = true;
};
