#include "app/form1.h"

#include "app/app.h"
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

    app.bind("Form1", "Command12", EventKind::Click, Command12_Click);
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
