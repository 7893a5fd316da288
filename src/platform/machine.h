#pragma once
// The few services of the machine itself that the windows use.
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
    // Saves the window as it is shown as a one-page PDF file at `path`;
    // false when it cannot (no window to draw, or the file cannot be written).
    virtual bool save_form_pdf(const FormState& form, const std::string& path) = 0;
    // Height of the screen in twips (1/1440 inch).
    virtual int screen_height_twips() const = 0;
    // A long command shows its progress: the window is redrawn from its model
    // now, while the command goes on. The user's clicks, keys and close boxes
    // still reach nothing until the command returns.
    virtual void repaint(const FormState& form) = 0;
};

}  // namespace platform
