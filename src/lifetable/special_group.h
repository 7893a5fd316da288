#pragma once
// The special stage group (a run of consecutive stages named in the data file
// by its first and last stage) and lifetime consumption.
#include "platform/form_state.h"
#include "store/lifetabl.h"

// Runs the four steps below in order. `window` is the window that the
// warning of Life02Gosub660 is printed on (the main window).
void life02(lifetabl& s, platform::FormState& window);

// Finds the group, then the development time through it (overall and per sex
// line) over the individuals that completed every stage of it.
void Life02Gosub80(lifetabl& s);
// Consumption within the group per sex line, every member of the line counting.
void Life02Gosub410(lifetabl& s);
// Lifetime consumption per sex line and over the whole cohort; prints
// "Error!!!!" on `window` when the sex lines do not account for every individual.
void Life02Gosub660(lifetabl& s, platform::FormState& window);
// Finds the group again, then the consumption within it over the whole cohort.
void Life02Gosub80Consumption(lifetabl& s);
