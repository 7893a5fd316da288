#pragma once
// How a window shows where the keyboard focus is, where the style shows it
// too little.
#include <QWidget>

class QLabel;

// A label's frame: its own, or the one that shows it has the focus.
void frame_label(QLabel* l, bool bordered);

// The focus on a control the style leaves unmarked (a chart, a text area)
// or marks no more than it marks the default button (a button, which is
// drawn as the default while it has the focus): a frame in the highlight
// colour over the control, `inset` pixels in from its edge, shown while the
// control has the focus.
class FocusMark : public QWidget {
   public:
    FocusMark(QWidget* control, int inset, int thickness);

   protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

   private:
    int inset_, thickness_;
};
