#pragma once
// A whole Basic Run of a cohort in a scratch folder, with its report split
// into lines (CR LF removed) for tests that look at single tables.
#include <memory>
#include <string>
#include <vector>

#include "platform/form_state.h"
#include "support/analysis_steps.h"
#include "support/cohort_builder.h"
#include "support/temp_dir.h"

struct BasicRun {
    TempDir dir;
    std::unique_ptr<lifetabl> s = make_store();
    platform::FormState form1;
    std::string report;
    std::vector<std::string> lines;

    explicit BasicRun(const cohort_fixture::Cohort& c) {
        cohort_fixture::run_basic_steps(*s, c, dir.path(), form1);
        report = read_bytes(s->OutputFileName);
        std::size_t start = 0;
        for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(report.substr(start, end - start));
    }

    // Index of the first line at or after `from` that starts with `prefix`
    // (after the line's leading blanks); -1 when there is none.
    int find(const std::string& prefix, int from = 0) const {
        for (int n = from; n < static_cast<int>(lines.size()); ++n) {
            const std::string& l = lines[static_cast<std::size_t>(n)];
            const std::size_t first = l.find_first_not_of(' ');
            if (first != std::string::npos && l.compare(first, prefix.size(), prefix) == 0) return n;
        }
        return -1;
    }
    const std::string& at(int n) const { return lines.at(static_cast<std::size_t>(n)); }
    // The file BaseName & suffix written beside the data file.
    std::string file(const std::string& suffix) const { return read_bytes(s->BaseName + suffix); }
    bool exists(const std::string& suffix) const { return std::filesystem::exists(s->BaseName + suffix); }
};

// The character at 1-based column `c` of `line`, or a blank past its end.
inline char at_column(const std::string& line, int c) {
    return c <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(c - 1)] : ' ';
}
// The text starting at 1-based column `c`, up to the next blank.
inline std::string word_at(const std::string& line, int c) {
    if (c > static_cast<int>(line.size())) return "";
    const std::string rest = line.substr(static_cast<std::size_t>(c - 1));
    return rest.substr(0, rest.find(' '));
}
