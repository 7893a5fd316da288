#pragma once
// Helpers of the writers of derived data files (the one-sample file, the
// time-unit split, the grouped stages), which the data-file reader reads back.
#include <string>
#include <string_view>

// A name (sex code, stage name) as the report-style lines of a derived data
// file write it: bare, or between double quotes when it holds a comma or
// begins or ends with a blank, so that the file reads back as written.
std::string data_file_name(std::string_view name);
