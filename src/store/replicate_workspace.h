#pragma once
// The cells one replicate reads and writes: its cohort, its age-stage tables
// and its per-replicate scalars. The serial path runs the replicate steps on
// the store's own workspace; a parallel bootstrap gives each thread a copy.
// A replicate writes its results only into row b of the replicate tables.
#include <cstdint>

#include "store/cohort_cells.h"
#include "store/consumption_cells.h"
#include "store/individual_terms_cells.h"
#include "store/lifetable_cells.h"
#include "store/resampling_cells.h"

struct ReplicateWorkspace : CohortRecords,
                            ReplicateLifeTableCells,
                            ReplicateConsumptionCells,
                            ReplicateSasdCells {
    int BootNo = 0;  // replicate being computed, b = 1..B; 0 until the first bootstrap
    // Member k (1..NumIndividuals) is observed individual Member(k), set by
    // the replicate builder: the steps of a bootstrap read its terms through
    // ReplicateInputs::observed.
    Vec<std::uint16_t, cap::Individual> Member;
};

// The replicate tables, the only cells of the store that the thread of a
// replicate changes: replicate b writes row b of each and nothing else, into
// rows sized before the replicates start (no table grows meanwhile), so
// threads write different rows of one table at once. Everything else of the
// store a replicate's thread sees is const.
struct ReplicateRows {
    LifeTableReplicateRows& lifetable;
    ConsumptionReplicateRows& consumption;
    SasdReplicateRows& sasd;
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
    // Every cell of the workspace a serial replicate leaves, for the copy of
    // a replicate the store keeps; without it (the bootstrap's threads, whose
    // workspaces nothing reads) a step writes its replicate rows and what its
    // later steps read, and skips the rest: S1's S.D. (DurSD), b(x,j), q(x),
    // k(x) and the ages, s(j) and the stages' age ranges, the daily sums.
    bool WorkspaceCells = true;
    // The bootstrap's terms of its observed individuals: the steps read the
    // members' records through them (member k is w.Member(k)). Without them
    // (the serial path, a cohort in the workspace's own records) the steps
    // derive each member's terms from the workspace's records.
    const ObservedTerms* observed = nullptr;
};
