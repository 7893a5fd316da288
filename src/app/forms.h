#pragma once
// Every window of the program as a model, by name.
#include <map>
#include <string>

#include "platform/form_state.h"

class Forms {
public:
    platform::FormState& add(const std::string& name);
    // Throws std::out_of_range naming the window when there is none.
    platform::FormState& get(const std::string& name);
    bool has(const std::string& name) const { return forms_.count(name) != 0; }
    std::map<std::string, platform::FormState>& all() { return forms_; }

private:
    std::map<std::string, platform::FormState> forms_;
};
