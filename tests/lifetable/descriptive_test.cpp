// The descriptive statistics every step shares: a set of equal values has no
// spread at all, while a set whose values differ only in their last digits
// keeps exactly what the formula gives, however small.
#include "lifetable/descriptive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using descriptive::EqualValues;
using descriptive::Summary;
using descriptive::Tally;

namespace {

// The formula over the values in their order, as the steps sum them.
double formula_variance(const std::vector<double>& values) {
    double sum = 0, sum_sq = 0;
    for (double v : values) {
        sum += v;
        sum_sq += v * v;
    }
    const double n = static_cast<double>(values.size());
    return (sum_sq - sum * sum / n) / (n - 1);
}

std::vector<double> copies(int n, double v) {
    return std::vector<double>(static_cast<std::size_t>(n), v);
}

std::vector<double> with_last(std::vector<double> values, double last) {
    values.back() = last;
    return values;
}

constexpr double kValue = 2.48249027237354;

}  // namespace

TEST(DescriptiveStatistics, EqualValuesHaveNoSpreadNearlyEqualOnesKeepTheFormula) {
    const double next = std::nextafter(kValue, 3.0);
    const struct Case {
        const char* name;
        std::vector<double> values;
        bool equal;
    } cases[] = {
        // The formula leaves 3.2e-15 here, and a little below 0 for three .1.
        {"ten copies of a value that is no binary fraction", copies(10, kValue), true},
        {"three copies of .1", copies(3, .1), true},
        {"copies of a whole number", copies(4, 7), true},
        {"0 and -0", {0.0, -0.0, 0.0}, true},
        // Differing in the 15th digit, or in the last bit only: the formula's
        // remainder stays, so no threshold on its size can stand in for the test.
        {"the last value 2e-14 larger", with_last(copies(10, kValue), 2.48249027237356), false},
        {"the last value one bit larger", with_last(copies(10, kValue), next), false},
        {"a real spread", {1, 2, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tally t;
        EqualValues e;
        for (double v : c.values) {
            t.add(v);
            e.add(v);
        }
        EXPECT_EQ(t.all_equal(), c.equal);
        EXPECT_EQ(e.all_equal(), c.equal);
        const Summary r = t.summary();
        EXPECT_EQ(r.n, static_cast<int>(c.values.size()));
        EXPECT_EQ(r.mean, t.sum() / r.n);
        const double formula = formula_variance(c.values);
        if (c.equal) {
            EXPECT_EQ(r.var, 0.0);
            EXPECT_EQ(r.sd, 0.0);
            EXPECT_EQ(r.se, 0.0);
        } else {
            ASSERT_GT(formula, 0);  // the premise: a remainder the formula keeps
            EXPECT_EQ(r.var, formula);
            EXPECT_EQ(r.sd, std::sqrt(formula));
            EXPECT_EQ(r.se, std::sqrt(formula) / std::sqrt(static_cast<double>(r.n)));
        }
        // summarise gives the same from the sums and the caller's word.
        const Summary again = descriptive::summarise(t.n(), t.sum(), t.sumsq(), c.equal);
        EXPECT_EQ(again.var, r.var);
        EXPECT_EQ(again.se, r.se);
    }
    // The premise of the first case, as seen in the bootstrap of a cohort of one.
    EXPECT_GT(formula_variance(copies(10, kValue)), 0);
}

// A NaN equals nothing, not even itself: a set holding NaNs keeps the
// formula's NaN instead of passing for a set without spread.
TEST(DescriptiveStatistics, NaNsAreNeverEqual) {
    Tally nan;
    nan.add(std::numeric_limits<double>::quiet_NaN());
    nan.add(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(nan.all_equal());
    EXPECT_TRUE(std::isnan(nan.summary().var));
}
