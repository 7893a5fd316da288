#pragma once
// How a window shows where the keyboard focus is: on every control that
// takes it, in one way, a frame two pixels wide in the highlight colour, with
// a line of the highlighted-text colour inside it that keeps the frame apart
// from a control's own colours (a blue label, a selected item). The styles
// mark the focus each in their own way, some hardly at all (a pale tint, a
// 1 px outline), some not at all (a tool button, a label, a chart).
//
// The frame never covers what a control shows: every control that takes the
// focus keeps a band of FocusRoom pixels free of text and pictures inside the
// edge the frame is drawn along. A label grows by it around its text or
// picture, a text area shows its lines inside it, and a button's picture
// keeps clear of it (form_window_controls.cpp); a text box keeps its text
// that far in from its sides (give_focus_room), and a list, tree or grid
// draws its items inside it (ItemsWithFocusRoom). A button's caption, a
// combo box's, a tab's and a chart's contents keep clear of it by their own
// margins.
#include <QAbstractItemDelegate>
#include <QPointer>
#include <QWidget>

class QLineEdit;

// The frame's width and the line inside it: the band a control keeps free.
inline constexpr int FocusRoom = 3;

// A text box's text kept clear of the band (once): FocusRoom further in from
// its sides, where a text longer than the box is cut, and clear of it at the
// top and the bottom, beyond what the box's own frame keeps free. A box a
// layout sizes (Qt's dialogs) grows by that; one placed by its window's model
// needs least_text_line_height to hold its font's line.
void give_focus_room(QLineEdit* line);

// The least height at which `line`, with the room give_focus_room gives it,
// shows the whole line of the font it has (its ascent and descent) clear of
// the band: measured from the font, whatever it is.
int least_text_line_height(const QLineEdit* line);

// Gives every control that takes the focus, in every window, its FocusMark
// the first time it takes the focus: the program's windows and Qt's message
// boxes, input boxes and file dialog alike, whatever the style draws; a popup
// (a menu, the list of a combo box) shows its current item its own way and
// gets none. Every text box, list, tree and grid but a popup's has its room
// for the frame from its first showing. Call once, after the application is
// made.
void install_focus_marks();

// The frame over a control, shown while the control has the focus: along the
// edges of the whole control, around the current tab of a tab bar, and around
// the current item of an item view (a grid's cell, a file list's row) while
// that item is in view, else around the whole view.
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
    QRect drawn_;  // the area the frame was last drawn around
};

// The items of a list, tree or grid drawn FocusRoom pixels inside the rect
// the frame goes around: each item is that much larger on every side than
// the view's own delegate makes it, which draws it in the middle, so that the
// frame around the current item covers only its background. An item wider or
// taller than the view shows (a long folder name in the file dialog's side
// bar) is cut FocusRoom inside the view's edge, where the frame goes along it
// when it frames the item or the whole view. Everything else (editing, tool
// tips) is the view's own delegate's, given the same inner rect.
class ItemsWithFocusRoom : public QAbstractItemDelegate {
    Q_OBJECT
   public:
    ItemsWithFocusRoom(QAbstractItemDelegate* own, QObject* parent);
    // Gives `view` this room, once: its delegate wrapped in one of these.
    static void give_to(QAbstractItemView* view);
    QAbstractItemDelegate* own() const { return own_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    QList<int> paintingRoles() const override;

   private:
    QPointer<QAbstractItemDelegate> own_;
};
