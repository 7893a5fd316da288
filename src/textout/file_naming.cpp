#include "textout/file_naming.h"

namespace {

// Paths are UTF-8: a character is one lead byte and its continuation bytes.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t name_start(std::string_view path) {
#ifdef _WIN32
    const char* const separators = "/\\";
#else
    const char* const separators = "/";
#endif
    const std::size_t slash = path.find_last_of(separators);
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string base_name_of(const std::string& data_file) {
    const std::size_t name = name_start(data_file);
    // A name too short to lose four characters keeps them all: cutting into
    // the folder part would put the output files into another folder.
    if (character_count(std::string_view(data_file).substr(name)) < 4) return data_file;
    std::size_t end = data_file.size();
    for (int dropped = 0; dropped < 4; ++dropped) {
        do --end;
        while (end > name && is_continuation(data_file[end]));
    }
    return data_file.substr(0, end);
}

int character_count(std::string_view text) {
    int n = 0;
    for (char c : text)
        if (!is_continuation(c)) ++n;
    return n;
}

std::string_view whole_characters_within(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t keep = bytes;
    while (keep > 0 && is_continuation(text[keep])) --keep;
    return text.substr(0, keep);
}

std::string file_name_key(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}
