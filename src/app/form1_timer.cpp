// The 500 ms timer of the main window: the clock, the end of the splash
// picture and the rotating greeting.
#include <cmath>
#include <cstdlib>

#include "app/form1.h"

namespace {

enum Band { Morning, Day, Evening, Night };

Band band_of(int hour) {
    if (hour >= 5 && hour < 8) return Morning;
    if (hour >= 8 && hour < 17) return Day;
    if (hour >= 17 && hour < 21) return Evening;
    return Night;
}

// Greetings by block of ten phases (rows) and band of the day (columns).
const char* const kGreetings[6][4] = {
    {"Buenos dias!", "Buenas tardes!", "Buenas noches!", "Gute Nacht!"},
    {"Guten Morgen!", "Guten Tag!", "Guten Abend!", "Gute Nacht!"},
    {"Good morning!", "Good afternoon!", "Good evening!", "Good night!"},
    {"How do you do?", "How are you?", "Hi......!", "Go bed!"},
    {"Wie geht's?", "Alles Gutes!", "Good evening!", "Good night!"},
    {"Como esta Vd.?", "Good afternoon!", "Good evening!", nullptr},
};

constexpr int kLastCountedTick = 2001;

}  // namespace

const char* greeting_for(int phase, int hour) {
    if (phase < 0 || phase > 59) return nullptr;
    return kGreetings[phase / 10][band_of(hour)];
}

int quotation_index(float r) {
    const float scaled = r * 52.0f;  // single precision, as the value is drawn
    return static_cast<int>(std::nearbyint(scaled));
}

void Timer1_Timer(AppContext& c) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    const platform::DateTime now = c.p.clock.now();

    if (s.SplashPending == "Yes") {
        s.SecondsSinceLoad = static_cast<double>(std::llabs(platform::seconds_between(s.LoadTime, now)));
        if (s.SecondsSinceLoad > 15) {
            f.at("Image2").visible = false;
            f.at("Label4").visible = true;
            f.at("Label14").visible = true;
            s.SplashPending = "No";
        }
    }

    f.at("Label6").caption = platform::general_text(now);

    if (s.TickCount < kLastCountedTick) {
        ++s.TickCount;
        ++s.GreetPhase;
        if (s.GreetPhase > 59) s.GreetPhase = 0;
        if (const char* greeting = greeting_for(s.GreetPhase, now.hour)) f.at("Label13").caption = greeting;
    } else {
        f.at("Label13").caption = "Herzlichen Gruessen!";
    }
}
