/*
 * Writes the header of a derived data file. The record-style lines come first, then one
 * report-style line per sex line, then the special pair. Each name passes through data_file_name
 * so that the field reader's comma and blank rules give back the same text.
 */
#include "cohort/derived_data_file.h"

#include "store/lifetabl.h"
#include "textout/writers.h"

std::string data_file_name(std::string_view name) {
    // The field reader drops blanks at either edge of an unquoted field and splits at commas. So "
    // a" is written as "\" a\"", while an empty name stays bare.
    const bool blank_edge = !name.empty() && (name.front() == ' ' || name.front() == '\t' ||
                                              name.back() == ' ' || name.back() == '\t');
    if (name.find(',') == std::string_view::npos && !blank_edge) return std::string(name);
    return "\"" + std::string(name) + "\"";
}

void write_derived_header(lifetabl& s, int number, const std::string& title, int stages,
                          const Mat<std::string, cap::SexLine, cap::Stage>& names,
                          const std::string& special_first, const std::string& special_last) {
    record(s.files, number).text(title).end();
    record(s.files, number).text(s.UserName).end();
    record(s.files, number).text(s.Treatment).end();
    record(s.files, number).num(s.NumIndividuals).end();
    // S and the stage count share one line, two fields apart.
    record(s.files, number).num(s.SexCount).num(stages).end();
    for (int g = 1; g <= s.SexCount; ++g) {
        ReportLine line = report(s.files, number);
        line.text(data_file_name(s.SexName(g)));
        // Names are indexed 1..stages, matching the loop in ReadDataFileHeader.
        for (int j = 1; j <= stages; ++j) line.text(",").text(data_file_name(names(g, j)));
        line.end();
    }
    report(s.files, number)
        .text(data_file_name(special_first))
        .text(",")
        .text(data_file_name(special_last))
        .end();
}
