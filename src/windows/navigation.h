#pragma once
// The window-navigation rule, the one way every window is opened, left and
// closed:
// - a command of the main window that opens a secondary window shows it and
//   hides the main window (the after-run quiz alone leaves it shown);
// - a back button hides its window and shows the main window, whichever
//   window opened it;
// - a close box does the same and then discards the window; its next showing
//   builds its content anew;
// - a window builds its content in its load step, on its first showing;
//   hiding keeps the window and its content.
#include <string>

#include "ui/app_context.h"

// Whether the main window is hidden before or after the other window shows.
// The commands differ in this order; a load step may look at the main window.
enum class OpenOrder { ShowThenHideMain, HideMainThenShow };

inline constexpr const char* kMainWindow = "Form1";
inline constexpr const char* kExitNotice = "copyrigh";

// Shows the window, running its load step first when it is not loaded.
void show_form(AppContext& c, const std::string& form);
void hide_form(AppContext& c, const std::string& form);
// Hides and unloads the window: its content is built again on its next showing.
void discard_form(AppContext& c, const std::string& form);

// A command of the main window opens `form` in its place.
void open_from_main(AppContext& c, const std::string& form, OpenOrder order);
// A back button of `form`: hidden; the main window shown.
void back_to_main(AppContext& c, const std::string& form);
// The close box of `form`: hidden, the main window shown, the window discarded.
void close_to_main(AppContext& c, const std::string& form);
// A way out of `form` other than the main window's "Quit": hidden, and the
// exit notice shown in its place; the main window stays as it was.
void to_exit_notice(AppContext& c, const std::string& form);
