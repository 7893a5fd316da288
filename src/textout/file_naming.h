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
// it. Two names of one key may be one file there, so writers that must keep
// their files apart compare keys; the names they write keep their bytes.
// Those file systems fold case over all of Unicode (NTFS and exFAT through
// an upcase table, APFS and HFS+ by Unicode case folding), and a Mac's take
// the composed and decomposed forms of a letter (é, or e and an accent) for
// one name too. So the key is the name case folded in its composed form,
// Unicode's canonical caseless match ("Ölk" and "ölk", "Σα" and "σα", é and
// E with an accent give one key): one key wherever any of them may see one
// name. Compatibility forms ("²" and "2") stay apart, as they do there.
// Bytes that are not UTF-8 (a Latin-1 data file's letters) stay as they
// are; the UTF-8 around them is folded.
std::string file_name_key(std::string_view name);
inline std::string output_path(const std::string& base_name, std::string_view suffix) {
    return base_name + std::string(suffix);
}
