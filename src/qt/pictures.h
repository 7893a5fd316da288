#pragma once
// The program's own pictures, drawn in code at the size asked for: the splash
// picture ("splash"), the emblem ("emblem") and the quiz button ("quiz").
#include <QPixmap>
#include <string>

// A null pixmap for an unknown name or an empty size.
QPixmap draw_picture(const std::string& name, QSize size);
