#pragma once
// The Bootstrap command of the main window: its questions, then the run
// (app/bootstrap_run.h), then what the window shows of it: the frequency
// chart, the end time, the normal density curves when asked, "Good job!".
#include <optional>

#include "ui/app_context.h"

void cmdBootstrap_Click(AppContext& c);

// The two questions of random mode: B (2..100000) and n (1..355), each asked
// again until the answer's number (rounded to whole, ties to even) lies in
// its range. nullopt when the user cancels either.
struct BootstrapSize {
    int replicates = 0;
    int members = 0;
};
std::optional<BootstrapSize> BeginBootstrap(AppContext& c);
