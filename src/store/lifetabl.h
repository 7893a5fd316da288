#pragma once
// `lifetabl`: the one store of the program. It holds the cohort as read, the
// run state and switches, the shared arguments of message boxes, the shared
// loop counters and work cells, and the results of every analysis step, under
// the names the analysis uses. One instance lives for the whole program;
// procedures take it by reference and communicate only through it, in the
// order the commands call them.
//
// At creation every number is 0, every text empty and every table zeroed;
// start-up then sets TimeUnit to 1 and VersionLabel.
//
// Switches are texts compared exactly ("Yes"/"No", "yes", "j"/"b"), never
// booleans, because the files and windows show and compare them as texts.
#include <memory>
#include <string>

#include "store/app_cells.h"
#include "store/cohort_cells.h"
#include "store/grouping_cells.h"
#include "store/replicate_workspace.h"
#include "store/resampling_cells.h"
#include "store/window_cells.h"
#include "textout/file_table.h"

struct RunState {
    std::string FlowRecord;      // "Yes": trace lines are written
    std::string FlowAnswer;      // answer code of the flow-record question as text ("6" for Yes)
    double TimeUnit = 0;         // printed ages and durations are multiplied by it
    std::string DataFile;        // full path of the raw data file
    int DataFilePathLen = 0;     // characters of DataFile
    std::string BaseName;        // DataFile without its last four characters
    std::string OutputFileName;  // the report open as file number 3
    std::string SpecBootWanted, SpecBootFileName;
    std::string RunMode;       // "j": basic run or jackknife; "b": bootstrap
    std::string BasicRunDone;  // "yes" after the first Basic Run; never cleared
    int BootCount = 0;         // B
    int JackIndex = 0;         // individual left out; 0 = none
    std::string SASDFile10A, SASDRead;
    int SmallChartNo = 0;  // view 1..9 of the small chart
    double OriginalC0 = 0;
    std::string VersionLabel;
    int TimeUnitFactor = 0;
    std::string OutFile, AuxFileName, CxjProgFileName, TotalPredFileName, OutFile2, OutFileTail;
};

// Arguments of the message and input boxes. A box that sets no title shows
// the title of the box before it, since Title keeps its value.
struct MessageCells {
    Value Msg;
    int Buttons = 0;
    std::string Title;
    std::string HelpFile;
    int Context = 0;
    int Response = 0;
};

// Shared loop counters and work cells. Every procedure uses the counters, so
// a caller never keeps a count in them across a call.
struct WorkCells {
    long LoopI = 0, LoopJ = 0, LoopK = 0, LoopI2 = 0;
    double RunningAge = 0;
    double ValueRead = 0;
    double TempValue = 0;
    int ColumnPos = 0;
    std::string MessageText;
    double ChartX = 0, ChartY = 0;
};

struct lifetabl : ReplicateWorkspace,
                  CohortHeader,
                  ResamplingCohort,
                  GroupingCells,
                  RunState,
                  MessageCells,
                  WorkCells,
                  LifeTableCells,
                  ConsumptionCells,
                  ResamplingCells,
                  WindowCells,
                  StartupCells {
    FileTable files;  // every open file, by role number

    ReplicateWorkspace& workspace() { return *this; }
};

// The store is megabytes: it lives on the heap.
inline std::unique_ptr<lifetabl> make_store() {
    auto s = std::make_unique<lifetabl>();
    s->DailyConsumption.allocate(cap::Individual);
    return s;
}
