#pragma once
// Small line helpers shared by the report tables of this folder. Every table
// here writes to the current report (file number 3) in report style.
#include <string>
#include <string_view>

#include "store/lifetabl.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace report_lines {

inline ReportLine line(lifetabl& s) {
    return report(s.files, files::Report);
}

// A rule: `length` copies of `c` starting at column 5.
inline void rule(lifetabl& s, char c, int length) {
    line(s).col(5).text(std::string(static_cast<std::size_t>(length), c)).end();
}

// A line holding one blank.
inline void blank(lifetabl& s) {
    line(s).text(" ").end();
}

// The title line of a table's first block, "Table 2. <title>" (the table
// number in its signed form), or of a later block, "Table 2. (Continued)".
inline void block_title(lifetabl& s, bool first_block, std::string_view title) {
    if (first_block)
        line(s).col(5).text("Table" + signed_form(s.TableNo) + std::string(title)).end();
    else
        line(s).col(5).text("Table " + plain_form(s.TableNo) + ". (Continued)").end();
}

}  // namespace report_lines

namespace report_lines {

// The cell of an individual's consumption in stage j, from its duration d and
// its consumption v: v rounded to 2 decimals when it completed the stage, " -"
// when it never entered it, |v| followed by "d" when it died in it.
inline void stage_consumption_cell(ReportLine& l, double d, double v) {
    if (d > 0)
        l.num(round_decimals(v, 2));
    else if (d == 0)
        l.text(" -");
    else
        l.num(round_decimals(v < 0 ? -v : v, 2)).text("d");
}

// The per-stage tables of each individual print their columns 1..`columns`
// in one block, or in two when there are more than eleven: 1..columns/2 and
// the rest. Returns the last column of the first block.
inline int first_block_last_column(int columns) {
    return columns > 11 ? columns / 2 : columns;
}

}  // namespace report_lines
