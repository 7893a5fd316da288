#pragma once
// The two finite-predation-rate buttons of the main window, enabled by Basic
// Run: Command6 reads the companion life-table program's SASD file no. 10,
// Command17 its file no. 10A (resampling/finite_predation_rate.h). Only a file
// read without fault sets SASDFile10A ("No" after no. 10, "Yes" after no. 10A,
// which puts P(x) into the small chart's rotation) and SASDRead = "Yes", from
// which on the bootstrap works on the companion program's samples. Cancel in
// the file dialog and a refused file change neither.
#include "ui/app_context.h"

void Command6_Click(AppContext& c);
void Command17_Click(AppContext& c);
