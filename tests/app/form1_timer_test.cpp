// The main window's timer (clock, splash, greetings) and its quotations.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/form1.h"
#include "app/quotations.h"
#include "support/app_fixture.h"

namespace {

TEST(Greetings, ByPhaseAndHourAtTheBandEdges) {
    const struct {
        int phase, hour;
        const char* greeting;  // nullptr: the label keeps its text
    } cases[] = {
        {3, 7, "Buenos dias!"},    {3, 8, "Buenas tardes!"},  {3, 4, "Gute Nacht!"},
        {3, 5, "Buenos dias!"},    {3, 16, "Buenas tardes!"}, {3, 17, "Buenas noches!"},
        {3, 20, "Buenas noches!"}, {3, 21, "Gute Nacht!"},    {3, 0, "Gute Nacht!"},
        {0, 23, "Gute Nacht!"},    {9, 12, "Buenas tardes!"}, {10, 12, "Guten Tag!"},
        {19, 6, "Guten Morgen!"},  {20, 6, "Good morning!"},  {29, 18, "Good evening!"},
        {30, 18, "Hi......!"},     {39, 22, "Go bed!"},       {40, 9, "Alles Gutes!"},
        {49, 5, "Wie geht's?"},    {50, 5, "Como esta Vd.?"}, {55, 12, "Good afternoon!"},
        {59, 19, "Good evening!"}, {50, 2, nullptr},          {59, 23, nullptr},
        {55, 4, nullptr},
    };
    for (const auto& c : cases) {
        const char* g = greeting_for(c.phase, c.hour);
        if (!c.greeting)
            EXPECT_EQ(g, nullptr) << c.phase << " " << c.hour;
        else
            EXPECT_STREQ(g, c.greeting) << c.phase << " " << c.hour;
    }
}

TEST(Quotations, IndexRoundsTiesToEven) {
    // Values the generator can give: multiples of 2^-24. Times 52 these four
    // land exactly half-way between two indices.
    const struct {
        float r;
        int k;
    } cases[] = {
        {0.0f, 0},
        {0.125f, 6},
        {0.375f, 20},
        {0.625f, 32},
        {0.875f, 46},
        {0.126f, 7},
        {0.124f, 6},
        {std::nextafter(1.0f, 0.0f), 52},
        {0.5f / 52.0f - 1e-6f, 0},
        {0.5f / 52.0f + 1e-6f, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(quotation_index(c.r), c.k) << c.r;
}

TEST(Quotations, EveryEntryHoldsASaying) {
    std::set<std::string> distinct;
    for (int k = 0; k < kQuotationCount; ++k) {
        ASSERT_NE(quotation(k), nullptr) << k;
        EXPECT_GT(std::string(quotation(k)).size(), 10u) << k;
        distinct.insert(quotation(k));
    }
    EXPECT_LT(distinct.size(), static_cast<std::size_t>(kQuotationCount));  // several appear twice
    EXPECT_THROW(quotation(kQuotationCount), std::out_of_range);
    const std::string guide = usage_guide();
    EXPECT_EQ(guide.rfind("1. Open a data file. 2. Press Basic RUN", 0), 0u);
    EXPECT_NE(
        guide.find(
            "File no. 11.) \n\nLinking life table with predation rate is crucial for biological control. "),
        std::string::npos);
}

class Form1Timer : public AppFixture {};

TEST_F(Form1Timer, ClockLabelShowsTheTime) {
    tick();
    EXPECT_EQ(control("Label6").caption, "12/12/2026 9:30:00 AM");
    tick(2);
    EXPECT_EQ(control("Label6").caption, "12/12/2026 9:30:01 AM");
}

TEST_F(Form1Timer, GreetingRotatesByPhaseAndHour) {
    // 07:59 in phase 3, then 08:00 in phase 3.
    clock.set({2026, 12, 12, 7, 59, 0, 0});
    s.GreetPhase = 2;
    app.tick();
    EXPECT_EQ(s.GreetPhase, 3);
    EXPECT_EQ(control("Label13").caption, "Buenos dias!");
    clock.set({2026, 12, 12, 8, 0, 0, 0});
    s.GreetPhase = 2;
    app.tick();
    EXPECT_EQ(control("Label13").caption, "Buenas tardes!");

    // 02:00 in phase 55 keeps the text it had.
    clock.set({2026, 12, 12, 2, 0, 0, 0});
    s.GreetPhase = 54;
    app.tick();
    EXPECT_EQ(s.GreetPhase, 55);
    EXPECT_EQ(control("Label13").caption, "Buenas tardes!");

    // Phase 59 wraps to 0.
    s.GreetPhase = 59;
    app.tick();
    EXPECT_EQ(s.GreetPhase, 0);
    EXPECT_EQ(control("Label13").caption, "Gute Nacht!");
}

TEST_F(Form1Timer, GreetingStopsAfterTick2001) {
    s.TickCount = 2000;
    s.GreetPhase = 9;
    tick();  // 09:30, phase 10: still counted
    EXPECT_EQ(s.TickCount, 2001);
    EXPECT_EQ(control("Label13").caption, "Guten Tag!");
    tick(3);
    EXPECT_EQ(s.TickCount, 2001);
    EXPECT_EQ(s.GreetPhase, 10);
    EXPECT_EQ(control("Label13").caption, "Herzlichen Gruessen!");
}

TEST_F(Form1Timer, SplashEndsOnceByWholeSecondsEitherWay) {
    // A clock set back counts the seconds just the same.
    clock.set({2026, 12, 12, 9, 29, 44, 0});
    app.tick();
    EXPECT_EQ(s.SecondsSinceLoad, 16);
    EXPECT_FALSE(control("Image2").visible);
    EXPECT_EQ(s.SplashPending, "No");

    // Once ended, later ticks leave the seconds and a splash shown by the title alone.
    app.click("Form1", "Label12");
    EXPECT_TRUE(control("Image2").visible);
    clock.set({2026, 12, 12, 9, 40, 0, 0});
    app.tick();
    EXPECT_EQ(s.SecondsSinceLoad, 16);
    EXPECT_TRUE(control("Image2").visible);
}

TEST_F(Form1Timer, QuotationLabelNeverEmpty) {
    std::set<std::string> seen;
    for (int k = 0; k < 300; ++k) {
        app.click("Form1", "Label3");
        ASSERT_FALSE(control("Label3").caption.empty());
        seen.insert(control("Label3").caption);
    }
    EXPECT_GT(seen.size(), 20u);  // a new draw each click
}

TEST_F(Form1Timer, StartUpQuotationsFollowTheSecondOfTheClock) {
    // Reseeded with the seconds value: two starts in the same second of a
    // minute show the same quotations.
    AppSession a, b;
    EXPECT_EQ(a.control("Label3").caption, b.control("Label3").caption);
    EXPECT_EQ(a.control("Label14").caption, b.control("Label14").caption);
}

}  // namespace
