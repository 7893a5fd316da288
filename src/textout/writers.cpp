/*
 * Writes report-style and record-style items straight to an OutputFile, with the same rules as the
 * in-memory RecordText and ReportText. ReportLine relies on the file's column() and end_line().
 * RecordLine tracks only whether its current line already holds an item.
 */
#include "textout/writers.h"

#include <string>

#include "textout/number_text.h"

ReportLine& ReportLine::col(int n) {
    if (n < 1) n = 1;
    // A passed column starts a new line; the file's column is then 1, and the padding reaches n.
    if (f_.column() > n) f_.end_line();
    if (f_.column() < n) f_.write(std::string(static_cast<std::size_t>(n - f_.column()), ' '));
    return *this;
}

ReportLine& ReportLine::text(std::string_view t) {
    f_.write(t);
    return *this;
}

ReportLine& ReportLine::num(double v) {
    // The signed form and its trailing blank, without building a string.
    char buf[number_text_max + 2];
    buf[0] = ' ';
    char* end = write_number_text(buf + 1, v);
    *end++ = ' ';
    // For a negative number the '-' replaces the leading blank, so "-2.5 " is written instead of "
    // -2.5 ".
    const char* begin = buf[1] == '-' ? buf + 1 : buf;
    f_.write(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    return *this;
}

ReportLine& ReportLine::value(const Value& v) {
    return v.is_number ? num(v.number) : text(v.text);
}

void ReportLine::end() {
    f_.end_line();
}

void RecordLine::separate() {
    if (pending_) f_.write(",");
    pending_ = true;
}

RecordLine& RecordLine::text(std::string_view t) {
    separate();
    f_.write("\"");
    f_.write(t);
    f_.write("\"");
    return *this;
}

RecordLine& RecordLine::num(double v) {
    separate();
    char buf[number_text_max];
    f_.write(std::string_view(buf, static_cast<std::size_t>(write_number_text(buf, v) - buf)));
    return *this;
}

RecordLine& RecordLine::value(const Value& v) {
    return v.is_number ? num(v.number) : text(v.text);
}

void RecordLine::end() {
    f_.end_line();
    pending_ = false;
}

void RecordLine::leave_open() {
    // Writes the comma that the next item would have written, then clears pending_ so that this
    // item does not write a second one.
    if (pending_) f_.write(",");
    pending_ = false;
}
