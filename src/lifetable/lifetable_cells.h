#pragma once
// Results of the age-stage life table and net consumption steps.
// ReplicateLifeTableCells holds what one bootstrap replicate reads and writes
// (it lives in the replicate workspace); LifeTableCells the rest.

struct ReplicateLifeTableCells {};
struct LifeTableCells {};
