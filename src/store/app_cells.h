#pragma once
// Start-up, clock, splash and greeting state of the main window.
#include <string>

#include "platform/clock.h"
#include "store/tables.h"

struct StartupCells {
    platform::DateTime LoadTime;
    std::string SplashPending;  // "Yes" until the timer has ended the splash picture
    double SecondsSinceLoad = 0;
    int TickCount = 0;                 // stops counting at 2001
    int GreetPhase = 0;                // 0..59
    Vec<std::string, cap::Age> Quote;  // 0..52 quotations, 53 the usage guide
};
