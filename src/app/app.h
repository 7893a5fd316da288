#pragma once
// The program without its screen: the store, the window models, the event
// handlers bound to controls, and the dispatcher that runs them. The Qt
// binding and the scripted runner both drive this class.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/dispatcher.h"
#include "ui/app_context.h"
#include "ui/bindings.h"
#include "ui/forms.h"

class App : public Bindings {
   public:
    using Handler = ::Handler;

    App(lifetabl& s, platform::Platform& p);

    // Creates the main window and runs its start-up.
    void start();

    // Events. A name that no window or control has throws std::out_of_range
    // (the runner reports it); a click on a disabled or hidden control does
    // nothing, as on the screen, and so does any event while a command runs
    // (a long command repaints its window, but takes no input).
    void click(const std::string& form, const std::string& control);
    void double_click(const std::string& form, const std::string& control);
    void close_box(const std::string& form);
    void tick();
    // The user types into an editable text box: its text becomes `text`. No
    // handler runs; a command reads the text when it is clicked. Like a
    // click, it does nothing on a disabled or hidden box.
    void set_text(const std::string& form, const std::string& control, const std::string& text);

    bool ended() const { return dispatcher_.ended(); }
    // A command is running: clicks, typing and close boxes do nothing.
    bool busy() const { return dispatcher_.busy(); }
    Forms& forms() override { return forms_; }
    lifetabl& store() { return s_; }
    AppContext& context() { return ctx_; }

    void bind(const std::string& form, const std::string& control, EventKind kind, Handler h) override;
    // Whether a handler is bound to that event of the control: a label or a
    // picture that answers a click must be reachable from the keyboard too.
    bool handles(const std::string& form, const std::string& control, EventKind kind) const {
        return handlers_.count({form, control, kind}) != 0;
    }
    void bind_timer(const std::string& form, Handler h) { timers_[form] = std::move(h); }
    // Runs `h` after start-up and after every event, once the event's handler
    // has finished (window states that hold whatever a command did).
    void after_every_event(Handler h) { after_event_.push_back(std::move(h)); }

   private:
    void fire(const std::string& form, const std::string& control, EventKind kind);
    void run_after_event();

    lifetabl& s_;
    platform::Platform& p_;
    Forms forms_;
    AppContext ctx_;
    Dispatcher dispatcher_;
    std::map<std::tuple<std::string, std::string, EventKind>, Handler> handlers_;
    std::map<std::string, Handler> timers_;
    std::vector<Handler> after_event_;
};
