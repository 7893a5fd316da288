#pragma once
// Lines of a large file built in memory, in the same number forms as the
// line writers: a bootstrap writes files of up to 100000 lines, which are
// formatted into one buffer (possibly on another thread) and handed to the
// file in one write (OutputFile::write_lines).
#include <string>
#include <string_view>

#include "textout/value.h"

// The record form of a number ("5", "-2.5", ".5"), without a line end.
void append_record_number(std::string& out, double v);
// The report form: sign position, number text and one blank (" 5 ", "-2.5 ").
void append_report_number(std::string& out, double v);
inline void append_line_end(std::string& out) {
    out += "\r\n";
}

// A record-style line appended to a text, item by item, as RecordLine writes
// one to a file: texts in double quotes, numbers bare, commas between items.
//   RecordText(out).text("C0").num(12).num(0.5).end();   // "C0",12,.5 CR LF
class RecordText {
   public:
    explicit RecordText(std::string& out) : out_(out) {}
    RecordText& text(std::string_view t);
    RecordText& num(double v);
    RecordText& value(const Value& v);
    void end();

   private:
    void separate();
    std::string& out_;
    bool pending_ = false;
};

// A report-style line appended to a text, as ReportLine writes one to a
// file: items placed at 1-based columns, numbers in the report form. The
// text must stand at the start of a line.
//   ReportText(out).col(5).num(12).col(26).num(.5).end();
class ReportText {
   public:
    explicit ReportText(std::string& out) : out_(out), start_(out.size()) {}
    // Moves to column n (n below 1 counts as 1); a column the line has passed
    // ends the line and moves to column n of the next.
    ReportText& col(int n);
    ReportText& text(std::string_view t);
    ReportText& num(double v);
    void end();

   private:
    int column() const { return static_cast<int>(out_.size() - start_) + 1; }
    std::string& out_;
    std::size_t start_;  // where the current line begins
};
