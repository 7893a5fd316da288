#pragma once
// Building blocks of the secondary windows: controls with their look, the
// registration of a window with its load step, and the bindings of the
// window-navigation rule.
#include <string>

#include "ui/bindings.h"

namespace window_parts {

using platform::Control;

inline constexpr const char* kTimes = "Times New Roman";
// Background colours of the windows and boxes.
inline constexpr int kLightGrey = platform::rgb(224, 224, 224);
inline constexpr int kLightGreen = platform::rgb(204, 255, 204);
inline constexpr int kLightYellow = platform::rgb(255, 255, 204);
inline constexpr int kMagenta = platform::rgb(255, 0, 255);
inline constexpr int kCyan = platform::rgb(0, 255, 255);

// Controls at their place, in twips, in the default look.
Control button(const std::string& name, const std::string& caption, int left, int top, int width, int height);
// A button with its tool tip (the main window's commands).
Control button(const std::string& name, const std::string& caption, const std::string& tooltip, int left,
               int top, int width, int height = 420);
Control label(const std::string& name, const std::string& caption, int left, int top, int width,
              int height = 300);
// A single-line text box the program fills (the user may select and copy).
Control text_box(const std::string& name, const std::string& text, int left, int top, int width, int height);
// A text box of several lines with a vertical scroll bar.
Control text_area(const std::string& name, const std::string& text, int left, int top, int width, int height);
Control frame(const std::string& name, const std::string& caption, int left, int top, int width, int height);
Control chart(const std::string& name, int left, int top, int width, int height);
Control grid(const std::string& name, int left, int top, int width, int height);
Control tab_control(const std::string& name, int left, int top, int width, int height);
// A picture drawn by the view (see src/qt/pictures.h).
Control picture(const std::string& name, const std::string& picture, int left, int top, int width,
                int height);

// The look: font size in points, bold, font name (Times New Roman by default).
Control font(Control c, int size, bool bold = false, const std::string& name = kTimes);
Control colours(Control c, int fore, int back);
Control centred(Control c);
Control bordered(Control c);
Control hidden(Control c);
Control disabled(Control c);
// In front of the controls of its frame with a lower z-order.
Control stacked(Control c, int z_order);
// Placed inside a frame or on page `tab` of a tab control.
Control inside(const std::string& parent, Control c, int tab = -1);
// The usual button of the secondary windows: bold Times New Roman 14 pt,
// with a pointing hand for the mouse pointer.
Control window_button(const std::string& name, const std::string& caption, int left, int top, int width,
                      int height = 495);

// Registers a window hidden and unloaded with its caption, client size,
// background colour and the button Return presses when the focus is on no
// button (its OK or back button); `build` is its load step. Escape in the
// window does what its close box does.
platform::FormState& add_window(Bindings& app, const std::string& name, const std::string& caption, int width,
                                int height, int back_colour, const std::string& default_button,
                                Forms::LoadStep build);

// A back button: the window is hidden and the main window shown.
void bind_back(Bindings& app, const std::string& form, const std::string& button);
// The close box: back to the main window, and the window discarded.
void bind_close_to_main(Bindings& app, const std::string& form);
// A print button: the window as shown on the default printer.
void bind_print(Bindings& app, const std::string& form, const std::string& button);
// A button that ends the program at once.
void bind_end(Bindings& app, const std::string& form, const std::string& button);

}  // namespace window_parts
