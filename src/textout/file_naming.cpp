#include "textout/file_naming.h"

#include <utf8proc.h>

#include <cstdlib>

namespace {

// Paths are UTF-8: a character is one lead byte and its continuation bytes.
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

const utf8proc_uint8_t* bytes_at(std::string_view text, std::size_t at) {
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data() + at);
}

// `text` (valid UTF-8) in the form canonically equivalent texts share,
// decomposed first, so that the case folding sees every accent in its
// canonical order, then case folded and composed. Should the library fail
// (no memory), the ASCII letters are folded and the rest kept.
std::string folded(std::string_view text) {
    std::string out(text);
    if (text.empty()) return out;
    utf8proc_uint8_t* decomposed = nullptr;
    const auto decomposed_length =
        utf8proc_map(bytes_at(text, 0), static_cast<utf8proc_ssize_t>(text.size()), &decomposed,
                     utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
    utf8proc_uint8_t* key = nullptr;
    const auto key_length =
        decomposed_length < 0
            ? decomposed_length
            : utf8proc_map(decomposed, decomposed_length, &key,
                           utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (key_length >= 0) {
        out.assign(reinterpret_cast<const char*>(key), static_cast<std::size_t>(key_length));
    } else {
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    std::free(decomposed);
    std::free(key);
    return out;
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
    std::string key;
    std::size_t at = 0;
    while (at < name.size()) {
        std::size_t end = at;
        utf8proc_int32_t code_point;
        while (end < name.size()) {
            const auto length = utf8proc_iterate(
                bytes_at(name, end), static_cast<utf8proc_ssize_t>(name.size() - end), &code_point);
            if (length < 0) break;
            end += static_cast<std::size_t>(length);
        }
        key += folded(name.substr(at, end - at));
        // A byte that begins no UTF-8 character: as it is.
        if (end < name.size()) key += name[end++];
        at = end;
    }
    return key;
}
