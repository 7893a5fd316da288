#pragma once
// The few services of the machine itself that the windows use.
#include <optional>
#include <string>

namespace platform {

struct FormState;

class Machine {
   public:
    virtual ~Machine() = default;
    virtual void beep() = 0;
    // Whether a default printer is there to print on.
    virtual bool has_printer() const = 0;
    // Prints the window as it is shown on the default printer.
    virtual void print_form(const FormState& form) = 0;
    // The window as it is shown, drawn as a one-page PDF document: its bytes,
    // which the caller writes to a file; nullopt when there is no window to
    // draw (the headless runner).
    virtual std::optional<std::string> form_pdf(const FormState& form) = 0;
    // Height of the screen in twips (1/1440 inch).
    virtual int screen_height_twips() const = 0;
    // A long command shows its progress: the window is redrawn from its model
    // now, while the command goes on. The user's clicks, keys and close boxes
    // still reach nothing until the command returns.
    virtual void repaint(const FormState& form) = 0;
};

}  // namespace platform
