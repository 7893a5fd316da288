#pragma once
// The information windows: the data-format help `dataform`, the printing
// advice `Druckaus`, the note `Howto`, the introductions `Intro0`, `Intro1`
// and `Introfrm`, the study questions `Quiz` and the reading guide `Referenc`.
// Each builds its fixed text when it is loaded.
class Bindings;

void register_help_windows(Bindings& app);
