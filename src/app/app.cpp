#include "app/app.h"

#include <filesystem>

#include "app/form1.h"
#include "platform/program_end.h"
#include "windows/secondary_windows.h"

App::App(lifetabl& s, platform::Platform& p) : s_(s), p_(p), ctx_{s, p, forms_}, dispatcher_(s, p.dialogs) {
    // Once a data file is open, the files that go with it are in its folder.
    p_.dialogs.set_start_folder([this] { return std::filesystem::path(s_.DataFile).parent_path().string(); });
}

void App::start() {
    register_form1(*this);
    register_secondary_windows(*this);
    dispatcher_.run("Form1 start-up", [this] { Form_Load(ctx_); });
    run_after_event();
}

void App::run_after_event() {
    if (dispatcher_.ended()) return;
    for (Handler& h : after_event_) h(ctx_);
}

void App::bind(const std::string& form, const std::string& control, EventKind kind, Handler h) {
    handlers_[{form, control, kind}] = std::move(h);
}

void App::fire(const std::string& form, const std::string& control, EventKind kind) {
    // A command that shows progress lets its window paint while it runs; what
    // the user does meanwhile reaches nothing.
    if (dispatcher_.busy()) return;
    platform::FormState& f = forms_.get(form);
    const platform::Control& c = f.at(control);
    if (!c.enabled || !c.visible || !f.visible) return;
    auto it = handlers_.find({form, control, kind});
    if (it == handlers_.end()) return;
    static const char* const kind_names[] = {"click", "double click", "close box"};
    // A failure's box leads with what the user did in the window's words:
    // a button of the main window by its caption (the captions of the other
    // windows' buttons say no command, the dedication's is a quotation).
    const std::string doing = form == "Form1" && c.kind == platform::ControlKind::Button && !c.caption.empty()
                                  ? c.caption
                                  : "The program";
    Handler& h = it->second;
    dispatcher_.run(
        form + "." + control + " " + kind_names[static_cast<int>(kind)], [this, &h] { h(ctx_); }, doing);
    run_after_event();
}

void App::click(const std::string& form, const std::string& control) {
    fire(form, control, EventKind::Click);
}

void App::double_click(const std::string& form, const std::string& control) {
    fire(form, control, EventKind::DoubleClick);
}

void App::set_text(const std::string& form, const std::string& control, const std::string& text) {
    if (dispatcher_.ended() || dispatcher_.busy()) return;
    platform::FormState& f = forms_.get(form);
    platform::Control& c = f.at(control);
    if (c.kind != platform::ControlKind::TextBox || !c.editable || !c.enabled || !c.visible || !f.visible)
        return;
    c.caption = text;
}

void App::close_box(const std::string& form) {
    if (dispatcher_.busy()) return;
    platform::FormState& f = forms_.get(form);
    auto it = handlers_.find({form, std::string(), EventKind::CloseBox});
    if (it == handlers_.end()) {
        f.visible = false;
        return;
    }
    Handler& h = it->second;
    dispatcher_.run(form + " close box", [this, &h] { h(ctx_); });
    run_after_event();
}

void App::tick() {
    for (auto& [form, h] : timers_) {
        Handler* handler = &h;
        dispatcher_.tick([this, handler] { (*handler)(ctx_); });
    }
    if (!dispatcher_.busy()) run_after_event();
}
