#include "textout/file_naming.h"

namespace {

// Paths are UTF-8: a character is one lead byte and its continuation bytes.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string base_name_of(const std::string& data_file) {
    std::size_t end = data_file.size();
    for (int dropped = 0; dropped < 4 && end > 0; ++dropped) {
        do --end;
        while (end > 0 && is_continuation(data_file[end]));
    }
    return data_file.substr(0, end);
}

int character_count(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (!is_continuation(c)) ++n;
    return n;
}
