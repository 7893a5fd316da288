#pragma once
// Row allocation of the replicate tables of the life-table and consumption
// steps. A bootstrap of B replicates calls this once before its first
// replicate, so that the replicate steps write into existing rows only (and
// several threads may write different rows at once).
#include "store/lifetabl.h"

inline void ensure_replicate_rows(lifetabl& s, long long replicates) {
    s.LifeTableReplicateRows::ensure_rows(replicates);
    s.ConsumptionReplicateRows::ensure_rows(replicates);
}
