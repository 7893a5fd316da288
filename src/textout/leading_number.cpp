/*
 * Reads the number an answer begins with: every space, tab, CR and LF is first dropped wherever it
 * stands, then the longest prefix of the form sign, digits, point, digits, exponent is cut out and
 * converted by from_chars. A prefix without a digit, a failed conversion or a result beyond double
 * all give 0.
 */
#include "textout/leading_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

double leading_number(std::string_view answer) {
    std::string t;
    for (char c : answer)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') t.push_back(c);
    // The longest prefix of the form [+-] digits [. digits] [E [+-] digits].
    std::size_t i = 0;
    std::string number;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) number.push_back(t[i++]);
    int digits = 0;
    while (i < t.size() && is_digit(t[i])) number.push_back(t[i++]), ++digits;
    if (i < t.size() && t[i] == '.') {
        number.push_back(t[i++]);
        while (i < t.size() && is_digit(t[i])) number.push_back(t[i++]), ++digits;
    }
    // A lone sign or point such as "-" or "." has no digit and reads as 0.
    if (digits == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t e = i + 1;
        std::string exponent = "e";
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) exponent.push_back(t[e++]);
        const std::size_t first = e;
        while (e < t.size() && is_digit(t[e])) exponent.push_back(t[e++]);
        // An "e" with no digit after it stays out of the number, so "3e" and "3e+" read as 3.
        if (e > first) number += exponent;
    }
    // from_chars rejects a leading '+', so it is dropped; "-" is kept.
    if (number[0] == '+') number.erase(0, 1);
    double v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    // A result beyond double such as "1e400" makes from_chars report result_out_of_range, which
    // gives 0.
    if (ec != std::errc() || !std::isfinite(v)) return 0;
    return v;
}
