/*
 * Drives a cohort through the analysis steps for other tests, in one of two ways: the life table
 * steps on a store filled straight from a Cohort, or the basic run on a data file written from the
 * cohort and opened and checked as a data file. The report helpers run either path in a temporary
 * folder and return the report's text.
 */
#include "support/analysis_steps.h"

#include "cohort/check_data.h"
#include "consumption/basic_run_steps.h"
#include "consumption/cohort_statistics.h"
#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/special_group.h"
#include "lifetable/stage_statistics.h"
#include "support/cohort_builder.h"
#include "support/temp_dir.h"
#include "textout/file_naming.h"
#include "textout/file_table.h"

namespace cohort_fixture {

// Each step reads what the earlier ones left in the store, so they run in this order, all in
// RunMode "j".
void run_life_table_steps(lifetabl& s, const Cohort& cohort, platform::FormState& form1) {
    fill_store(s, cohort);
    s.RunMode = "j";
    life01(s);
    life02(s, form1);
    life10(s);
    life03(s);
    life04(s);
    life05(s);
    CalStageDailyConsump(s);
}

std::string life_table_report_text(const Cohort& cohort) {
    auto s = make_store();
    platform::FormState form1;
    TempDir dir;
    const std::string path = dir.file("report.txt");
    // The report is opened before the steps so they write into it, and closed before reading so
    // all its text is in the file.
    s->files.open_output(files::Report, path);
    run_life_table_steps(*s, cohort, form1);
    s->files.close(files::Report);
    return read_bytes(path);
}

void open_as_data_file(lifetabl& s, const std::string& data_file, double time_unit) {
    s.TimeUnit = time_unit;
    s.DataFile = data_file;
    s.DataFilePathLen = static_cast<int>(data_file.size());
    s.BaseName = base_name_of(data_file);
    CheckData2005(s);
    InputDataAforCheckingData(s);
    // The report is named from the data file's base name and opened here, so the steps that follow
    // write into it.
    s.OutputFileName = s.BaseName + "_00_Basic_Output.txt";
    s.files.open_output(files::Report, s.OutputFileName);
}

void run_basic_steps(lifetabl& s, const std::string& data_file, double time_unit,
                     platform::FormState& form1) {
    open_as_data_file(s, data_file, time_unit);
    s.RunMode = "j";
    run_basic_analysis_steps(s, form1);
    write_basic_run_export_files(s);
    // Closed only after the export files are written.
    s.files.close(files::Report);
}

std::string run_basic_steps(lifetabl& s, const Cohort& cohort, const std::filesystem::path& folder,
                            platform::FormState& form1, const std::string& name) {
    const std::string path = (folder / name).string();
    write_bytes(path, data_file_text(cohort));
    run_basic_steps(s, path, cohort.time_unit, form1);
    return path;
}

std::string basic_report_text(const Cohort& cohort) {
    auto s = make_store();
    platform::FormState form1;
    TempDir dir;
    run_basic_steps(*s, cohort, dir.path(), form1);
    // The report path comes from OutputFileName, set while opening the data file; dir is still in
    // scope, so the file still exists.
    return read_bytes(s->OutputFileName);
}

}  // namespace cohort_fixture
