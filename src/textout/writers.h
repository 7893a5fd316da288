#pragma once
// The two line styles of every file the program writes.
//
// Report style, for people: items placed by column moves or following each
// other directly; numbers as a sign position (blank or "-"), the number text
// and one blank; texts bare. A statement that is not ended leaves the line
// open for the next statement to the same file.
//   report(files, 3).col(60).text("Page").num(3).end();
//
// Record style, for programs: items separated by commas, texts in double
// quotes, numbers bare; `end()` finishes the line, `leave_open()` writes the
// comma after the last item and leaves the line open.
//   record(files, 1).text("Aphis").num(12).num(0.5).end();
#include <string_view>

#include "textout/file_table.h"
#include "textout/value.h"

class ReportLine {
   public:
    explicit ReportLine(OutputFile& f) : f_(f) {}
    // Moves to column n (n below 1 counts as 1); a column the line has passed
    // ends the line and moves to column n of the next.
    ReportLine& col(int n);
    ReportLine& text(std::string_view t);
    ReportLine& num(double v);
    ReportLine& value(const Value& v);
    // Ends the line with CR LF.
    void end();

   private:
    OutputFile& f_;
};

class RecordLine {
   public:
    explicit RecordLine(OutputFile& f) : f_(f) {}
    RecordLine& text(std::string_view t);
    RecordLine& num(double v);
    RecordLine& value(const Value& v);
    void end();
    void leave_open();

   private:
    void separate();
    OutputFile& f_;
    bool pending_ = false;
};

inline ReportLine report(FileTable& files, int number) {
    return ReportLine(files.out(number));
}
inline RecordLine record(FileTable& files, int number) {
    return RecordLine(files.out(number));
}
