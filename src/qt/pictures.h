#pragma once
// The program's own pictures, drawn in code at the size asked for: the splash
// picture ("splash"), the emblem ("emblem"), the quiz button ("quiz"), the
// explanation of the after-run quiz ("formula"), the dedication picture
// ("dedication") and the stages of a moth ("moth_egg", "moth_larva",
// "moth_pupa", "moth_adult").
#include <QPixmap>
#include <string>

// A null pixmap for an unknown name or an empty size.
QPixmap draw_picture(const std::string& name, QSize size);
