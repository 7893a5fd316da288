#pragma once
// How a window shows where the keyboard focus is: on every control that
// takes it, in one way, a frame two pixels wide in the highlight colour. The
// styles mark the focus each in their own way, some hardly at all (a pale
// tint, a frame in the control's own text colour), and not all alike.
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

class QPainter;

// The frame of the focus, drawn `inset` pixels in from the edges of `area`.
void draw_focus_frame(QPainter& p, const QRect& area, int inset, const QPalette& palette);

// The frame over a control, shown while the control has the focus: around
// the whole control, `inset` pixels in from its edge (within a button's
// bevel), or around the part of it that `area` gives (the current tab of a
// tab bar; call update() when that part changes).
class FocusMark : public QWidget {
   public:
    using Area = std::function<QRect()>;
    FocusMark(QWidget* control, int inset, Area area = {});

   protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

   private:
    int inset_;
    Area area_;
};

// The frame around the current cell of a grid that has the focus.
class CurrentCellMark : public QStyledItemDelegate {
   public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
