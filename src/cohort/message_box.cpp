#include "cohort/message_box.h"

#include "textout/number_text.h"

int ShowMsgBox(lifetabl& s, platform::Dialogs& dialogs) {
    s.Response = dialogs.message(plain_form(s.Msg), s.Buttons, s.Title);
    return s.Response;
}

int ShowMsgBox(lifetabl& s, platform::Dialogs& dialogs, const std::string& text, int buttons,
               const std::string& title) {
    s.Title = title;
    return ShowMsgBoxKeepTitle(s, dialogs, text, buttons);
}

int ShowMsgBoxKeepTitle(lifetabl& s, platform::Dialogs& dialogs, const std::string& text, int buttons) {
    s.Msg = text;
    s.Buttons = buttons;
    return ShowMsgBox(s, dialogs);
}
