#pragma once
// How a window shows where the keyboard focus is: on every control that
// takes it, in one way, a frame two pixels wide in the highlight colour, with
// a line of the highlighted-text colour inside it that keeps the frame apart
// from a control's own colours (a blue label, a selected item). The styles
// mark the focus each in their own way, some hardly at all (a pale tint, a
// 1 px outline), some not at all (a tool button, a label, a chart).
#include <QWidget>

// Gives every control of every window its FocusMark the first time it takes
// the focus: the program's windows and Qt's message boxes, input boxes and
// file dialog alike, whatever the style draws. Call once, after the
// application is made.
void install_focus_marks();

// The frame over a control, shown while the control has the focus: around
// the whole control (within a button's bevel), around the current tab of a
// tab bar, and around the current item of an item view (a grid's cell, a
// file list's row) while that item is in view, else around the whole view.
class FocusMark : public QWidget {
    Q_OBJECT
   public:
    explicit FocusMark(QWidget* control);

   protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent*) override;

   private:
    // What the frame goes around, in the control's coordinates.
    QRect area() const;
    // Over the whole control and in front of its parts, shown while the
    // control has the focus.
    void follow();
    int inset_;
    QRect drawn_;  // the area the frame was last drawn around
};
