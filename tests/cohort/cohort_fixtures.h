#pragma once
// Our data files in tests/data and line edits of them for the cohort tests.
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace cohort_fixtures {

inline std::string data_path(const std::string& name) {
    return std::string(PRADAMO_TEST_DATA) + "/" + name;
}

// Lines of a file with CR LF line ends, without them.
inline std::vector<std::string> crlf_lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

inline std::string crlf_join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace cohort_fixtures
