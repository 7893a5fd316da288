#pragma once
// The first table of the basic output report: the duration of every stage of
// each individual, its pre-adult time and longevity (in TimeUnit), with the
// N, mean, maximum, minimum, S.D. and S.E. of every column. A death is marked
// "d" after the time spent in the stage; a stage never entered shows "-".
//
// Columns k = 1..m+2: 1..m-1 the pre-adult stages, m "Adult", m+1 "Preadult",
// m+2 "Longevity"; more than eleven columns are printed in two blocks.
#include "store/lifetabl.h"

// Needs life01 and life10. For m = 2 it fills slot 1 of CumN, CumMean (and
// CumSD when more than one individual completed stage 1) with the stage-1
// statistics.
void life11(lifetabl& s);
