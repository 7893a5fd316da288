// The file name key: names of one key are those a file system that does not
// tell letter case apart may take for one file.
#include "textout/file_naming.h"

#include <gtest/gtest.h>

#include <string>

#include "support/label_pairs.h"

namespace {

TEST(FileNameKey, NamesOfOneKeyAreThoseThatMayBeOneFile) {
    for (const LabelPair& p : label_pairs()) {
        const std::string a = "cohort_Za_" + p.a + "_All.txt", b = "cohort_Za_" + p.b + "_All.txt";
        EXPECT_EQ(file_name_key(a) == file_name_key(b), p.one_key) << p.what;
    }
}

TEST(FileNameKey, BytesThatAreNotUtf8StayAsTheyAre) {
    const struct {
        const char* what;
        std::string name, key;
    } cases[] = {
        {"Latin-1 bytes among ASCII letters", "\xc9L\xe9M", "\xc9l\xe9m"},
        {"UTF-8 between them", "\xff\u00c9\xfe\u03a3", "\xff\u00e9\xfe\u03c3"},
        {"a character cut short at the end", "L\xc3", "l\xc3"},
        {"a character cut short before another", "\xe2\x82\u00d6", "\xe2\x82\u00f6"},
        {"a continuation byte alone", "\x80X", "\x80x"},
        {"an overlong slash", "\xc0\xafX", "\xc0\xafx"},
        {"a surrogate", "\xed\xa0\x80Z", "\xed\xa0\x80z"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80Q", "\xf4\x90\x80\x80q"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(file_name_key(c.name), c.key) << c.what;
}

}  // namespace
