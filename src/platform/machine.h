#pragma once
// The few services of the machine itself that the windows use.
namespace platform {

struct FormState;

class Machine {
public:
    virtual ~Machine() = default;
    virtual void beep() = 0;
    // Prints the window as it is shown on the default printer.
    virtual void print_form(const FormState& form) = 0;
    // Height of the screen in twips (1/1440 inch).
    virtual int screen_height_twips() const = 0;
};

}  // namespace platform
