#pragma once
// Message box, input box and open-file dialog as the program's commands use them.
// A command only ever talks to the user through this interface, so the same
// command runs under Qt (src/qt) and under the scripted runner.
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Button sets, numbered as the commands pass them in the store's `Buttons` cell.
enum ButtonSet : int { ButtonsOk = 0, ButtonsOkCancel = 1, ButtonsYesNo = 4 };

// Answers of a message box.
enum Answer : int { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// The answer that Escape (or the window's close box) gives for a button set:
// the one that changes nothing.
int safe_answer(int buttons);
// "Ok", "Cancel", "Yes", "No" for an answer code; "?" for anything else.
const char* answer_name(int answer);
// Whether `answer` is one of the buttons of `buttons`.
bool answer_fits(int buttons, int answer);

class Dialogs {
   public:
    virtual ~Dialogs() = default;
    // Shows `text` with the buttons and title; returns the answer code.
    virtual int message(const std::string& text, int buttons, const std::string& title) = 0;
    // Returns the typed text, or nullopt when the user cancelled. An empty
    // answer is an empty string, not nullopt.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& default_text) = 0;
    // Returns the chosen path, or "" when the user cancelled (never an earlier path).
    // `filter` lists the kinds of file offered, "Text files (*.txt);;All files (*)";
    // "" offers every file.
    virtual std::string open_file(const std::string& title, const std::string& filter) = 0;

    // The folder an open-file dialog starts in, asked when it opens; "" (or
    // no source) leaves it to the platform. The program gives the source.
    void set_start_folder(std::function<std::string()> source) { start_folder_ = std::move(source); }
    std::string start_folder() const { return start_folder_ ? start_folder_() : std::string(); }

   private:
    std::function<std::string()> start_folder_;
};

}  // namespace platform
