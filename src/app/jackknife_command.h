#pragma once
// The jackknife command of the main window (button "J").
#include "ui/app_context.h"

// Leaves each individual out in turn and writes the pseudo-values of C0, their
// table ("_0_Jackknife_Output.txt"), the pseudo-value file and the frequency
// file, and draws the frequency chart. Runs once per start of the program:
// once a bootstrap or a jackknife has run it only redraws the chart and
// writes the frequency file again. A cohort of fewer than two individuals is
// refused with a message and nothing changes.
void cmdJackknife_Click(AppContext& c);
