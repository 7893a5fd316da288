#pragma once
// The analysis steps of a Basic Run, in the order the Basic Run calls them,
// for tests that need the results or the report of a whole run. Steps that
// are not part of the program yet are left out.
#include <string>

#include "cohort/lifetabl.h"
#include "platform/form_state.h"

namespace cohort_fixture {

struct Cohort;

// Fills the store with `cohort` and runs the steps from the stage statistics
// to the daily consumption rates. The report (file number 3) must be open.
void run_basic_steps(lifetabl& s, const Cohort& cohort, platform::FormState& form1);

// Runs the steps into a fresh report file and returns the report's bytes.
std::string basic_report_text(const Cohort& cohort);

}  // namespace cohort_fixture
