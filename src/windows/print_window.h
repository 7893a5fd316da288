#pragma once
// "Print" of any window: the window as shown on the default printer. Without
// a printer the window is saved as a PDF file instead and the user is told
// where; printing never ends the program.
#include <string>

#include "ui/app_context.h"

void print_window(AppContext& c, const std::string& form);

// Where a window is saved when there is no printer: beside the data file, or
// in the home folder while no data file is open.
std::string print_pdf_path(const lifetabl& s, const std::string& form_name);
