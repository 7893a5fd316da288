#pragma once
// Every output file is BaseName followed by a fixed suffix; BaseName is the
// data file's path without its last four characters (the extension, whatever
// those characters are).
#include <string>
#include <string_view>

std::string base_name_of(const std::string& data_file);
inline std::string output_path(const std::string& base_name, std::string_view suffix) {
    return base_name + std::string(suffix);
}
