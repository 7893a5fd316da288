#pragma once
// Stage consumption P(j) of each individual: for every individual its
// consumption in each stage ("d" after the stage it died in, "-" for a stage
// never entered), its pre-adult consumption when it reached the adult stage,
// and its lifetime consumption; under them the statistics of the individuals
// that completed (survived) each stage.
//
// On its way it computes the pre-adult consumption of every individual and
// the pre-adult statistics (of the adults, of the cohort, by sex code) that
// the U(j) table, the basic statistics table and the export files read.
#include "store/lifetabl.h"

// Needs life01, life02 and life10.
void PrintStageSurvivedConsumption(lifetabl& s);

// The pre-adult consumption and its statistics, computed from zero (the part
// of PrintStageSurvivedConsumption that prints nothing).
void compute_preadult_consumption(lifetabl& s);
