#pragma once
// Work cells of the stage grouping: stages a..b of the data file (a group of
// two or more consecutive pre-adult stages) become one grouped stage a; the
// stages after the group move down by b - a, so the adult stage m becomes
// grouped stage G = m - (b - a).
#include <string>

#include "store/tables.h"

struct GroupingCells {
    int GroupStartStage = 0;    // a, 1..m-2 once accepted
    int GroupEndStage = 0;      // b, a+1..m-1 once accepted
    std::string GroupName;      // name of the grouped stage
    std::string GroupAnswer;    // answer code of the first question as text ("6" for Yes)
    int GroupedStageCount = 0;  // G
    Mat<std::string, cap::SexLine, cap::Stage> GroupedStageName;  // (g, j), j = 1..G
    std::string GroupedDataFileName;
    // (i, j): grouped durations, negative for the grouped death stage.
    Mat<double, cap::Age, cap::Stage> GroupedDuration;
    // (i, j, p): field p of grouped stage j's value block, the -1 included,
    // laid out like ConsumeOriginal. Allocated on the first grouping.
    RunTable<double, cap::Individual, cap::Stage, cap::Field> ConsumeGrouped;
};
