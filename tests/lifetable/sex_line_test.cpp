/*
 * Checks that sex_line_of gives the first line among SexName(1..SexCount) whose name equals the
 * code exactly: the duplicate "F" gives 2, while lowercase "f", "N" and "" give 0.
 */
#include "lifetable/sex_line.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SexLineOf, FindsTheLineHeadedByACode) {
    auto header = std::make_unique<CohortHeader>();  // too large for the stack
    CohortHeader& h = *header;
    h.SexCount = 3;
    h.SexName(1) = "M";
    h.SexName(2) = "F";
    h.SexName(3) = "F";
    struct Case {
        const char* code;
        int line;
    };
    for (const Case& c : {Case{"M", 1}, Case{"F", 2}, Case{"N", 0}, Case{"f", 0}, Case{"", 0}})
        EXPECT_EQ(sex_line_of(h, c.code), c.line) << c.code;
    h.SexCount = 1;
    EXPECT_EQ(sex_line_of(h, "F"), 0);  // lines beyond SexCount are not read
}
