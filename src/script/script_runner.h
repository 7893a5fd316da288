#pragma once
// pradamo-script: runs the program headless from a script of events and
// answers. Script lines (one per line; a line starting with # is a comment):
//   answer Yes|No|Ok|Cancel     queue the answer for the next message box
//   input TEXT                  queue the text typed into the next input box
//   input                       an empty answer; input-cancel: Cancel
//   open PATH                   queue the path chosen in the next open-file dialog
//   open-cancel                 Cancel in the next open-file dialog
//   seed N                      seed (and pin) the random generator
//   clock 2026-12-12T09:30:00   set the clock
//   tick [N]                    fire the 500 ms timer N times, advancing the clock
//   click FORM.CONTROL, dblclick FORM.CONTROL, closebox FORM
//   type FORM.CONTROL TEXT      the user types TEXT into an editable text box (its whole text)
//   show FORM.CONTROL           print the control's text (a chart's title), enabled and visible state
// Output: every box as "box: TITLE | TEXT | ANSWER" (line feeds as \n),
// "program ended" when the program ends. Exit 0; exit 2 with a message when a
// box appears with no queued answer, when answers are left over, or when a
// name or line is unknown; exit 1 when a file left open fails to close at the
// end of the script.
#include <deque>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/machine.h"

// A fault of the script itself; ends the run with exit code 2.
struct ScriptFault {
    std::string message;
};

class ScriptDialogs : public platform::Dialogs {
   public:
    explicit ScriptDialogs(std::ostream& out) : out_(out) {}
    int message(const std::string& text, int buttons, const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override;
    std::string open_file(const std::string& title, const std::string& filter) override;

    std::deque<int> answers;
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::string> opens;  // "" = Cancel
    bool left_over() const { return !answers.empty() || !inputs.empty() || !opens.empty(); }

   private:
    std::ostream& out_;
};

class NullMachine : public platform::Machine {
   public:
    void beep() override {}
    // Headless there is neither a printer nor a drawn window to save.
    bool has_printer() const override { return false; }
    void print_form(const platform::FormState&) override {}
    std::optional<std::string> form_pdf(const platform::FormState&) override { return std::nullopt; }
    int screen_height_twips() const override { return 11520; }
    // Nothing is drawn headless.
    void repaint(const platform::FormState&) override {}
};

// Runs a whole script; returns the exit code (0, 1 or 2). Faults go to `err`.
int run_script(std::istream& script, std::ostream& out, std::ostream& err);

// Line feeds as \n, for one-line output.
std::string escape_newlines(const std::string& text);
