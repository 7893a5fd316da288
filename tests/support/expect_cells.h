#pragma once
// Tables of expected store cells: one row per cell, checked in one loop so a
// failure names the cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace cohort_fixture {

struct Cell {
    std::string name;
    double actual;
    double expected;
};

// Every cell equal to its expected value within `tolerance` (relative to the
// larger magnitude when above 1).
inline void expect_cells(const std::vector<Cell>& cells, double tolerance = 1e-9) {
    for (const Cell& c : cells) {
        const double scale = std::max(1.0, std::max(std::fabs(c.actual), std::fabs(c.expected)));
        EXPECT_NEAR(c.actual, c.expected, tolerance * scale) << c.name;
    }
}

}  // namespace cohort_fixture
