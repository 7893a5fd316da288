#pragma once
// Stage consumption U(j) of each individual: the twin of the P(j) table built
// on the individuals that entered each pre-adult stage (those that died in it
// included), with the adult stage shown for females, males and all adults,
// and under it the stage-specific net consumption rates n(j) U(j) / N, whose
// sum is the net consumption rate.
//
// The female and male columns are those of the sex lines whose code is "F"
// and "M", wherever the data file lists them; a sex without a sex line shows
// the zeros of a sex without individuals.
#include "store/lifetabl.h"

// Needs PrintStageSurvivedConsumption (its pre-adult statistics) and runs
// before life04 relabels the stage names.
void PrintStageConsumptionAllIndAtBeginning(lifetabl& s);
