/*
 * Formats record-style and report-style lines into a std::string in memory, using the same number
 * text and item rules as the file writers RecordLine and ReportLine. RecordText keeps a pending
 * flag so that commas fall only between the items of one line. ReportText counts its column from
 * start_, and end() moves start_ to the beginning of the new line.
 */
#include "textout/text_lines.h"

#include "textout/number_text.h"

void append_record_number(std::string& out, double v) {
    char buf[number_text_max];
    out.append(buf, static_cast<std::size_t>(write_number_text(buf, v) - buf));
}

void append_report_number(std::string& out, double v) {
    // Room for a leading sign blank and a trailing blank. For 5 the text is " 5 ". For -2.5 the
    // '-' lands on buf[1], so the text starts there and the sign takes the blank's place: "-2.5 ".
    char buf[number_text_max + 2];
    buf[0] = ' ';
    char* end = write_number_text(buf + 1, v);
    *end++ = ' ';
    const char* begin = buf[1] == '-' ? buf + 1 : buf;
    out.append(begin, static_cast<std::size_t>(end - begin));
}

void RecordText::separate() {
    // The first item of a line writes no comma; each later item writes one before itself.
    if (pending_) out_ += ',';
    pending_ = true;
}

RecordText& RecordText::text(std::string_view t) {
    separate();
    out_ += '"';
    out_ += t;
    out_ += '"';
    return *this;
}

RecordText& RecordText::num(double v) {
    separate();
    append_record_number(out_, v);
    return *this;
}

RecordText& RecordText::value(const Value& v) {
    return v.is_number ? num(v.number) : text(v.text);
}

void RecordText::end() {
    append_line_end(out_);
    // Resets the flag so that the first item of the next line starts without a comma.
    pending_ = false;
}

ReportText& ReportText::col(int n) {
    if (n < 1) n = 1;
    // Column n is already passed, so the line ends; column() is then 1 and the padding below
    // reaches n on the new line.
    if (column() > n) end();
    // Pads with blanks: at column 3, col(5) appends two blanks so that the next item starts in
    // column 5.
    if (column() < n) out_.append(static_cast<std::size_t>(n - column()), ' ');
    return *this;
}

ReportText& ReportText::text(std::string_view t) {
    out_ += t;
    return *this;
}

ReportText& ReportText::num(double v) {
    append_report_number(out_, v);
    return *this;
}

void ReportText::end() {
    append_line_end(out_);
    // The next line begins here, so column() counts from 1 again.
    start_ = out_.size();
}
