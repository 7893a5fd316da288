#pragma once
// A general value: a cell that holds either a text or a number (the project
// line of a data file, the arguments of a message box). A number prints as a
// number, a text as a text.
#include <string>

struct Value {
    bool is_number = false;
    double number = 0;
    std::string text;

    Value() = default;
    Value(double n) : is_number(true), number(n) {}  // NOLINT: deliberately implicit
    Value(std::string t) : text(std::move(t)) {}     // NOLINT
    Value(const char* t) : text(t) {}                // NOLINT
    bool operator==(const Value&) const = default;
};
