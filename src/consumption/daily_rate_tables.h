#pragma once
// The two daily-rate tables that follow the basic statistics table. Each
// gives a daily consumption rate per stage slot (1..m-1 the pre-adult stages,
// then female and male adults) and its weighing coefficient w = rate / the
// largest rate of the table, and checks the rates against C0 by summing
// rate(j) s(x,j) over ages and stages.
//
// - Da(j): stage mean consumption over mean duration (unweighed means).
// - D(j) = z(j)/s(j), from the age-stage matrices: its check sum is C0.
//
// The female and male rows are those of the sex lines whose code is "F" and
// "M". A rate or coefficient that has no value (nobody completed the stage,
// no adult of that sex, a largest rate of 0) prints " 0" as the tables print
// a missing value; nothing is divided by zero.
#include "store/lifetabl.h"

void PrintDailyMeanConsumptionBasedonMeans(lifetabl& s);
void PrintWeighingCoefBasedOnMatricesZandS(lifetabl& s);

// The five lines that follow "Please read following paper:" under the D(j)
// table: where the method of these tables is described.
extern const char* const MethodReferenceLines[5];
