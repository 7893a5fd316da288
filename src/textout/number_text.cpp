#include "textout/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Significant digits of |v| (no trailing zeros) and the decimal exponent of
// the first.
struct Digits {
    char digit[17];
    int count;
    int exponent;
};

void drop_trailing_zeros(Digits& d) {
    while (d.count > 1 && d.digit[d.count - 1] == '0') --d.count;
}

// Reads to_chars' scientific form "d[.ddd]e±XX".
Digits read_scientific(const char* first, const char* last) {
    Digits d{};
    const char* p = first;
    for (; *p != 'e'; ++p)
        if (*p != '.') d.digit[d.count++] = *p;
    const bool negative = p[1] == '-';
    int e = 0;
    for (p += 2; p < last; ++p) e = e * 10 + (*p - '0');
    d.exponent = negative ? -e : e;
    drop_trailing_zeros(d);
    return d;
}

// The 15 digits of a 16 or 17 digit d rounded half up.
Digits first_15_rounded(Digits d) {
    const bool up = d.digit[15] >= '5';
    d.count = 15;
    if (up) {
        int i = 14;
        for (; i >= 0 && d.digit[i] == '9'; --i) d.digit[i] = '0';
        if (i >= 0) {
            ++d.digit[i];
        } else {
            d.digit[0] = '1';
            ++d.exponent;
        }
    }
    drop_trailing_zeros(d);
    return d;
}

// The digits of v > 0 the text shows: the correctly rounded digits at the
// first precision 1..15 that read back as v, else at 15.
//
// to_chars' shortest form S has the fewest digits P of any decimal that reads
// back as v, and is the nearest to v of those. No correctly rounded form
// shorter than P reads back. The correctly rounded P digits C are the nearest
// P-digit decimal to v; if C differs from S it is nearer to v yet does not
// read back, which needs the gap to the next double below v to be narrower
// than the one above: v is a power of two. Then S lies within half the upper
// gap, 2^-53 v, and at least half a unit of its last digit from v, over
// 5e-16 v when P <= 15. So S is the answer when P <= 15 (subnormals included:
// their gaps are even), and the 15 correctly rounded digits are when P > 15.
//
// Those 15 digits are S's rounded, unless S is the 16-digit halfway point M
// between two 15-digit decimals: only then can M lie between v and S
// (inclusive), where S rounds one way and v the other. An M strictly between
// them would be a decimal of at most 16 digits nearer to v than S and reading
// back, which S, shortest and nearest, rules out; and S has no trailing zero,
// so a 17-digit S is never M.
// The digits of v in 1e-5 <= v < 1e15, v not whole: the same digits as
// shown_digits, found directly. By the reasoning above those are v's
// correctly rounded 15 significant digits, trailing zeros dropped (a P-digit
// S, P <= 15, lies nearer to v than half a unit of the 15th digit), with a
// tie (v exactly halfway) going to the even neighbour as to_chars rounds it.
// v = m / 2^s exactly; for 10^k v between 10^14 and 10^15 the 15 digits are
// m 10^k / 2^s rounded, which 128-bit whole numbers hold exactly
// (m < 2^53, 10^k <= 10^19, s <= 69). False when v is outside that range.
bool fifteen_digits(double v, Digits& d) {
    if (!(v >= 1e-5 && v < 1e15)) return false;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int biased = static_cast<int>(bits >> 52) & 0x7ff;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int s = 1075 - biased;
    if (s < 1 || s > 100) return false;
    static constexpr std::uint64_t pow10[] = {1ull,
                                              10ull,
                                              100ull,
                                              1000ull,
                                              10000ull,
                                              100000ull,
                                              1000000ull,
                                              10000000ull,
                                              100000000ull,
                                              1000000000ull,
                                              10000000000ull,
                                              100000000000ull,
                                              1000000000000ull,
                                              10000000000000ull,
                                              100000000000000ull,
                                              1000000000000000ull,
                                              10000000000000000ull,
                                              100000000000000000ull,
                                              1000000000000000000ull,
                                              10000000000000000000ull};
    using Whole = unsigned __int128;
    // The decimal exponent of v from its binary one (log10 2 ~ 78913 / 2^18),
    // then put right by the digits: at most one step off.
    int e = ((biased - 1023) * 78913) >> 18;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = 14 - e;
        if (k < 0 || k > 19) return false;
        const Whole scaled = static_cast<Whole>(m) * pow10[k];
        const Whole whole = scaled >> s;
        if (whole >= pow10[15]) {
            ++e;
            continue;
        }
        if (whole < pow10[14]) {
            --e;
            continue;
        }
        const Whole rest = scaled & ((static_cast<Whole>(1) << s) - 1);
        const Whole half = static_cast<Whole>(1) << (s - 1);
        std::uint64_t n = static_cast<std::uint64_t>(whole);
        if (rest > half || (rest == half && (n & 1) != 0)) ++n;
        if (n == pow10[15]) {
            n = pow10[14];
            ++e;
        }
        static constexpr char pairs[] =
            "000102030405060708091011121314151617181920212223242526272829303132333435363738394041424344454647"
            "4849"
            "505152535455565758596061626364656667686970717273747576777879808182838485868788899091929394959697"
            "9899";
        std::uint32_t low = static_cast<std::uint32_t>(n % 100000000);   // digits 7..14
        std::uint32_t high = static_cast<std::uint32_t>(n / 100000000);  // digits 0..6
        for (int i = 13; i >= 7; i -= 2, low /= 100) std::memcpy(d.digit + i, pairs + 2 * (low % 100), 2);
        d.digit[6] = static_cast<char>('0' + high % 10);
        high /= 10;
        for (int i = 4; i >= 0; i -= 2, high /= 100) std::memcpy(d.digit + i, pairs + 2 * (high % 100), 2);
        d.count = 15;
        drop_trailing_zeros(d);
        d.exponent = e;
        return true;
    }
    return false;
}

Digits shown_digits(double v) {
    if (Digits d; fifteen_digits(v, d)) return d;
    char buf[32];
    const char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
    const Digits shortest = read_scientific(buf, end);
    if (shortest.count <= 15) return shortest;
    if (shortest.count == 17 || shortest.digit[15] != '5') return first_15_rounded(shortest);
    end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
    return read_scientific(buf, end);
}

char* write_digits(char* out, const char* digits, int n) {
    std::memcpy(out, digits, static_cast<std::size_t>(n));
    return out + n;
}

char* write_zeros(char* out, int n) {
    std::memset(out, '0', static_cast<std::size_t>(n));
    return out + n;
}

}  // namespace

char* write_number_text(char* out, double v) {
    if (v == 0) return write_digits(out, "0", 1);
    if (std::isnan(v)) return write_digits(out, "NaN", 3);
    if (std::isinf(v)) return v < 0 ? write_digits(out, "-Infinity", 9) : write_digits(out, "Infinity", 8);
    if (v < 0) {
        *out++ = '-';
        v = -v;
    }
    // Whole numbers below 1e15 have at most 15 digits and are their own
    // shortest text.
    if (v < 1e15 && static_cast<double>(static_cast<std::uint64_t>(v)) == v)
        return std::to_chars(out, out + 15, static_cast<std::uint64_t>(v)).ptr;
    const Digits d = shown_digits(v);
    const int n = d.count;
    const int e = d.exponent;
    if (e < -15 || e >= 15) {
        *out++ = d.digit[0];
        if (n > 1) {
            *out++ = '.';
            out = write_digits(out, d.digit + 1, n - 1);
        }
        *out++ = 'E';
        *out++ = e < 0 ? '-' : '+';
        return std::to_chars(out, out + 3, e < 0 ? -e : e).ptr;
    }
    if (e < 0) {
        *out++ = '.';
        out = write_zeros(out, -e - 1);
        return write_digits(out, d.digit, n);
    }
    if (n <= e + 1) return write_zeros(write_digits(out, d.digit, n), e + 1 - n);
    out = write_digits(out, d.digit, e + 1);
    *out++ = '.';
    return write_digits(out, d.digit + e + 1, n - e - 1);
}

std::string number_text(double v) {
    char buf[number_text_max];
    return std::string(buf, write_number_text(buf, v));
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
