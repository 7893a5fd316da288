#include "qt/focus_mark.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kFrameWidth = 2;

}  // namespace

void draw_focus_frame(QPainter& p, const QRect& area, int inset, const QPalette& palette) {
    QPen pen(palette.color(QPalette::Highlight), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.save();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal in = inset + kFrameWidth / 2.0;
    p.drawRect(QRectF(area).adjusted(in, in, -in, -in));
    p.restore();
}

FocusMark::FocusMark(QWidget* control, int inset, Area area)
    : QWidget(control), inset_(inset), area_(std::move(area)) {
    setObjectName("focus mark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The control's own style sheet never fills the frame's inside.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
    for (QObject* part : control->children())
        if (part != this) part->installEventFilter(this);
}

// The frame stays over the control's own parts (a chart's or text area's
// views), which raise themselves when they lay themselves out, later.
bool FocusMark::eventFilter(QObject* watched, QEvent* e) {
    QWidget* control = parentWidget();
    if (watched != control) {
        if (e->type() == QEvent::ZOrderChange && isVisible()) raise();
        return false;
    }
    if (e->type() == QEvent::ChildAdded) {
        if (QObject* part = static_cast<QChildEvent*>(e)->child(); part != this)
            part->installEventFilter(this);
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::Resize) {
        setGeometry(control->rect());
        raise();
        setVisible(control->hasFocus());
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    draw_focus_frame(p, area_ ? area_() : rect(), inset_, palette());
}

void CurrentCellMark::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(p, option, index);
    if (option.state & QStyle::State_HasFocus) draw_focus_frame(*p, option.rect, 0, option.palette);
}
