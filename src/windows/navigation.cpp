#include "windows/navigation.h"

void show_form(AppContext& c, const std::string& form) {
    platform::FormState& f = c.form(form);
    if (!f.loaded) {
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
    if (!f.loaded) return;
    // Back to the bare window: the load step builds every control again.
    const std::string name = f.name, caption = f.caption;
    const int left = f.left, top = f.top, width = f.width, height = f.height, back = f.back_colour;
    f = platform::FormState{};
    f.name = name;
    f.caption = caption;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.back_colour = back;
}

void open_from_main(AppContext& c, const std::string& form, OpenOrder order) {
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
