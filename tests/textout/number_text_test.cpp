// number_text against the slow printf-and-read-back form it replaced, on
// values chosen where shortest digits and correctly rounded digits could part:
// powers of two (uneven neighbour gaps), ties, subnormals, 15 to 17 digit
// decimals, the edges of the exponent form and everyday arithmetic.
#include "textout/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/reference_number_text.h"

namespace {

double from_bits(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string hex(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// The double nearest to the decimal m * 10^k.
double decimal(std::uint64_t m, int k) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%llue%d", static_cast<unsigned long long>(m), k);
    return std::strtod(buf, nullptr);
}

// A whole number of exactly `digits` digits, its last digit `last` (0-9) or
// any when last < 0.
std::uint64_t whole_of_digits(std::mt19937_64& rng, int digits, int last = -1) {
    std::uint64_t low = 1;
    for (int i = 1; i < digits; ++i) low *= 10;
    std::uint64_t m = std::uniform_int_distribution<std::uint64_t>(low, low * 10 - 1)(rng);
    if (last >= 0) m = m / 10 * 10 + static_cast<std::uint64_t>(last);
    return m;
}

// Fixed values: every power of two with its neighbours, the neighbourhoods of
// the powers of ten that change the digit count or the form, and the usual
// small and special numbers.
std::vector<double> fixed_values() {
    std::vector<double> v;
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        v.push_back(p);
        v.push_back(std::nextafter(p, 0.0));
        v.push_back(std::nextafter(p, INFINITY));
    }
    for (int k = -30; k <= 30; ++k) {
        double up = decimal(1, k), down = up;
        for (int step = 0; step < 200; ++step) {
            v.push_back(up);
            v.push_back(down);
            up = std::nextafter(up, INFINITY);
            down = std::nextafter(down, 0.0);
        }
    }
    for (int i = -1000; i <= 1000; ++i) v.push_back(i);
    const double special[] = {-0.0,
                              std::numeric_limits<double>::denorm_min(),
                              DBL_MIN,
                              std::nextafter(DBL_MIN, 0.0),
                              DBL_MAX,
                              std::numeric_limits<double>::epsilon(),
                              9007199254740992.0,
                              9007199254740993.0,
                              999999999999999.5,
                              999999999999999.9,
                              0.1 + 0.2,
                              2.675,
                              1.005,
                              0.125,
                              0.375};
    v.insert(v.end(), std::begin(special), std::end(special));
    return v;
}

// `count` seeded values from the kinds below, taken in turn, half of them
// negative.
std::vector<double> random_values(std::size_t count) {
    std::mt19937_64 rng(20260422);
    std::uniform_int_distribution<int> exponent10(-20, 20);
    std::vector<double> v;
    v.reserve(count);
    for (std::size_t i = 0; v.size() < count; ++i) {
        double x = 0;
        switch (i % 13) {
            case 0: {  // any finite double
                do x = from_bits(rng());
                while (!std::isfinite(x));
                break;
            }
            case 1:  // a subnormal
                x = from_bits(rng() & ((std::uint64_t{1} << 52) - 1));
                break;
            case 2:  // a random double between 1e-20 and 1e20
                x = std::uniform_real_distribution<double>(1, 10)(rng) * decimal(1, exponent10(rng));
                break;
            case 3:  // a short decimal, 1 to 14 digits
                x = decimal(whole_of_digits(rng, 1 + static_cast<int>(rng() % 14)), exponent10(rng));
                break;
            case 4:  // 15, 16 or 17 significant digits
                x = decimal(whole_of_digits(rng, 15 + static_cast<int>(rng() % 3)), exponent10(rng));
                break;
            case 5:  // a decimal tie: last digit 5 after 1 to 16 digits
                x = decimal(whole_of_digits(rng, 2 + static_cast<int>(rng() % 16), 5), exponent10(rng));
                break;
            case 6:  // binary halves, eighths and sixteenths
                x = static_cast<double>(rng() % 2000000) / (2 << (rng() % 4)) + 0.5 * (rng() % 2);
                break;
            case 7:  // near 1e-15 and 1e15, a few thousand steps away
            {
                double y = rng() % 2 ? 1e15 : 1e-15;
                const int steps = static_cast<int>(rng() % 4000);
                const double towards = rng() % 2 ? INFINITY : 0.0;
                for (int s = 0; s < steps; ++s) y = std::nextafter(y, towards);
                x = y;
                break;
            }
            case 8:  // quotients by 3 and 7, scaled
                x = static_cast<double>(rng() % 100000) / (rng() % 2 ? 3.0 : 7.0) *
                    decimal(1, exponent10(rng) / 4);
                break;
            case 9:  // running sums of .1
            {
                x = 0;
                for (int k = static_cast<int>(rng() % 200); k >= 0; --k) x += 0.1;
                break;
            }
            case 10:  // consumption values rounded to 4 decimals
                x = round_decimals(std::uniform_real_distribution<double>(0, 1000)(rng), 4);
                break;
            case 11:  // small whole numbers
                x = static_cast<double>(rng() % 400);
                break;
            case 12:  // exact ties at 15 digits: 16 digits ending in 5, a binary fraction
            {
                const int places = 1 + static_cast<int>(rng() % 3);  // .5; .25, .75; .125 ...
                const double fraction = static_cast<double>(2 * (rng() % (1u << (places - 1))) + 1) /
                                        static_cast<double>(1u << places);
                x = static_cast<double>(whole_of_digits(rng, 16 - places)) + fraction;
                break;
            }
        }
        v.push_back(rng() % 2 ? -x : x);
    }
    return v;
}

// How many values the comparison draws; PRADAMO_NUMBER_TEXT_VALUES asks for
// more when the fast form changes.
std::size_t random_count() {
    const char* asked = std::getenv("PRADAMO_NUMBER_TEXT_VALUES");
    return asked ? std::strtoull(asked, nullptr, 10) : 200000;
}

TEST(NumberText, SameTextAsTheReadBackForm) {
    std::vector<double> values = fixed_values();
    const std::vector<double> drawn = random_values(random_count());
    values.insert(values.end(), drawn.begin(), drawn.end());
    int differing = 0;
    for (double v : values) {
        const std::string expected = reference_number_text(v);
        const std::string got = number_text(v);
        if (got != expected && ++differing <= 20)
            ADD_FAILURE() << hex(v) << ": " << got << " not " << expected;
    }
    EXPECT_EQ(differing, 0) << "of " << values.size() << " values";
    std::printf("compared %zu values\n", values.size());
}

TEST(NumberText, NotableValues) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
        {-0.0, "0"},
        {355, "355"},
        {-355, "-355"},
        {42.857142857142854, "42.8571428571429"},
        {123.4567, "123.4567"},
        {2.675, "2.675"},   // the double lies below 2.675, but 2.675 reads back
        {0.1 + 0.2, ".3"},  // 17 digits shortest: 15 rounded digits, zeros dropped
        {1.0 / 7.0, ".142857142857143"},
        {std::ldexp(1.0, -20), ".00000095367431640625"},  // power of two, 15 digits exact
        {std::ldexp(1.0, 60), "1.15292150460685E+18"},
        {9007199254740993.0, "9.00719925474099E+15"},  // 2^53 + 1 is 2^53
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E+15"},  // 15 digits round up into the next power of ten
        {std::nextafter(1e15, 0.0), "1E+15"},
        {1e15, "1E+15"},
        {std::nextafter(1e-15, 0.0), ".000000000000001"},
        {9.99999999999999e-16, "9.99999999999999E-16"},
        {1.23456789012345e-15, ".00000000000000123456789012345"},  // the longest form
        {-1.23456789012345e-15, "-.00000000000000123456789012345"},
        {DBL_MAX, "1.79769313486232E+308"},
        {DBL_MIN, "2.2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {3 * std::numeric_limits<double>::denorm_min(), "1.5E-323"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text(c.v), c.text) << hex(c.v);
        EXPECT_EQ(reference_number_text(c.v), c.text) << hex(c.v);
        char buf[number_text_max];
        EXPECT_EQ(std::string(buf, write_number_text(buf, c.v)), c.text) << hex(c.v);
    }
}

}  // namespace
