#pragma once
// Results of the consumption statistics and basic-run report steps.
// ReplicateConsumptionCells holds what one bootstrap replicate reads and writes.

struct ReplicateConsumptionCells {};
struct ConsumptionCells {};
