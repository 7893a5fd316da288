#pragma once
// Buttons of the main window whose command has not been built yet. Each stays
// disabled and says so in its tool tip, whatever a command does to it, until
// its command lands: then its entry is removed from this list.
#include <string>
#include <vector>

#include "platform/form_state.h"

struct PendingCommand {
    const char* control;     // a button of Form1
    const char* lands_with;  // the work that removes the entry
};

const std::vector<PendingCommand>& pending_commands();
bool is_pending(const std::string& control);

inline constexpr const char* kNotYetAvailable = " (not yet available)";
// The button's own tool tip followed by " (not yet available)".
std::string pending_tooltip(const std::string& tooltip);

// Disables every pending button of the main window and marks its tool tip.
void hold_pending_commands(platform::FormState& form1);
