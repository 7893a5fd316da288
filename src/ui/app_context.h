#pragma once
// What a command handler works with: the store, the platform and the window
// models.
#include "platform/platform.h"
#include "store/lifetabl.h"
#include "ui/forms.h"

struct AppContext {
    lifetabl& s;
    platform::Platform& p;
    Forms& forms;

    platform::FormState& form(const std::string& name) { return forms.get(name); }
    platform::Control& control(const std::string& form_name, const std::string& control_name) {
        return forms.get(form_name).at(control_name);
    }
};
