#include "cohort/derived_data_file.h"

std::string data_file_name(std::string_view name) {
    const bool blank_edge = !name.empty() && (name.front() == ' ' || name.front() == '\t' ||
                                              name.back() == ' ' || name.back() == '\t');
    if (name.find(',') == std::string_view::npos && !blank_edge) return std::string(name);
    return "\"" + std::string(name) + "\"";
}
