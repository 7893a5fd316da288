#include "app/form1.h"

#include "app/app.h"
#include "app/open_data_file.h"
#include "cohort/message_box.h"
#include "platform/program_end.h"

using platform::Control;
using platform::ControlKind;

namespace {

Control button(const std::string& name, const std::string& caption, const std::string& tooltip, int left,
               int top, int width, int height) {
    Control c;
    c.name = name;
    c.kind = ControlKind::Button;
    c.caption = caption;
    c.tooltip = tooltip;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

// The controls Open data file works with, added where the window does not
// have them yet.
void add_open_data_file_controls(platform::FormState& f) {
    auto add_missing = [&f](Control c, ControlKind kind) {
        c.kind = kind;
        if (!f.has(c.name)) f.add(c);
    };
    add_missing(button("cmdOpenDataFile", "Open data file", "Open data file", 1200, 840, 2000, 495),
                ControlKind::Button);
    Control basic = button("cmdBasicRun", "Basic Run", "Run basic predation/consumption rate analysis", 1200,
                           1440, 2000, 495);
    basic.enabled = false;
    add_missing(basic, ControlKind::Button);
    Control jackknife = button("cmdJackknife", "J", "Jackknife", 3360, 1440, 495, 495);
    jackknife.enabled = false;
    jackknife.visible = false;
    add_missing(jackknife, ControlKind::Button);
    add_missing(button("txtDatafile", "", "", 3360, 900, 6000, 375), ControlKind::TextBox);
    Control step1 = button("Label2", "Step 1.", "", 240, 900, 900, 300);
    step1.enabled = false;
    add_missing(step1, ControlKind::Label);
    add_missing(button("Label13", "How do you do?", "", 240, 2160, 6000, 375), ControlKind::Label);
    Control guide = button("Label14", "", "", 240, 2640, 6000, 1500);
    guide.visible = false;
    add_missing(guide, ControlKind::Label);
    add_missing(button("Image2", "", "", 7200, 3000, 4000, 3000), ControlKind::Image);
}

}  // namespace

void register_form1(App& app) {
    platform::FormState& f = app.forms().add("Form1");
    f.caption = "Pradamo - age-stage, two-sex consumption analysis";
    f.width = 14400;
    f.height = 9600;
    f.add(button("Command12", "Paired bootstrap test (in BISSANT)",
                 "Please use the Paired Bootstrap Test in BISSANT", 240, 240, 3600, 495));
    Control timer;
    timer.name = "Timer1";
    timer.kind = ControlKind::Timer;
    timer.visible = false;
    f.add(timer);

    add_open_data_file_controls(f);

    app.bind("Form1", "Command12", EventKind::Click, Command12_Click);
    app.bind("Form1", "cmdOpenDataFile", EventKind::Click, cmdOpenDataFile_Click);
    app.bind("Form1", "", EventKind::CloseBox, Form_Unload);
}

void Form_Load(AppContext& c) {
    platform::FormState& f = c.form("Form1");
    f.loaded = true;
    f.visible = true;
    c.s.TimeUnit = 1;
    f.at("Timer1").interval_ms = 500;
}

void Command12_Click(AppContext& c) {
    ShowMsgBox(c.s, c.p.dialogs, "Please use BISSANT to run paired bootstrap test.", platform::ButtonsOk,
               "Paired bootstrap test");
}

void Form_Unload(AppContext&) { throw platform::ProgramEnd{"main window closed"}; }
