#include "textout/file_naming.h"

std::string base_name_of(const std::string& data_file) {
    return data_file.size() <= 4 ? std::string() : data_file.substr(0, data_file.size() - 4);
}
