#pragma once
// Message boxes that take their arguments from the store's shared cells
// (Msg, Buttons, Title) and leave the answer in Response. Title keeps its
// value, so a box that sets no title shows the title of the box before it.
#include <string>

#include "platform/dialogs.h"
#include "store/lifetabl.h"

// Shows Msg with Buttons and Title; returns and stores the answer.
int show_msg_box(lifetabl& s, platform::Dialogs& dialogs);
// Sets Msg, Buttons and Title, then shows the box.
int show_msg_box(lifetabl& s, platform::Dialogs& dialogs, const std::string& text, int buttons,
                 const std::string& title);
// Sets Msg and Buttons only; the title is the one set last.
int show_msg_box_keep_title(lifetabl& s, platform::Dialogs& dialogs, const std::string& text, int buttons);
