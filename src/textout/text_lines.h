#pragma once
// Lines of a large file built in memory, in the same number forms as the
// line writers: a bootstrap writes files of up to 100000 lines, which are
// formatted into one buffer (possibly on another thread) and handed to the
// file in one write (OutputFile::write_lines).
#include <string>

// The record form of a number ("5", "-2.5", ".5"), without a line end.
void append_record_number(std::string& out, double v);
// The report form: sign position, number text and one blank (" 5 ", "-2.5 ").
void append_report_number(std::string& out, double v);
inline void append_line_end(std::string& out) {
    out += "\r\n";
}
