/*
 * Checks leading_number on answer texts: the number at their start is read, with spaces skipped
 * even between digits and a bare exponent letter ignored, while no number or an overflow gives 0.
 */
#include "textout/leading_number.h"

#include <gtest/gtest.h>

namespace {

TEST(LeadingNumber, ReadsTheNumberAnAnswerBeginsWith) {
    const struct {
        const char* answer;
        double value;
    } cases[] = {
        {"1", 1},   {"0.5", 0.5}, {".5", 0.5}, {"  2  ", 2},  {"1/2", 1},    {"2 5", 25},
        {"-1", -1}, {"+3", 3},    {"5.", 5},   {"1e-1", 0.1}, {"2E2x", 200}, {"3e", 3},
        {"", 0},    {"abc", 0},   {".", 0},    {"-", 0},      {"x1", 0},     {"1e999", 0},
    };
    // Each failure quotes the answer, so that its leading and trailing spaces show.
    for (const auto& c : cases) EXPECT_EQ(leading_number(c.answer), c.value) << "'" << c.answer << "'";
}

}  // namespace
