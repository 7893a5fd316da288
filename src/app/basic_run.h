#pragma once
// The Basic Run command: the whole basic analysis of the opened data file,
// once per start of the program.
#include "ui/app_context.h"

void cmdBasicRun_Click(AppContext& c);
// Fills the six result boxes of the main window from the store.
void fill_result_boxes(AppContext& c);
