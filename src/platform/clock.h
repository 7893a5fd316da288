#pragma once
// The wall clock as the program sees it. Under Qt it is the system clock; the
// scripted runner sets it with `clock` and advances it with `tick`.
#include <cstdint>
#include <string>

namespace platform {

struct DateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Milliseconds since 0001-01-01 00:00 (proleptic Gregorian), for differences.
std::int64_t to_milliseconds(const DateTime& t);
DateTime from_milliseconds(std::int64_t ms);
// Parses "YYYY-MM-DDTHH:MM:SS" (optionally ".mmm"); false when malformed.
bool parse_iso(const std::string& text, DateTime& out);
// The general date-and-time text shown in the clock label, e.g. "12/12/2026 9:30:05 AM".
std::string general_text(const DateTime& t);
// Its two parts: the short date "12/12/2026" and the time "9:30:05 AM".
std::string short_date_text(const DateTime& t);
std::string time_text(const DateTime& t);
// Whole seconds from a to b (truncated towards zero).
std::int64_t seconds_between(const DateTime& a, const DateTime& b);

class Clock {
   public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
};

// A clock that only moves when told to: the scripted runner's and the tests'.
class ManualClock : public Clock {
   public:
    explicit ManualClock(DateTime start = {2026, 1, 1, 9, 0, 0, 0}) : now_(start) {}
    DateTime now() const override { return now_; }
    void set(const DateTime& t) { now_ = t; }
    void advance_ms(std::int64_t ms) { now_ = from_milliseconds(to_milliseconds(now_) + ms); }

   private:
    DateTime now_;
};

}  // namespace platform
