#pragma once
// The analysis steps of a Basic Run, in the order the Basic Run calls them,
// for tests that need the results, the report or the files of a whole run.
#include <filesystem>
#include <string>

#include "platform/form_state.h"
#include "store/lifetabl.h"

namespace cohort_fixture {

struct Cohort;

// The life-table steps alone (life01, life02, life10, life03, life04, life05,
// CalStageDailyConsump) on `cohort` filled straight into the store, so the
// report gets the nine life-table tables only, numbered from 1. For tests of
// those steps and printers. The report (file number 3) must be open.
void run_life_table_steps(lifetabl& s, const Cohort& cohort, platform::FormState& form1);
// Those steps into a fresh report; returns the report's bytes.
std::string life_table_report_text(const Cohort& cohort);

// Opens `data_file` as Open data file does once the user has answered: the
// time unit, DataFile and BaseName, the checks and the check read, and the
// basic output report BaseName_00_Basic_Output.txt as file number 3.
void open_as_data_file(lifetabl& s, const std::string& data_file, double time_unit);

// A whole Basic Run of `data_file`: opened as above, RunMode "j", every
// analysis step of the run in order, the export files, the report closed.
// Every output file lands beside the data file.
void run_basic_steps(lifetabl& s, const std::string& data_file, double time_unit, platform::FormState& form1);
// The same on `cohort`'s data file, written first as folder/`name`, in the
// cohort's time unit. Returns the data file's path.
std::string run_basic_steps(lifetabl& s, const Cohort& cohort, const std::filesystem::path& folder,
                            platform::FormState& form1, const std::string& name = "cohort.txt");

// The complete basic output report of a Basic Run on `cohort`.
std::string basic_report_text(const Cohort& cohort);

}  // namespace cohort_fixture
