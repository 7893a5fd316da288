#pragma once
// Every output file is BaseName followed by a fixed suffix; BaseName is the
// data file's path without its last four characters (the extension, whatever
// those characters are), or the whole path when the file's name (after the
// last folder separator) has fewer than four characters, so that the output
// files always land in the data file's folder. Paths are UTF-8 and counted in
// characters, not bytes.
#include <string>
#include <string_view>

std::string base_name_of(const std::string& data_file);
// Where the last name of a path begins: after its last folder separator, or
// 0 without one.
std::size_t name_start(std::string_view path);
// The number of characters of a UTF-8 text.
int character_count(std::string_view text);
// At most the first `bytes` bytes of a UTF-8 text, never half a character: a
// character the cut would split is left out whole.
std::string_view whole_characters_within(std::string_view text, std::size_t bytes);
// A file name as a file system that does not tell letter case apart (a
// memory stick, a shared Windows folder, a Mac's disk as it comes) compares
// it: the ASCII letters A-Z read as a-z, every other byte as it is. Two names
// of one key are one file there, so writers that must keep their files apart
// compare keys; the names they write keep their bytes. Letters beyond ASCII
// are not folded (É and é give two keys), nor are the two ways Unicode can
// spell an accented letter, though some of those file systems take such
// names for one.
std::string file_name_key(std::string_view name);
inline std::string output_path(const std::string& base_name, std::string_view suffix) {
    return base_name + std::string(suffix);
}
