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
// box appears with no queued answer, when answers are left over, when a
// name or line is unknown, or when the script cannot be read as one (see
// run_script_file); exit 1 when a file left open fails to close at the end
// of the script.
#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cohort/field_reader.h"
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

// The longest line a script may hold, in bytes without its line end: as long
// as a field of a data file, far beyond any real line. A script is read one
// line at a time into a buffer of this size, so no script (an endless line,
// a device that never ends) fills the memory.
inline constexpr std::size_t MaxScriptLineBytes = MaxFieldBytes;

// Runs a whole script; returns the exit code (0, 1 or 2). Faults go to `err`.
// Each line is read just before it runs: a line that cannot be read (a NUL
// byte, a line longer than MaxScriptLineBytes, a failed read) stops the run
// there, with exit 2 and "pradamo-script: SOURCE: line N: why" on `err`,
// where `source` names the script: its path, or "standard input".
int run_script(std::istream& script, std::ostream& out, std::ostream& err,
               const std::string& source = "standard input");

// Runs the script file at `path`, which must be a regular file (or a link to
// one): anything else (a folder, a device such as /dev/zero, a named pipe, a
// socket) is refused before it is opened or waited for. The file is read
// whole before its first line runs, so a file that cannot be read as a
// script runs none of its lines and changes nothing. Exit 2 with the fault on
// `err` for both; otherwise as run_script.
int run_script_file(const std::string& path, std::ostream& out, std::ostream& err);

// Line feeds as \n, for one-line output.
std::string escape_newlines(const std::string& text);
