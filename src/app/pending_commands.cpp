/*
 * Keeps the buttons whose command is not built disabled, with a marked tool tip, driven by one
 * fixed list.
 */
#include "app/pending_commands.h"

const std::vector<PendingCommand>& pending_commands() {
    static const std::vector<PendingCommand> list = {
        {"cmdBootstrap", "the bootstrap run"},
    };
    return list;
}

bool is_pending(const std::string& control) {
    for (const PendingCommand& p : pending_commands())
        if (control == p.control) return true;
    return false;
}

std::string pending_tooltip(const std::string& tooltip) {
    const std::string marked = tooltip + kNotYetAvailable;
    // An empty tip drops the marker's leading space, so "" gives "(not yet available)" while "Run"
    // gives "Run (not yet available)".
    return tooltip.empty() ? marked.substr(1) : marked;
}

void hold_pending_commands(platform::FormState& form1) {
    for (const PendingCommand& p : pending_commands()) {
        platform::Control& c = form1.at(p.control);
        c.enabled = false;
        // Checking without the leading space recognises both forms, so calling this again never
        // marks a tip twice.
        if (!c.tooltip.ends_with(std::string(kNotYetAvailable).substr(1)))
            c.tooltip = pending_tooltip(c.tooltip);
    }
}
