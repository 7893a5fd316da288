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

// The text of the box "Open data file" when another run holds the data file
// `path`.
std::string data_file_in_use_text(const std::string& path);
