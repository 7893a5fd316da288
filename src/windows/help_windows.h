#pragma once
// The information windows: the data-format help `dataform`, the printing
// advice `Druckaus`, the note `Howto`, the introductions `Intro0`, `Intro1`
// and `Introfrm`, the study questions `Quiz` and the reading guide `Referenc`.
// Each builds its fixed text when it is loaded.
#include "ui/app_context.h"

class Bindings;

void register_help_windows(Bindings& app);

// The data-format help, the note and the printing advice each hold a way to
// the exit notice that none of their controls offers: the window hidden, the
// exit notice shown.
namespace dataform {
void Quit(AppContext& c);
}
namespace Howto {
void Quit(AppContext& c);
}
namespace Druckaus {
void Quit(AppContext& c);
}
