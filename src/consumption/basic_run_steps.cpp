/*
 * Lists the steps of the basic analysis run and the export steps as named, ordered tables, and
 * runs them in table order against the store. Most steps need only the store; store_only adapts
 * them to the step signature, which also takes the main window's form state. InputData comes
 * first, checking the data file again before reading it, and basic_steps_after_reading relies on
 * that position to skip it. The file-tail lists name the report, life07 and statistics output
 * files, either as a fixed set or from the store.
 */
#include "consumption/basic_run_steps.h"

#include "cohort/check_data.h"
#include "cohort/input_data_a.h"
#include "consumption/basic_statistics_table.h"
#include "consumption/cohort_statistics.h"
#include "consumption/daily_predation_table.h"
#include "consumption/entered_consumption_table.h"
#include "consumption/figure_files.h"
#include "consumption/stage_daily_consumption.h"
#include "consumption/stage_duration_table.h"
#include "consumption/statistics_export_files.h"
#include "consumption/survived_consumption_table.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/special_group.h"
#include "lifetable/stage_statistics.h"

void read_basic_run_cohort(lifetabl& s) {
    // What is analysed is checked as it was at Open data file: a file changed
    // since is refused, or analysed whole, never mixed with the counts of
    // the file that was opened.
    check_data_file_again(s);
    // The cohort analysed, which the resampling readers expect to read again.
    s.AnalysedCohort = read_data_file_untraced(s);
}

void InputData(lifetabl& s) {
    read_basic_run_cohort(s);
    // The trace runs only after both the check and the read have returned.
    trace_data_file_read(s);
}

namespace {

// A step that does not use the main window.
template <void (*Step)(lifetabl&)>
void store_only(lifetabl& s, platform::FormState&) {
    // The form argument is dropped, so a step wrapped this way never touches the window.
    Step(s);
}

}  // namespace

const std::vector<BasicRunStep>& basic_analysis_steps() {
    // Built once on first call and shared afterwards. The order is the run order, and life02 is
    // the one entry here that receives the form.
    static const std::vector<BasicRunStep> steps = {
        {"InputData", store_only<InputData>},
        {"life01", store_only<life01>},
        {"life02", [](lifetabl& s, platform::FormState& form1) { life02(s, form1); }},
        {"life10", store_only<life10>},
        {"life11", store_only<life11>},
        {"PrintStageSurvivedConsumption", store_only<PrintStageSurvivedConsumption>},
        {"PrintStageConsumptionAllIndAtBeginning", store_only<PrintStageConsumptionAllIndAtBeginning>},
        {"life12", store_only<life12>},
        {"life03", store_only<life03>},
        {"life04", store_only<life04>},
        {"life05", store_only<life05>},
        {"CalStageDailyConsump", store_only<CalStageDailyConsump>},
        {"life06", store_only<life06>},
        {"life07", store_only<life07>},
    };
    return steps;
}

std::span<const BasicRunStep> basic_steps_after_reading() {
    // subspan(1) drops exactly the first entry, which must stay InputData for this to skip only
    // the read.
    return std::span(basic_analysis_steps()).subspan(1);
}

const std::vector<BasicRunStep>& basic_export_steps() {
    static const std::vector<BasicRunStep> steps = {
        {"WriteStageConsumptionRawDataInColumnForStatistics",
         store_only<WriteStageConsumptionRawDataInColumnForStatistics>},
        {"WriteStageConsumption", store_only<WriteStageConsumption>},
    };
    return steps;
}

void run_basic_analysis_steps(lifetabl& s, platform::FormState& form1) {
    for (const BasicRunStep& step : basic_analysis_steps()) step.run(s, form1);
}

void write_basic_run_export_files(lifetabl& s) {
    // A default form state is enough, because every export step is wrapped by store_only and
    // ignores it.
    platform::FormState unused;
    for (const BasicRunStep& step : basic_export_steps()) step.run(s, unused);
}

std::vector<std::string> fixed_basic_run_file_tails() {
    std::vector<std::string> tails = {BasicReportTail};
    for (const std::string& tail : life07_file_tails()) tails.push_back(tail);
    // The order is the report tail, then the life07 tails, then the statistics tails, which are
    // moved out of the returned list.
    for (std::string& tail : fixed_statistics_export_file_tails()) tails.push_back(std::move(tail));
    return tails;
}

std::vector<std::string> basic_run_file_tails(const lifetabl& s) {
    std::vector<std::string> tails = {BasicReportTail};
    for (const std::string& tail : life07_file_tails()) tails.push_back(tail);
    // Same order as the fixed list, but the statistics tails are taken from the store s.
    for (std::string& tail : statistics_export_file_tails(s)) tails.push_back(std::move(tail));
    return tails;
}
