#pragma once
// The optional program-flow record: with the flow-record switch "Yes" every
// traced procedure writes "In Sub " and its trace name to file number 11 on
// entry. A trace due while the record is not open (it was wanted, then the
// open dialog was cancelled) writes nothing.
#include <string>
#include <string_view>

#include "textout/file_table.h"

void write_trace_line(const std::string& flow_record, FileTable& files, std::string_view trace_name);
// A line of the record that is no trace line (a command's failure with the
// procedures it stopped in, which the failure's box leaves out), written as
// a trace line is.
void write_record_line(const std::string& flow_record, FileTable& files, std::string_view line);
