/*
 * Unit tests of the platform layer that need no window. They check the range and seeding rules of
 * the random generator, date parsing, the clock's text and arithmetic, and the answer each
 * message-box button set falls back to. The random tests depend on reseed, reseed_from_clock and
 * pin_seed acting on one seed, where a pinned seed wins over every later reseed.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/random.h"

namespace {

TEST(Random, ValuesAreInTheHalfOpenUnitInterval) {
    platform::Random r;
    r.reseed(1);
    // lo starts at 1 and hi at 0, so the first draw replaces both. After a million draws from seed
    // 1, the extremes must come within 1e-4 of each end, so a generator that never gets near 0 or
    // 1 fails.
    float lo = 1, hi = 0;
    for (int i = 0; i < 1000000; ++i) {
        const float v = r.next();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, ClockSeedsReproduceAndPinnedSeedsWin) {
    // Two generators seeded from the same manual clock, which never moves by itself, must start
    // with the same value.
    platform::ManualClock clock({2026, 12, 12, 9, 30, 0, 0});
    platform::Random a, b;
    a.reseed_from_clock(clock);
    b.reseed_from_clock(clock);
    EXPECT_EQ(a.next(), b.next());

    clock.advance_ms(1);  // a different moment gives a different stream
    platform::Random c;
    c.reseed_from_clock(clock);
    // a is reseeded from a fresh clock at the earlier moment, while c starts from the moment 1 ms
    // later, so their first values must differ.
    a.reseed_from_clock(platform::ManualClock({2026, 12, 12, 9, 30, 0, 0}));
    EXPECT_NE(a.next(), c.next());

    platform::Random pinned, plain;
    pinned.pin_seed(42);
    plain.reseed(42);
    const float first = plain.next();
    pinned.reseed_from_clock(clock);  // after a pin, every reseed uses the pinned seed
    EXPECT_EQ(pinned.next(), first);
    // An explicit reseed after the pin is overridden as well, so the stream restarts at the value
    // of seed 42.
    pinned.reseed(7);
    EXPECT_EQ(pinned.next(), first);
}

TEST(Clock, TextAndArithmetic) {
    platform::DateTime t;
    ASSERT_TRUE(platform::parse_iso("2026-12-12T09:30:05", t));
    EXPECT_EQ(platform::general_text(t), "12/12/2026 9:30:05 AM");
    ASSERT_TRUE(platform::parse_iso("2026-02-28T23:59:59.750", t));
    platform::ManualClock clock(t);
    clock.advance_ms(500);
    EXPECT_EQ(platform::general_text(clock.now()), "3/1/2026 12:00:00 AM");
    EXPECT_EQ(platform::seconds_between(t, clock.now()), 0);  // 0.5 s is no whole second
    clock.advance_ms(15500);
    // After 500 + 15500 ms, 16 s have passed in all, so the whole-second count is 16.
    EXPECT_EQ(platform::seconds_between(t, clock.now()), 16);
    // Rejected in turn: month 13, day 30 of February, a date with no time part, hour 25, and
    // trailing text after the seconds.
    for (const char* bad : {"2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-12", "2026-12-12T25:00:00",
                            "2026-12-12T09:30:00x"})
        EXPECT_FALSE(platform::parse_iso(bad, t)) << bad;
}

TEST(Dialogs, AnswerRules) {
    // safe_answer gives Ok when Ok is the only button, and otherwise the negative one: Cancel or
    // No.
    EXPECT_EQ(platform::safe_answer(platform::ButtonsOk), platform::AnswerOk);
    EXPECT_EQ(platform::safe_answer(platform::ButtonsOkCancel), platform::AnswerCancel);
    EXPECT_EQ(platform::safe_answer(platform::ButtonsYesNo), platform::AnswerNo);
    EXPECT_TRUE(platform::answer_fits(platform::ButtonsYesNo, platform::AnswerYes));
    EXPECT_FALSE(platform::answer_fits(platform::ButtonsOk, platform::AnswerCancel));
}

}  // namespace
