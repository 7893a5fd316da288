/*
 * Moves windows between three states kept in the shared form records reached through c.form:
 * shown, hidden, and unloaded. Showing runs the registered load step once, and discarding resets
 * the record to its bare registered fields. The moves to and from the main window and the exit
 * notice are built from these three steps.
 */
#include "windows/navigation.h"

void show_form(AppContext& c, const std::string& form) {
    platform::FormState& f = c.form(form);
    if (!f.loaded) {
        // loaded is set before the load step runs, so a load step that shows its own window again
        // does not run a second time.
        f.loaded = true;
        if (const Forms::LoadStep* load = c.forms.load_step(form)) (*load)(c);
    }
    f.visible = true;
}

void hide_form(AppContext& c, const std::string& form) {
    c.form(form).visible = false;
}

void discard_form(AppContext& c, const std::string& form) {
    platform::FormState& f = c.form(form);
    f.visible = false;
    // A window that was never loaded has no built content to drop, so hiding it is all that is
    // needed.
    if (!f.loaded) return;
    // Back to the bare window as registered: the load step builds every
    // control again, and the window opens where it opened first.
    platform::FormState bare;
    bare.name = f.name;
    bare.caption = f.caption;
    bare.width = f.width;
    bare.height = f.height;
    bare.back_colour = f.back_colour;
    bare.placement = f.placement;
    bare.anchor = f.anchor;
    bare.anchor_left = f.anchor_left;
    bare.anchor_top = f.anchor_top;
    bare.minimize_maximize = f.minimize_maximize;
    bare.default_button = f.default_button;
    bare.escape_closes = f.escape_closes;
    f = std::move(bare);
}

void open_from_main(AppContext& c, const std::string& form, OpenOrder order) {
    // The order matters because the shown window's load step runs inside show_form, before the
    // main window can be hidden afterwards.
    if (order == OpenOrder::HideMainThenShow) hide_form(c, kMainWindow);
    show_form(c, form);
    if (order == OpenOrder::ShowThenHideMain) hide_form(c, kMainWindow);
}

void back_to_main(AppContext& c, const std::string& form) {
    hide_form(c, form);
    show_form(c, kMainWindow);
}

void close_to_main(AppContext& c, const std::string& form) {
    back_to_main(c, form);
    discard_form(c, form);
}

void to_exit_notice(AppContext& c, const std::string& form) {
    hide_form(c, form);
    show_form(c, kExitNotice);
}
