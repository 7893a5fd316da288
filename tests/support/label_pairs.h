#pragma once
// Pairs of stage labels, and whether a file system that does not tell letter
// case apart may take two file names that differ only in them for one file:
// then the two have one file name key (file_name_key), and the writers whose
// names would meet number them; otherwise the names keep their bytes. Most
// labels are four bytes at most, so that the names which cut labels to four
// bytes hold them whole.
#include <string>
#include <vector>

struct LabelPair {
    const char* what;
    std::string a, b;
    bool one_key;
};

inline const std::vector<LabelPair>& label_pairs() {
    static const std::vector<LabelPair> pairs = {
        {"ASCII letters", "Lv", "lV", true},
        {"A and Z, the ends of the capitals", "AZ", "az", true},
        {"@ and [, beside A and Z", "@[", "`{", false},
        {"Latin-1 letters", "\u00d6lk", "\u00f6lk", true},
        {"a Latin-1 letter whose capital lies beyond Latin-1", "\u00ff", "\u0178", true},
        {"\u00d7 and \u00f7, 32 apart as the Latin-1 letters are", "\u00d7", "\u00f7", false},
        {"Greek, with the final sigma", "\u03a3\u03c2", "\u03c3\u03a3", true},
        {"Cyrillic", "\u042f\u0436", "\u044f\u0416", true},
        {"composed and decomposed", "\u00e9l", "e\u0301l", true},
        {"composed capital and decomposed small letter", "\u00c9l", "e\u0301l", true},
        // A mark whose folding is a letter of its own (the Greek iota
        // subscript), written before or after another mark: one text.
        {"two marks in either order", "a\u0345\u0301", "a\u0301\u0345", true},
        {"a compatibility form", "x\u00b2", "x2", false},
        // Bytes that are not UTF-8: a data file in Latin-1 (\xc9 is its É,
        // \xe9 its é).
        {"Latin-1 bytes", "\xc9l", "\xe9l", false},
        {"ASCII letters beside a byte that is not UTF-8", "\xc9L", "\xc9l", true},
        {"UTF-8 letters after a byte that is not UTF-8", "\xc9\u00c9", "\xc9\u00e9", true},
    };
    return pairs;
}
