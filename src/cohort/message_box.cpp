/*
 * Wraps the platform message dialog around the store's Msg, Buttons and Title cells. The overloads
 * that take arguments write those cells, then end in the two-argument show_msg_box, which shows
 * the box and stores the answer in Response.
 */
#include "cohort/message_box.h"

#include "textout/number_text.h"

int show_msg_box(lifetabl& s, platform::Dialogs& dialogs) {
    s.Response = dialogs.message(plain_form(s.Msg), s.Buttons, s.Title);
    return s.Response;
}

int show_msg_box(lifetabl& s, platform::Dialogs& dialogs, const std::string& text, int buttons,
                 const std::string& title) {
    s.Title = title;
    return show_msg_box_keep_title(s, dialogs, text, buttons);
}

int show_msg_box_keep_title(lifetabl& s, platform::Dialogs& dialogs, const std::string& text, int buttons) {
    s.Msg = text;
    s.Buttons = buttons;
    return show_msg_box(s, dialogs);
}
