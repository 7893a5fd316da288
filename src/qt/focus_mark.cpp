#include "qt/focus_mark.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegion>
#include <QTabBar>

namespace {

constexpr int kFrameWidth = 2;
constexpr int kLineWidth = 1;  // the highlighted-text line inside the frame
// An item with less of it in view than this is too small for the frame: the
// view is framed instead.
constexpr int kLeastItem = 2 * (kFrameWidth + kLineWidth);

// The frame drawn `inset` pixels in from the edges of `area`, and the line
// inside it.
void draw_frame(QPainter& p, const QRect& area, int inset, const QPalette& palette) {
    const QRect outer = area.adjusted(inset, inset, -inset, -inset);
    const QRect line = outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    const QRect inside = line.adjusted(kLineWidth, kLineWidth, -kLineWidth, -kLineWidth);
    for (const QRect& r : QRegion(outer) - QRegion(line)) p.fillRect(r, palette.color(QPalette::Highlight));
    for (const QRect& r : QRegion(line) - QRegion(inside))
        p.fillRect(r, palette.color(QPalette::HighlightedText));
}

// The current item of `view` as far as it is in view, in the view's
// coordinates; empty where there is none or too little of it shows. A view
// that selects whole rows has its current row framed.
QRect current_item(const QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) return {};
    QRect item = view->visualRect(current);
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        for (int column = 0; column < view->model()->columnCount(current.parent()); ++column)
            item |= view->visualRect(current.siblingAtColumn(column));
    const QWidget* port = view->viewport();
    item &= port->rect();
    if (item.width() < kLeastItem || item.height() < kLeastItem) return {};
    return item.translated(port->pos());
}

}  // namespace

// The frame is a widget over the control rather than a drawing of the style:
// the style is asked to draw the focus by some controls only (never by a
// label or a chart), Fusion draws a button's or a text box's focus inside its
// panel rather than as a focus frame, a scroll area's viewport (a text area,
// a list, a grid) paints over what the style draws on the area's edge, and a
// control with a style sheet of its own is drawn by the style sheet. A widget
// over the control draws the same frame whatever draws the control.
void install_focus_marks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // A popup (a menu, the list of a combo box) shows its current item
        // its own way.
        if (!now || now->window()->windowType() == Qt::Popup) return;
        if (!now->findChild<FocusMark*>(QString(), Qt::FindDirectChildrenOnly)) new FocusMark(now);
    });
}

FocusMark::FocusMark(QWidget* control)
    : QWidget(control), inset_(qobject_cast<QPushButton*>(control) ? 3 : 0) {
    setObjectName("focus mark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The control's own style sheet never fills the frame's inside.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    for (QObject* part : control->children())
        if (part != this) part->installEventFilter(this);
    follow();
}

void FocusMark::follow() {
    QWidget* control = parentWidget();
    setGeometry(control->rect());
    raise();
    setVisible(control->hasFocus());
}

QRect FocusMark::area() const {
    const QWidget* control = parentWidget();
    QRect part;
    if (const auto* bar = qobject_cast<const QTabBar*>(control))
        part = bar->tabRect(bar->currentIndex());
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(control))
        part = current_item(view);
    return part.isEmpty() ? rect() : part;
}

// The frame stays over the control's own parts (a chart's or text area's
// views), which raise themselves when they lay themselves out, later, and
// follows the part it goes around: whatever moves a tab bar's current tab or
// a view's current item, or scrolls it, repaints the control or its viewport.
bool FocusMark::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Paint && isVisible() && area() != drawn_) update();
    QWidget* control = parentWidget();
    if (watched != control) {
        if (e->type() == QEvent::ZOrderChange && isVisible()) raise();
        return false;
    }
    if (e->type() == QEvent::ChildAdded) {
        if (QObject* part = static_cast<QChildEvent*>(e)->child(); part != this)
            part->installEventFilter(this);
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::Resize) {
        follow();
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent*) {
    drawn_ = area();
    QPainter p(this);
    draw_frame(p, drawn_, inset_, palette());
}
