#pragma once
// The "Open data file" command of the main window: the first step of every
// analysis. It asks for the flow record and the time unit, lets the user
// choose the raw data file, opens the flow record, checks the whole file,
// and then either writes one chosen life-table bootstrap sample as a data
// file of its own and ends the program, or reads the file once for checking
// and opens the basic output report (file number 3) that Basic Run fills.
#include <string>

#include "ui/app_context.h"

void cmdOpenDataFile_Click(AppContext& c);

// The texts of the box "Open data file" when a file of the command (the
// report, the lock file) cannot be created at `path`, and when another run
// writes the output files of the data file `path`, named from `base`.
std::string cannot_create_text(const std::string& path);
std::string output_names_in_use_text(const std::string& path, const std::string& base);
