#pragma once
// Age-specific rates and net consumption: l(x), q(x), k(x), Cx, C0, b(x,j),
// z(j), D(j), the consumption totals, and the life-table report tables.
#include <string>

#include "store/lifetabl.h"

// The basic run: computes everything above from the age-stage table, relabels
// sex line 1's adult columns ("Fema", "Male"; every label cut to four
// bytes, whole characters) and appends the nine life-table tables to the report.
void life04(lifetabl& s);
// The label of stage slot j (1..m+1) of sex line 1 in the tables from then
// on: "Fema" for the adults (slot m), "Male" for slot m+1, otherwise `name`
// cut to its first four bytes, less a character the cut would split ("Lärve"
// gives "Lär", "Präpuppe" "Prä").
std::string life_table_stage_label(const std::string& name, int j, int m);

// One replicate on workspace `w`: b(x,j) and z(j) from its s(x,j) and c(x,j),
// the stage, pre-adult and adult sums written to row w.BootNo of `rows`.
// Allocates nothing.
void Life04Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs, LifeTableReplicateRows& rows);
