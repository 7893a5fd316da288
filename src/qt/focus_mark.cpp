#include "qt/focus_mark.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

void frame_label(QLabel* l, bool bordered) {
    l->setFrameStyle(bordered || l->hasFocus() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

FocusMark::FocusMark(QWidget* control, int inset, int thickness)
    : QWidget(control), inset_(inset), thickness_(thickness) {
    setObjectName("focus mark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The control's own style sheet never fills the frame's inside.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
}

bool FocusMark::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::Resize) {
        auto* control = static_cast<QWidget*>(watched);
        setGeometry(control->rect());
        raise();  // over a chart's or text area's own views
        setVisible(control->hasFocus());
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight), thickness_);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    const qreal in = inset_ + thickness_ / 2.0;
    p.drawRect(QRectF(rect()).adjusted(in, in, -in, -in));
}
