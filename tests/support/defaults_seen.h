#pragma once
// The scripted dialogs of pradamo-script, keeping the default text of every
// input box shown, which the runner does not print.
#include <optional>
#include <string>
#include <vector>

#include "app/script_runner.h"

class DefaultsSeen : public ScriptDialogs {
   public:
    using ScriptDialogs::ScriptDialogs;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override {
        defaults.push_back(default_text);
        return ScriptDialogs::input(prompt, title, default_text);
    }
    std::vector<std::string> defaults;
};
