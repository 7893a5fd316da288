#pragma once
// The "1 t to x t" command of the main window: splits the data file chosen
// with Open data file to a time unit F times finer (F = 2, 4 or 5) and writes
// it as a new data file beside it. It runs no analysis and changes neither
// TimeUnit nor the analysed cohort; the new file is meant to be opened later.
//
// Before a data file is open it only says so. The factor question can be left
// with Cancel or the answer 1 (no file). A split that the reader could not
// read back (a stage with more than 304 values, a life beyond 604 time units)
// is refused with a message and no file.
#include "ui/app_context.h"

void cmd1TtoXt_Click(AppContext& c);
