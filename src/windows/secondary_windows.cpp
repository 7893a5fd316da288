#include "windows/secondary_windows.h"

#include "app/app.h"
#include "platform/program_end.h"
#include "windows/navigation.h"

using platform::Control;
using platform::ControlKind;

namespace {

Control control(ControlKind kind, const std::string& name, const std::string& caption, int left, int top,
                int width, int height) {
    Control c;
    c.kind = kind;
    c.name = name;
    c.caption = caption;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

// A window with a heading and one button at its foot.
platform::FormState& add_window(App& app, const std::string& name, const std::string& caption,
                                const std::string& heading, const std::string& button_name,
                                const std::string& button_caption) {
    platform::FormState& f = app.forms().add(name);
    f.caption = caption;
    f.width = 7200;
    f.height = 3600;
    app.forms().set_load_step(name, [name, heading, button_name, button_caption](AppContext& c) {
        platform::FormState& w = c.form(name);
        Control title = control(ControlKind::Label, "lblHeading", heading, 240, 240, w.width - 480, 1800);
        title.font_size = 12;
        title.centred = true;
        w.add(title);
        w.add(control(ControlKind::Button, button_name, button_caption, (w.width - 2400) / 2, w.height - 900,
                      2400, 495));
    });
    return f;
}

// Windows that go back to the main window by their button and their close box.
void add_back_window(App& app, const std::string& name, const std::string& caption,
                     const std::string& heading) {
    add_window(app, name, caption, heading, "cmdBack", "Back to main form");
    app.bind(name, "cmdBack", EventKind::Click, [name](AppContext& c) { back_to_main(c, name); });
    app.bind(name, "", EventKind::CloseBox, [name](AppContext& c) { close_to_main(c, name); });
}

}  // namespace

void register_secondary_windows(App& app) {
    struct Window {
        const char* name;
        const char* caption;
        const char* heading;
    };
    const Window windows[] = {
        {"grafform", "Grafform", "Large graph"},
        {"ResultFm", "Results", "Analytical results in tables"},
        {"stagmean", "Stage means", "Table of means for each stage"},
        {"JackBootform", "Bootstrap results", "Bootstrap or jackknife results"},
        {"doneform", "Output files", "List of output files"},
        {"Druckaus", "Printing", "Printing the output files"},
        {"dataform", "Data format", "Data format"},
        {"Howto", "Special note", "Special note"},
        {"Intro0", "Basic introduction", "Basic introduction"},
        {"Intro1", "Introduction 1", "Introduction 1"},
        {"Introfrm", "Introduction", "Introduction"},
        {"Quiz", "Quiz", "Quiz"},
        {"Referenc", "References", "References"},
    };
    for (const Window& w : windows) add_back_window(app, w.name, w.caption, w.heading);

    // The after-run quiz leaves the main window shown: "Continue" hides it,
    // the close box discards it.
    add_window(app, "frmTest4", "Quiz", "What is the total number of preys killed by the predators?",
               "cmdContinue", "Continue");
    app.bind("frmTest4", "cmdContinue", EventKind::Click, [](AppContext& c) { hide_form(c, "frmTest4"); });
    app.bind("frmTest4", "", EventKind::CloseBox, [](AppContext& c) { discard_form(c, "frmTest4"); });

    // The ordinary way out: the exit notice, then the dedication window, whose
    // every way out ends the program. Closing the exit notice returns to the
    // main window and the program goes on.
    add_window(app, "copyrigh", "Notice of rights",
               "Pradamo is free for personal research and teaching.\n\n"
               "If you use it in your research, please cite it in your papers.",
               "Command1", "OK");
    app.bind("copyrigh", "Command1", EventKind::Click, [](AppContext& c) {
        hide_form(c, "copyrigh");
        show_form(c, "Vater");
    });
    app.bind("copyrigh", "", EventKind::CloseBox, [](AppContext& c) { close_to_main(c, "copyrigh"); });

    add_window(app, "Vater", "Dedication", "To everyone who taught us to look closely.", "Command1",
               "Learning never ends; it only changes its teacher. (proverb)");
    const auto end_program = [](AppContext&) { throw platform::ProgramEnd{"dedication window left"}; };
    app.bind("Vater", "Command1", EventKind::Click, end_program);
    app.bind("Vater", "", EventKind::CloseBox, end_program);
}
