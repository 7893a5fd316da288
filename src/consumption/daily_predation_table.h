#pragma once
// Daily predation rate of each individual: its consumption in every age
// interval of its life ("d" after the last day, "-" once dead) and its
// lifetime total; under them the number alive, the sum, mean, S.D. and S.E.
// by age. Columns are the age indices 0..L-1, L the longest life (so the last
// day of every life shows, whether its block ended early or not), and the
// Total column, ten to a block, one block per page.
#include "store/lifetabl.h"

// Needs life02 and life10.
void life12(lifetabl& s);
