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

// The name of the flow record follows BaseName with this.
inline constexpr const char* FlowTail = "_0_Flow.txt";

// The texts of the box "Open data file": a file of the command (the report,
// the flow record, the lock file) that cannot be created at `path`, and
// why; another run writing the output files of the data file `path`, named
// from `base`; the lock file's name taken by `kind` ("a folder"); a lock
// file of another user that cannot be opened; the data file's `folder` on a
// file system that allows no lock, and why; a lock file chosen as the data
// file; a temporary file of the program chosen as the data file; a data file
// that cannot be read, and why.
std::string cannot_create_text(const std::string& path, const std::string& why);
std::string output_names_in_use_text(const std::string& path, const std::string& base);
std::string lock_name_taken_text(const std::string& lock, const std::string& kind);
std::string lock_of_another_user_text(const std::string& lock);
std::string lock_not_allowed_text(const std::string& folder, const std::string& why);
std::string lock_file_chosen_text(const std::string& path);
std::string temporary_file_chosen_text(const std::string& path);
std::string data_file_unreadable_text(const std::string& path, const std::string& why);
