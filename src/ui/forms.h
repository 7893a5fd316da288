#pragma once
// Every window of the program as a model, by name, with the load step that
// builds a window's content on its first showing (and on the first showing
// after it was discarded).
#include <functional>
#include <map>
#include <string>

#include "platform/form_state.h"

struct AppContext;

class Forms {
   public:
    using LoadStep = std::function<void(AppContext&)>;

    platform::FormState& add(const std::string& name);
    // Throws std::out_of_range naming the window when there is none.
    platform::FormState& get(const std::string& name);
    bool has(const std::string& name) const { return forms_.count(name) != 0; }
    std::map<std::string, platform::FormState>& all() { return forms_; }

    void set_load_step(const std::string& name, LoadStep step) { load_steps_[name] = std::move(step); }
    // The load step of the window, or nullptr when it has none.
    const LoadStep* load_step(const std::string& name) const {
        auto it = load_steps_.find(name);
        return it == load_steps_.end() ? nullptr : &it->second;
    }

   private:
    std::map<std::string, platform::FormState> forms_;
    std::map<std::string, LoadStep> load_steps_;
};
