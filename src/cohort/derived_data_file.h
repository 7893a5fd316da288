#pragma once
// Helpers of the writers of derived data files (the one-sample file, the
// time-unit split, the grouped stages), which the data-file reader reads back.
#include <string>
#include <string_view>

#include "store/tables.h"

struct lifetabl;

// A name (sex code, stage name) as the report-style lines of a derived data
// file write it: bare, or between double quotes when it holds a comma or
// begins or ends with a blank, so that the file reads back as written.
std::string data_file_name(std::string_view name);

// The header of a derived data file written to file `number`: in record
// style the title line, UserName, Treatment, N (NumIndividuals), then S and
// `stages`; in report style one line per sex line (SexName(g) and names(g, 1
// .. stages), comma-separated) and the special pair.
void write_derived_header(lifetabl& s, int number, const std::string& title, int stages,
                          const Mat<std::string, cap::SexLine, cap::Stage>& names,
                          const std::string& special_first, const std::string& special_last);
