/*
 * Builds controls as values. Each factory fills a platform control of one kind at a given place.
 * Each look helper takes a control by value, sets one or a few fields and returns it, so calls
 * nest, as window_button wraps font around button. add_window registers a window with its load
 * step. The bind helpers attach click or close-box handlers that capture the window's name and,
 * when the event fires, run the navigation, printing or ending step.
 */
#include "windows/window_parts.h"

#include "platform/program_end.h"
#include "windows/navigation.h"
#include "windows/print_window.h"

namespace window_parts {

namespace {

constexpr auto make = platform::make_control;

}  // namespace

Control button(const std::string& name, const std::string& caption, int left, int top, int width,
               int height) {
    return make(platform::ControlKind::Button, name, caption, left, top, width, height);
}

Control button(const std::string& name, const std::string& caption, const std::string& tooltip, int left,
               int top, int width, int height) {
    // Builds the plain button first and then adds the tool tip, so both overloads share one place
    // for the kind and the geometry.
    Control c = button(name, caption, left, top, width, height);
    c.tooltip = tooltip;
    return c;
}

Control label(const std::string& name, const std::string& caption, int left, int top, int width, int height) {
    return make(platform::ControlKind::Label, name, caption, left, top, width, height);
}

Control text_box(const std::string& name, const std::string& text, int left, int top, int width, int height) {
    return make(platform::ControlKind::TextBox, name, text, left, top, width, height);
}

Control text_area(const std::string& name, const std::string& text, int left, int top, int width,
                  int height) {
    // A text area is a text box with the multiline flag set on top; all else comes from text_box.
    Control c = text_box(name, text, left, top, width, height);
    c.multiline = true;
    return c;
}

Control frame(const std::string& name, const std::string& caption, int left, int top, int width, int height) {
    return make(platform::ControlKind::Frame, name, caption, left, top, width, height);
}

Control chart(const std::string& name, int left, int top, int width, int height) {
    return make(platform::ControlKind::Chart, name, "", left, top, width, height);
}

Control grid(const std::string& name, int left, int top, int width, int height) {
    return make(platform::ControlKind::Grid, name, "", left, top, width, height);
}

Control tab_control(const std::string& name, int left, int top, int width, int height) {
    return make(platform::ControlKind::Tabs, name, "", left, top, width, height);
}

Control picture(const std::string& name, const std::string& picture, int left, int top, int width,
                int height) {
    // The factory takes no picture argument, so images start with an empty caption and get the
    // picture's name set afterwards.
    Control c = make(platform::ControlKind::Image, name, "", left, top, width, height);
    c.picture = picture;
    return c;
}

// Overwrites size, weight and font name together, so a second font call keeps only its own values.
Control font(Control c, int size, bool bold, const std::string& name) {
    c.font_size = size;
    c.bold = bold;
    c.font = name;
    return c;
}

Control colours(Control c, int fore, int back) {
    c.fore_colour = fore;
    c.back_colour = back;
    return c;
}

Control centred(Control c) {
    c.centred = true;
    return c;
}

Control bordered(Control c) {
    c.bordered = true;
    return c;
}

Control hidden(Control c) {
    c.visible = false;
    return c;
}

Control disabled(Control c) {
    c.enabled = false;
    return c;
}

Control stacked(Control c, int z_order) {
    c.z_order = z_order;
    return c;
}

// The header's default tab of -1 serves for controls placed in a frame rather than on a tab page.
Control inside(const std::string& parent, Control c, int tab) {
    c.parent = parent;
    c.tab = tab;
    return c;
}

Control window_button(const std::string& name, const std::string& caption, int left, int top, int width,
                      int height) {
    // The font is applied to the finished button before the pointer flag is set.
    Control c = font(button(name, caption, left, top, width, height), 14, true);
    c.pointing_hand = true;
    return c;
}

platform::FormState& add_window(Bindings& app, const std::string& name, const std::string& caption, int width,
                                int height, int back_colour, const std::string& default_button,
                                Forms::LoadStep build) {
    // Every field is set on the stored form through the reference add returns, and that same
    // reference is handed back for further setup.
    platform::FormState& f = app.forms().add(name);
    f.caption = caption;
    f.width = width;
    f.height = height;
    f.back_colour = back_colour;
    f.default_button = default_button;
    f.escape_closes = true;
    // The load step is moved into the forms registry under the window's name, so build is left
    // empty here.
    app.forms().set_load_step(name, std::move(build));
    return f;
}

void bind_back(Bindings& app, const std::string& form, const std::string& button) {
    // The lambda captures the form name by value because the reference parameter does not outlive
    // this call.
    app.bind(form, button, EventKind::Click, [form](AppContext& c) { back_to_main(c, form); });
}

void bind_close_to_main(Bindings& app, const std::string& form) {
    // An empty control name binds the window's close box rather than a control.
    app.bind(form, "", EventKind::CloseBox, [form](AppContext& c) { close_to_main(c, form); });
}

void bind_print(Bindings& app, const std::string& form, const std::string& button) {
    app.bind(form, button, EventKind::Click, [form](AppContext& c) { print_window(c, form); });
}

void bind_end(Bindings& app, const std::string& form, const std::string& button) {
    // Ending is signalled by throwing ProgramEnd tagged with form and button; for form "Form1" and
    // button "Command1" the tag is "Form1.Command1".
    app.bind(form, button, EventKind::Click,
             [form, button](AppContext&) { throw platform::ProgramEnd{form + "." + button}; });
}

}  // namespace window_parts
