/*
 * Stores window models by name: add creates an entry or reuses an existing one, and get throws
 * when the name is absent.
 */
#include "ui/forms.h"

#include <stdexcept>

platform::FormState& Forms::add(const std::string& name) {
    auto& f = forms_[name];
    f.name = name;
    return f;
}

platform::FormState& Forms::get(const std::string& name) {
    auto it = forms_.find(name);
    if (it == forms_.end()) throw std::out_of_range("no window named " + name);
    return it->second;
}
