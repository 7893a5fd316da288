/*
 * Paints a window's printed lines over its controls, each on a translucent white strip stacked
 * down from the top-left corner, letting mouse input pass through to the controls beneath.
 */
#include "qt/printed_lines.h"

#include <QPainter>

#include "qt/qt_colour.h"
#include "qt/qt_dialogs.h"

// Holds a reference to the caller's vector, not a copy: it must outlive this widget, and changes
// to it show at the next paint.
PrintedLines::PrintedLines(QWidget* parent, const std::vector<platform::PrintedLine>& lines)
    : QWidget(parent), lines_(lines) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName("printed lines");
}

void PrintedLines::paintEvent(QPaintEvent*) {
    if (lines_.empty()) return;
    QPainter p(this);
    const QFontMetrics metrics = fontMetrics();
    int y = 4;
    for (const auto& line : lines_) {
        const QString text = to_qt(line.text);
        // The text is inset 4 pixels at the left, so the extra 8 leaves 4 pixels of strip on each
        // side.
        const QRect box(4, y, metrics.horizontalAdvance(text) + 8, metrics.height());
        p.fillRect(box, QColor(255, 255, 255, 210));
        p.setPen(line.fore_colour == platform::DefaultColour ? palette().color(QPalette::WindowText)
                                                             : qt_colour(line.fore_colour));
        p.drawText(box.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        y += metrics.height();
    }
}
