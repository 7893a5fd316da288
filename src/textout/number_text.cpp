#include "textout/number_text.h"

#include <cfenv>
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

std::string number_text(double v) {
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

std::string plain_form(double v) {
    return number_text(v);
}

std::string signed_form(double v) {
    const std::string t = number_text(v);
    return t[0] == '-' ? t : " " + t;
}

std::string unsigned_form(double v) {
    return signed_form(v).substr(1);
}

std::string plain_form(const Value& v) {
    return v.is_number ? number_text(v.number) : v.text;
}

double round_decimals(double v, int d) {
    const double scale = std::pow(10.0, d);
    // nearbyint follows the current rounding mode, which the program never
    // changes from round-to-nearest-even.
    return std::nearbyint(v * scale) / scale;
}

std::string display_text(double v) {
    std::string t = number_text(v);
    if (t.rfind(".", 0) == 0) return "0" + t;
    if (t.rfind("-.", 0) == 0) return "-0" + t.substr(1);
    return t;
}

std::string display_rounded(double v, int d) {
    return display_text(round_decimals(v, d));
}
