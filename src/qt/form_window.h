#pragma once
// A top-level window built from a FormState model. Controls are placed at
// their twip geometry (15 twips to a pixel); `sync()` copies the model's
// captions, states, colours, fonts, pictures, charts, grids, tab pages and
// stacking order onto the widgets, building widgets for controls the model
// has gained and dropping those it has lost. User events (clicks, typing into
// an editable text box) are handed to the App, never handled here.
//
// A window has the form's size, or as much of it as the screen's room takes
// (a small screen, a projector), the rest scrolled to: the controls stand on
// a surface of the form's size in a scroll area, which brings the focus into
// view when the keyboard or a handler moves it (a click's is in sight: the
// window keeps still under the mouse), and which the vertical wheel turns
// where it scrolls sideways only. It opens where its model's placement says
// (the centre of the screen, or over another window), kept on the screen;
// shown again, it stands where it was left, also where the user moved it. A
// change of the model's window position moves it. Windows other than the main
// window have only a close box in their title bar, the main window a minimize
// button as well; a window manager that adds buttons anyway cannot minimize
// the one or maximize either.
//
// The keyboard: a handler's focus is given once, when the handler gives it
// (the model's count of focus given changes), so Tab and clicks move it on
// for good. Return presses the focused button, elsewhere the model's default
// button, and the button Return presses is the one drawn as the default;
// Escape does what the close box does where the model says so; Space presses
// the focused button, or clicks the focused chart. The focus is shown as in
// every window of the program (focus_mark.h); a grid, which is only read,
// fills no cell as selected.
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "platform/form_state.h"

class App;
class QScrollArea;
class QTabWidget;
class QTableWidget;

class FormWindow : public QWidget {
    Q_OBJECT
   public:
    // `window_of` finds the window of another form (nullptr when it has none yet).
    using WindowLookup = std::function<QWidget*(const std::string&)>;
    FormWindow(App& app, const std::string& form_name, WindowLookup window_of = {});
    ~FormWindow() override;
    void sync();
    QWidget* control_widget(const std::string& name) const;
    // What the controls stand on: the whole form, also where the window is
    // smaller and scrolls.
    QWidget* surface() const { return surface_; }
    const std::string& form_name() const { return form_; }

    static int px(int twips) { return twips / 15; }

   signals:
    void event_handled();

   protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

   private:
    // The focus policy a control's widget is made with (a property of the
    // widget), which it keeps while the user can see it.
    static constexpr const char* kOwnFocus = "own focus policy";
    // The widget of a new control, and the model's control put onto it
    // (form_window_controls.cpp).
    QWidget* create(const platform::Control& c);
    void sync_control(QWidget* w, const platform::Control& c, platform::FormState& f);
    void sync_stacking(const platform::FormState& f);
    void sync_tabs(QTabWidget* tabs, const std::string& name, const platform::TabsModel& model);
    void sync_grid(QTableWidget* table, const std::string& name, const platform::GridModel& model);
    void fire(const std::string& control, bool double_click);
    void close_box();
    // The button Return presses: the focused one, else the model's default
    // button ("" for none).
    std::string return_button() const;
    void show_return_button();
    // The focus on `w` scrolled into view: the whole control (its start where
    // it is larger than the window), of a grid its current cell.
    void show_focus(QWidget* w);
    QRect focus_area(QWidget* w) const;  // on the surface
    // Whether the user can see some of the control's widget `w`.
    bool seen(const QWidget* w) const;
    // Each control's focus policy: its own while the user sees it, else none.
    void sync_focus_policies();
    // The screen's room for the window (where it opens) and what the window
    // manager adds around it.
    struct ScreenRoom {
        QRect area;
        QSize frame;
    };
    ScreenRoom screen_room() const;
    // The window's size for a form of `form` pixels: the form's, or as much
    // of it as the screen's room takes, with the scroll bars it then needs.
    QSize fitted_size(const QSize& form) const;
    QPoint first_position(const platform::FormState& f) const;

    App& app_;
    std::string form_;
    WindowLookup window_of_;
    bool opened_ = false;  // placed by its model's placement and shown once
    int focus_given_ = 0;  // the model's count of focus given, as last applied
    QScrollArea* scroll_ = nullptr;
    QWidget* surface_ = nullptr;
    std::map<std::string, QWidget*> widgets_;
    std::map<std::string, std::string> picture_keys_;         // what each picture was last drawn for
    std::string stacking_;                                    // the z orders last applied
    std::map<std::string, platform::GridModel> grids_shown_;  // what each grid last showed
    std::map<std::string, int> tab_shown_;  // the page each tab control last brought in front
    int placed_left_ = 0, placed_top_ = 0;  // the window position last taken from the model
    QObject* swallow_release_ = nullptr;    // the release that ends a double click
    QWidget* printed_ = nullptr;            // the lines printed onto the window, in front
    QMetaObject::Connection follow_focus_;  // the focus changes the button Return presses
};
