#pragma once
// The scripted dialogs of pradamo-script, keeping the default text of every
// input box shown, which the runner does not print.
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/platform.h"
#include "script/script_runner.h"
#include "store/lifetabl.h"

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

// The App headless with these dialogs: what the runner would print goes to
// `shown`. Start it with `app.start()`.
struct ScriptedSession {
    std::ostringstream shown;
    DefaultsSeen dialogs{shown};
    platform::ManualClock clock;
    platform::Random random;
    NullMachine machine;
    platform::Platform p{dialogs, clock, random, machine};
    std::unique_ptr<lifetabl> store = make_store();
    lifetabl& s = *store;
    App app{s, p};
};
