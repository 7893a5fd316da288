#pragma once
// Cohort statistics of the basic run: longevity, extremes of stage durations
// and of adult longevity, the living individuals and their daily consumption
// by age, lifetime consumption with its extremes by sex, and the effective
// consumers (individuals that ate anything).
#include "store/lifetabl.h"

void life10(lifetabl& s);
