#include "support/reference_number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Significant digits (no trailing zeros) and the decimal exponent of the first
// digit of |v|, for the shortest form with at most 15 digits.
void shortest_digits(double v, std::string& digits, int& exponent) {
    char buf[40];
    for (int precision = 1; precision <= 15; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
        if (precision == 15 || std::strtod(buf, nullptr) == v) break;
    }
    // buf is like "d.ddddde+XX" (the sign was removed by the caller)
    const char* p = buf;
    digits.clear();
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string reference_number_text(double v) {
    if (v == 0) return "0";
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    std::string out = v < 0 ? "-" : "";
    std::string digits;
    int exponent = 0;
    shortest_digits(std::fabs(v), digits, exponent);
    const int n = static_cast<int>(digits.size());
    if (exponent < -15 || exponent >= 15) {
        out += digits[0];
        if (n > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (n <= exponent + 1) {
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}
