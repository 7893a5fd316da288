/*
 * Converts civil dates to and from day counts since 0001-01-01 with era arithmetic over 400-year
 * cycles of 146097 days. Millisecond timestamps are built on those day counts. ISO-like text is
 * parsed and checked by a round trip through both conversions. Dates are formatted as
 * month/day/year and times on a 12-hour clock.
 */
#include "platform/clock.h"

#include <cstdio>

namespace platform {
namespace {

// Days from 0001-01-01 to y-m-d (proleptic Gregorian).
std::int64_t days_from_civil(int y, int m, int d) {
    // Counting years from March puts the leap day at the end of the year.
    y -= m <= 2;
    // Subtracting 399 turns truncating division into floor division for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // For 0001-01-01, y is 0, doy = 1532 / 5 = 306, doe = 306 and the result is 0. Feb 29 gives
    // doy 365, the last day of the March-based year.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0000-03-01 based, shifted to 0001-01-01
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The three divisions take out the leap days of 4-, 100- and 400-year spans, so the year of
    // the era comes out exact.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year of the March-based year.
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// days_from_civil accepts any day number, so 2023-02-30 maps to 2023-03-02, and the round trip
// rejects it.
bool valid_date(int y, int m, int d) {
    if (m < 1 || m > 12 || d < 1) return false;
    int yy, mm, dd;
    civil_from_days(days_from_civil(y, m, d), yy, mm, dd);
    return yy == y && mm == m && dd == d;
}

}  // namespace

std::int64_t to_milliseconds(const DateTime& t) {
    const std::int64_t days = days_from_civil(t.year, t.month, t.day);
    // The fields are not checked, and dates before 0001-01-01 give negative values.
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000 + t.second * 1000LL + t.millisecond;
}

DateTime from_milliseconds(std::int64_t ms) {
    // Division truncates toward zero, so a negative remainder is moved back into the previous day.
    // -1 ms becomes day -1 at 23:59:59.999.
    std::int64_t days = ms / 86400000;
    std::int64_t rest = ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    DateTime t;
    civil_from_days(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

bool parse_iso(const std::string& text, DateTime& out) {
    DateTime t;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &used) != 6)
        return false;
    // When `used` equals the length, text[used] is the string's terminating null, not '.'.
    if (text[used] == '.') {
        int ms_used = 0;
        if (std::sscanf(text.c_str() + used, ".%3d%n", &t.millisecond, &ms_used) != 1) return false;
        used += ms_used;
    }
    // Any text after the seconds or milliseconds makes the parse fail.
    if (static_cast<std::size_t>(used) != text.size()) return false;
    // %d accepts a sign, so the negative fields are rejected here.
    if (!valid_date(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
        t.minute < 0 || t.second < 0 || t.millisecond < 0)
        return false;
    out = t;
    return true;
}

std::string short_date_text(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d/%d/%04d", t.month, t.day, t.year);
    return buf;
}

std::string time_text(const DateTime& t) {
    // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
    const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, t.minute, t.second, t.hour < 12 ? "AM" : "PM");
    return buf;
}

std::string general_text(const DateTime& t) {
    return short_date_text(t) + " " + time_text(t);
}

std::int64_t seconds_between(const DateTime& a, const DateTime& b) {
    return (to_milliseconds(b) - to_milliseconds(a)) / 1000;
}

}  // namespace platform
