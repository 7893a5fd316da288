#pragma once
// Store cells of the result windows.
//
// The tabbed result window and the stage-means page show the basic run's
// tables. A bootstrap rewrites the store's age-stage tables and several stage
// statistics with every replicate (and leaves others as the basic run set
// them), so after it the store holds a mix of both. Basic Run therefore keeps
// a copy of what those two windows read, right after its analysis, and the
// windows read the copy.
#include <string>

#include "store/tables.h"

// The cells of the basic run that the result windows read, under their
// store names. Stage slots and ages as in the store.
struct BasicRunResults {
    int MaxAge = 0;
    int NumStages = 0;
    Mat<std::string, cap::SexLine, cap::Stage> StageName;  // row 1 as the life-table step leaves it
    Mat<double, cap::Stage, 2> StageAgeRange;              // (j,1) first, (j,2) last occupied age
    Mat<double, cap::Age, cap::Stage> Sxj, Gxj, Dxj, Cxj;
    Vec<double, cap::Age> Lx, Kx;
    Vec<int, cap::Stage> StageConsN, DurN;
    Vec<double, cap::Stage> StageConsMean, StageConsSD, DurMean, DurSD;
    double TotalConsMean = 0, TotalConsSD = 0, TotalConsSE = 0;
};

struct WindowCells {
    BasicRunResults BasicResults;
    std::string BasicResultsKept;  // "Yes" once Basic Run has kept them
};
