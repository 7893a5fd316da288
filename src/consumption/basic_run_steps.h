#pragma once
// The analysis of a Basic Run, step by step in its fixed order. The Basic Run
// command and the tests call these, so both run the same sequence.
#include <span>
#include <string>
#include <vector>

#include "platform/form_state.h"
#include "store/lifetabl.h"

// Reads the data file (DataFile) into the store: the Basic Run's reader. It
// first checks the file again with the rules of Open data file (the file may
// have changed since), which also clears the tables the reader adds onto; a
// fault raises the same DataError as at Open. Keeps the print of the cohort
// read as AnalysedCohort. The reader's trace line follows the read.
void InputData(lifetabl& s);
// InputData without its trace line (trace_data_file_read): the Basic Run
// command checks the names of its files by the stage names read before it
// writes anything, the flow record included.
void read_basic_run_cohort(lifetabl& s);

// One step of the Basic Run: its name, by which a failure names the step it
// stopped in, and the call. `form1` is the main window, on which life02 may
// print its warning; the other steps do not use it.
struct BasicRunStep {
    const char* name;
    void (*run)(lifetabl& s, platform::FormState& form1);
};

// The analysis steps, in order: InputData, life01, life02, life10, life11,
// PrintStageSurvivedConsumption, PrintStageConsumptionAllIndAtBeginning,
// life12, life03, life04, life05, CalStageDailyConsump, life06, life07. The
// report tables go to the open basic output report (file number 3).
const std::vector<BasicRunStep>& basic_analysis_steps();
// The same after InputData, for the command, which reads first.
std::span<const BasicRunStep> basic_steps_after_reading();
// The statistics export files written near the end of a Basic Run:
// WriteStageConsumptionRawDataInColumnForStatistics, then WriteStageConsumption.
const std::vector<BasicRunStep>& basic_export_steps();

// Each runs its steps in order.
void run_basic_analysis_steps(lifetabl& s, platform::FormState& form1);
void write_basic_run_export_files(lifetabl& s);

// What follows BaseName in the name of the basic output report, which Open
// data file opens and the Basic Run fills.
inline constexpr const char* BasicReportTail = "_00_Basic_Output.txt";
// Every name a Basic Run may write for the cohort whose header the store
// holds: the report, the figure files and the statistics export files (all
// stages and sex codes, statistics_export_file_tails). The second list
// holds those that depend on no cohort.
std::vector<std::string> basic_run_file_tails(const lifetabl& s);
std::vector<std::string> fixed_basic_run_file_tails();
