// The program driven from the keyboard, offscreen: key strokes sent to a
// window as the window system sends them (see user_input.h), the host's
// event filter installed and its timer ticking, on a copy of the bundled
// example in a temporary folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qt/focus_mark.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/temp_dir.h"
#include "windows/result_window.h"

namespace {

// A key stroke; `kTick` waits for one tick of the main window's timer instead.
struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
constexpr Stroke kTick{Qt::Key_unknown};

// A fresh program on a copy of the example. Once `answer_boxes` is called,
// every box a command shows is noted by its title and answered with
// `box_keys`; a box still open two seconds after its keys is noted so and
// closed with OK.
class Session : public QObject {
   public:
    Session() : data(copy_of_example(dir)) {
        host.start();
        connect(&boxes_, &QTimer::timeout, this, [this] { answer_box(); });
    }
    void answer_boxes() { boxes_.start(5); }
    QWidget* control(const char* form, const char* name) {
        FormWindow* w = host.window(form);
        return w ? w->control_widget(name) : nullptr;
    }
    // One tick of the main window's timer, and the sync after it.
    void tick() {
        const int before = host.app().store().TickCount;
        EXPECT_TRUE(wait_until([&] { return host.app().store().TickCount > before; }, 10));
    }

    TempDir dir;
    std::string data;
    QtHost host;
    std::vector<Stroke> box_keys{{Qt::Key_Escape}};
    std::vector<std::string> asked;  // the titles of the boxes shown
    std::string answer = "(no box)";

   private:
    void answer_box() {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) return;
        if (box == answered_) {
            if (since_.isValid() && since_.elapsed() > 2000) {
                since_.invalidate();
                asked.back() += " (stayed open)";
                if (auto* d = qobject_cast<QDialog*>(box)) d->accept();
            }
            return;
        }
        if (!box->isActiveWindow()) return;
        answered_ = box;
        since_.start();
        asked.push_back(box->windowTitle().toStdString());
        for (const Stroke& k : box_keys) user_key(box, k.key, k.modifiers);
    }
    QTimer boxes_;
    QPointer<QWidget> answered_;
    QElapsedTimer since_;
};

// The states a row starts from.
void fresh(Session&) {}
void opened(Session& s) {
    ASSERT_TRUE(open_data_file(s.host, s.data));
}
// After Basic Run, with the question on the results still shown.
void ran_quiz_shown(Session& s) {
    ASSERT_TRUE(open_and_run_basic(s.host, s.data));
}
// After Basic Run, the question on the results closed with its close box.
void ran(Session& s) {
    ran_quiz_shown(s);
    s.host.window("frmTest4")->windowHandle()->close();
}
// After Basic Run, with "Boot. results" enabled as a bootstrap leaves it.
void ran_boot_results(Session& s) {
    ran(s);
    s.host.app().forms().get("Form1").at("Command2").enabled = true;
    s.host.sync_all();
}
// "Paired bootstrap test" asks for a number (default 3) instead.
void asks_a_number(Session& s) {
    s.host.app().bind("Form1", "Command12", EventKind::Click, [&s](AppContext& c) {
        const std::optional<std::string> typed = c.p.dialogs.input("How many?", "A number", "3");
        s.answer = typed ? *typed : "(cancelled)";
    });
}

// What the keys did, as text.
std::string boxes_and_basic_run(Session& s) {
    std::string text = "boxes:";
    for (const std::string& title : s.asked) text += " \"" + title + "\"";
    return text + "; Basic Run: " + (s.host.app().store().BasicRunDone == "yes" ? "ran" : "no");
}
std::string chart_title(Session& s, const char* form) {
    const std::string& title = s.host.app().forms().get(form).charts["MSChart1"].title;
    return title.substr(0, title.find('\n'));
}
std::string small_chart(Session& s) {
    return chart_title(s, "Form1");
}
std::string large_chart(Session& s) {
    return chart_title(s, "grafform");
}
// The windows on the screen, and those loaded but hidden (kept for their
// next showing), or "ended".
std::string windows(Session& s) {
    if (s.host.app().ended()) return "ended";
    std::string shown = "shown:", kept;
    for (auto& [name, f] : s.host.app().forms().all()) {
        if (!f.loaded) continue;
        if (s.host.window(name)->isVisible())
            shown += " " + name;
        else
            kept += " " + name;
    }
    return kept.empty() ? shown : shown + "; kept:" + kept;
}
std::string quiz(Session& s) {
    const platform::FormState& f = s.host.app().forms().get("frmTest4");
    std::string verdict = "no verdict";
    if (f.loaded && f.at("Label6").visible) verdict = f.at("Label6").caption;
    if (f.loaded && f.at("Label4").visible) verdict = f.at("Label4").caption;
    return verdict + "; " + windows(s);
}
std::string answer(Session& s) {
    return s.answer;
}

struct Click {
    const char* form;
    const char* control;
};

// Each try starts a fresh program, brings it to the row's state and sends
// the try's keys to `form` (to the box the clicks open when `form` is
// nullptr); `expected` is what the probe says after each try, joined by " / ".
struct Row {
    const char* what;
    void (*start)(Session&);
    std::vector<Click> clicks;
    const char* form;
    std::vector<std::vector<Stroke>> tries;
    std::string (*probe)(Session&);
    std::string expected;
};

Row row(const char* what, void (*start)(Session&), std::vector<Click> clicks, const char* form,
        std::vector<std::vector<Stroke>> tries, std::string (*probe)(Session&), std::string expected) {
    return {what, start, std::move(clicks), form, std::move(tries), probe, std::move(expected)};
}

// A secondary window opened by `clicks`: Return in it, then Escape in a fresh
// program. By default Return goes back to the main window, the window kept,
// and Escape goes back with the window discarded.
Row window_row(const char* what, void (*start)(Session&), std::vector<Click> clicks, const char* form,
               std::string expected = "") {
    if (expected.empty()) expected = "shown: Form1; kept: " + std::string(form) + " / shown: Form1";
    return row(what, start, std::move(clicks), form, {{{Qt::Key_Return}}, {{Qt::Key_Escape}}}, windows,
               expected);
}

// The focus a command gives a control is given once: the user's Tab stands
// over the timer's ticks. Escape in a secondary window does what its close
// box does, Return presses the button the window opens with the focus on, or
// its default button (the quiz's answer button) when the focus is on none;
// an input box takes the letters its buttons underline.
TEST(Keyboard, FocusStaysWhereTheUserPutsItAndEveryWindowTakesItsKeys) {
    qt_test_app();
    const Row rows[] = {
        // The labels that take the focus come after the window's first button.
        row("Space at the start", fresh, {}, "Form1", {{{Qt::Key_Space}}}, boxes_and_basic_run,
            "boxes: \"Do you need flow record?\" \"Each time unit =?\"; Basic Run: no"),
        row("Tab after Open data file", opened, {}, "Form1", {{{Qt::Key_Tab}, kTick, {Qt::Key_Space}}},
            boxes_and_basic_run, "boxes: \"One time unit to 2, 4, or 5 units?\"; Basic Run: no"),
        row("Tab after a chart shown after Basic Run", ran, {}, "Form1",
            {{{Qt::Key_Space}, {Qt::Key_Tab}, kTick, {Qt::Key_Space}}}, small_chart,
            "Age-stage specific development probability"),
        row("Tab in the large chart window", ran, {{"Form1", "Command4"}}, "grafform",
            {{{Qt::Key_Tab}, kTick, {Qt::Key_Space}}}, large_chart, "Age-stage specific growth probability"),

        // The window opens with the focus on "s(i,j)", which Return presses.
        window_row("large chart", ran, {{"Form1", "Command4"}}, "grafform",
                   "shown: grafform; kept: Form1 / shown: Form1"),
        window_row("results", ran, {{"Form1", "Command27"}}, "ResultFm"),
        window_row("means", ran, {{"Form1", "Command23"}}, "stagmean"),
        window_row("output files", ran, {{"Form1", "Command28"}}, "doneform"),
        window_row("how to print", ran, {{"Form1", "Command28"}, {"doneform", "Command2"}}, "Druckaus",
                   "shown: Form1; kept: Druckaus doneform / shown: Form1; kept: doneform"),
        window_row("bootstrap results", ran_boot_results, {{"Form1", "Command2"}}, "JackBootform"),
        row("question on the results", ran_quiz_shown, {}, "frmTest4",
            {{{Qt::Key_1}, {Qt::Key_Return}}, {{Qt::Key_Escape}}}, quiz,
            "Wrong!; shown: Form1 frmTest4 / no verdict; shown: Form1"),
        window_row("references", fresh, {{"Form1", "Command25"}}, "Referenc"),
        window_row("data format", fresh, {{"Form1", "Command24"}}, "dataform"),
        window_row("note", fresh, {{"Form1", "Command9"}}, "Howto"),
        window_row("study questions", fresh, {{"Form1", "Command26"}}, "Quiz"),
        window_row("introduction", fresh, {{"Form1", "Label12"}}, "Intro0"),
        window_row("introduction I", fresh, {{"Form1", "Label1"}}, "Intro1"),
        window_row("introduction essay", fresh, {{"Form1", "Label10"}}, "Introfrm"),
        window_row("notice of rights", fresh, {{"Form1", "Command1"}}, "copyrigh",
                   "shown: Vater; kept: Form1 copyrigh / shown: Form1"),
        window_row("dedication", fresh, {{"Form1", "Command1"}, {"copyrigh", "Command1"}}, "Vater",
                   "ended / ended"),

        row("Alt+C and Alt+O in an input box", asks_a_number, {{"Form1", "Command12"}}, nullptr,
            {{{Qt::Key_C, Qt::AltModifier}}, {{Qt::Key_O, Qt::AltModifier}}}, answer, "(cancelled) / 3"),
    };
    for (const Row& r : rows) {
        std::string seen;
        for (const std::vector<Stroke>& keys : r.tries) {
            auto s = std::make_unique<Session>();
            r.start(*s);
            if (!r.form) s->box_keys = keys;
            s->answer_boxes();
            for (const Click& c : r.clicks) {
                QWidget* w = s->control(c.form, c.control);
                ASSERT_NE(w, nullptr) << r.what << ": " << c.form << "." << c.control;
                user_click(w);
            }
            if (r.form) {
                FormWindow* window = s->host.window(r.form);
                ASSERT_TRUE(window && window->isVisible()) << r.what;
                for (const Stroke& k : keys) {
                    if (k.key == kTick.key)
                        s->tick();
                    else
                        user_key(window, k.key, k.modifiers);
                }
            }
            seen += (seen.empty() ? "" : " / ") + r.probe(*s);
        }
        EXPECT_EQ(seen, r.expected) << r.what;
    }
}

// Every window as a user opens it: from a row's start, by clicks.
struct Opened {
    const char* what;
    void (*start)(Session&);
    std::vector<Click> clicks;
    const char* form;
};

// After Basic Run, the quiz closed, with the C0 frequency chart in place of
// the small chart, as a bootstrap leaves them.
void ran_frequency_chart(Session& s) {
    ran(s);
    platform::FormState& f = s.host.app().forms().get("Form1");
    f.at("MSChart1").visible = false;
    f.at("MSChart2").visible = true;
    s.host.sync_all();
}

// After Basic Run, the question answered: the window enlarged.
void answered(Session& s) {
    ran_quiz_shown(s);
    FormWindow* quiz = s.host.window("frmTest4");
    user_types(quiz, "1");
    user_key(quiz, Qt::Key_Return);
}

const std::vector<Opened>& every_window() {
    static const std::vector<Opened> windows = {
        {"main window at the start", fresh, {}, "Form1"},
        // The greeting and the guide, labels of colours of their own.
        {"main window with the opening picture clicked away", fresh, {{"Form1", "Image2"}}, "Form1"},
        {"main window after Basic Run", ran, {}, "Form1"},
        {"main window with the frequency chart", ran_frequency_chart, {}, "Form1"},
        {"main window back from the large chart",
         ran,
         {{"Form1", "Command4"}, {"grafform", "Command4"}},
         "Form1"},
        {"large chart", ran, {{"Form1", "Command4"}}, "grafform"},
        {"results", ran, {{"Form1", "Command27"}}, "ResultFm"},
        {"means", ran, {{"Form1", "Command23"}}, "stagmean"},
        {"output files", ran, {{"Form1", "Command28"}}, "doneform"},
        {"how to print", ran, {{"Form1", "Command28"}, {"doneform", "Command2"}}, "Druckaus"},
        {"bootstrap results", ran_boot_results, {{"Form1", "Command2"}}, "JackBootform"},
        {"question on the results", ran_quiz_shown, {}, "frmTest4"},
        {"question answered", answered, {}, "frmTest4"},
        {"references", fresh, {{"Form1", "Command25"}}, "Referenc"},
        {"data format", fresh, {{"Form1", "Command24"}}, "dataform"},
        {"note", fresh, {{"Form1", "Command9"}}, "Howto"},
        {"study questions", fresh, {{"Form1", "Command26"}}, "Quiz"},
        {"introduction", fresh, {{"Form1", "Label12"}}, "Intro0"},
        {"introduction I", fresh, {{"Form1", "Label1"}}, "Intro1"},
        {"introduction essay", fresh, {{"Form1", "Label10"}}, "Introfrm"},
        {"notice of rights", fresh, {{"Form1", "Command1"}}, "copyrigh"},
        {"dedication", fresh, {{"Form1", "Command1"}, {"copyrigh", "Command1"}}, "Vater"},
    };
    return windows;
}

// A fresh program with the window open and active, or nullptr (a failure noted).
FormWindow* open_window(Session& s, const Opened& w) {
    w.start(s);
    for (const Click& c : w.clicks) {
        QWidget* control = s.control(c.form, c.control);
        if (!control) {
            ADD_FAILURE() << w.what << ": no " << c.form << "." << c.control;
            return nullptr;
        }
        user_click(control);
    }
    FormWindow* window = s.host.window(w.form);
    // Offscreen no window manager hands the activation back to the main
    // window when the question closes.
    if (window && window->isVisible() && !window->isActiveWindow()) window->activateWindow();
    if (!window || !window->isVisible() || !wait_until([&] { return window->isActiveWindow(); }, 10)) {
        ADD_FAILURE() << w.what << ": the window is not shown and active";
        return nullptr;
    }
    return window;
}

// The control a focused widget belongs to (a tab control's bar, a chart's
// view): the nearest of its parents the window names.
std::string control_name(FormWindow* window, QWidget* w) {
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (window->control_widget(p->objectName().toStdString()) == p) return p->objectName().toStdString();
    return "(unnamed " + std::string(w->metaObject()->className()) + ")";
}

// Draws its items without their texts and pictures, each the size the view's
// own delegate gives it.
class BlankItems : public QStyledItemDelegate {
   public:
    BlankItems(const QAbstractItemDelegate* own, QObject* parent) : QStyledItemDelegate(parent), own_(own) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return own_->sizeHint(option, index);
    }

   protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text.clear();
        option->icon = QIcon();
        option->features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration |
                              QStyleOptionViewItem::HasCheckIndicator);
    }

   private:
    const QAbstractItemDelegate* own_;
};

// While it lives, `control` shows none of its texts and pictures, and is
// drawn otherwise as it was: the same size, frame, colours and scroll bars.
class Blanked {
   public:
    explicit Blanked(QWidget* control) {
        if (auto* l = qobject_cast<QLabel*>(control)) {
            const QString text = l->text();
            const QPixmap picture = l->pixmap();
            l->clear();
            undo_ = [l, text, picture] { picture.isNull() ? l->setText(text) : l->setPixmap(picture); };
        } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
            const QString text = b->text();
            const QIcon icon = b->icon();
            b->setText(QString());
            b->setIcon(QIcon());
            undo_ = [b, text, icon] {
                b->setText(text);
                b->setIcon(icon);
            };
        } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
            const QString text = e->text();
            const int at = e->cursorPosition();
            e->setText(QString());
            undo_ = [e, text, at] {
                e->setText(text);
                e->setCursorPosition(at);
            };
        } else if (auto* box = qobject_cast<QComboBox*>(control)) {
            const int k = box->currentIndex();
            const QString text = box->itemText(k);
            const QIcon icon = box->itemIcon(k);
            box->setItemText(k, QString());
            box->setItemIcon(k, QIcon());
            undo_ = [box, k, text, icon] {
                box->setItemText(k, text);
                box->setItemIcon(k, icon);
            };
        } else if (auto* area = qobject_cast<QPlainTextEdit*>(control)) {
            // The letters made transparent, so that the lines and the scroll
            // bar stay as they are; undone as an edit.
            QTextCursor all(area->document());
            all.select(QTextCursor::Document);
            QTextCharFormat transparent;
            transparent.setForeground(Qt::transparent);
            all.mergeCharFormat(transparent);
            undo_ = [area] { area->document()->undo(); };
        } else if (auto* bar = qobject_cast<QTabBar*>(control)) {
            std::vector<QColor> colours;
            for (int k = 0; k < bar->count(); ++k) {
                colours.push_back(bar->tabTextColor(k));
                bar->setTabTextColor(k, Qt::transparent);
            }
            undo_ = [bar, colours] {
                for (int k = 0; k < bar->count(); ++k) bar->setTabTextColor(k, colours[k]);
            };
        } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
            QAbstractItemDelegate* delegate = view->itemDelegate();
            auto* roomy = qobject_cast<ItemsWithFocusRoom*>(delegate);
            const QAbstractItemDelegate* own = roomy ? roomy->own() : delegate;
            auto* blank = new BlankItems(own, view);
            view->setItemDelegate(
                roomy ? static_cast<QAbstractItemDelegate*>(new ItemsWithFocusRoom(blank, view)) : blank);
            undo_ = [view, delegate] { view->setItemDelegate(delegate); };
        }
        // A chart draws its contents inside margins of its own.
    }
    ~Blanked() {
        if (undo_) undo_();
    }
    Blanked(const Blanked&) = delete;
    Blanked& operator=(const Blanked&) = delete;

   private:
    std::function<void()> undo_;
};

struct FocusStop {
    QWidget* focus;
    QImage picture;  // the window with the focus there
    QImage blank;    // the window with the focus on the next stop, this stop's control blanked
};

// `window`'s picture with `control` blanked.
QImage picture_blanked(QWidget* window, QWidget* control) {
    const Blanked blanked(control);
    return window->grab().toImage();
}

// The window at each stop of one round of Tab, from the focus it has, and
// without a focus after a round of one stop.
std::vector<FocusStop> tab_round(QWidget* window) {
    std::vector<FocusStop> stops;
    for (int k = 0; k < 200; ++k) {
        QWidget* focus = QApplication::focusWidget();
        if (!stops.empty()) stops.back().blank = picture_blanked(window, stops.back().focus);
        if (!focus || (!stops.empty() && focus == stops.front().focus)) break;
        stops.push_back({focus, window->grab().toImage(), {}});
        user_key(window, Qt::Key_Tab);
    }
    if (stops.size() == 1) {
        stops.front().focus->clearFocus();
        stops.front().blank = picture_blanked(window, stops.front().focus);
        stops.push_back({nullptr, window->grab().toImage(), {}});
    }
    return stops;
}

// The pixels of `r` (in the window's coordinates) in `picture`.
QRect pixels_of(const QImage& picture, const QRect& r) {
    const qreal ratio = picture.devicePixelRatio();
    return QRect(r.topLeft() * ratio, r.size() * ratio).intersected(picture.rect());
}

bool differs_inside(const QImage& a, const QImage& b, const QRect& r) {
    const QRect pixels = pixels_of(a, r);
    return a.copy(pixels) != b.copy(pixels);
}

QRgb highlight() {
    return QApplication::palette().color(QPalette::Highlight).rgb();
}

// The frame that marks the focus inside `r` of `with` (the window with the
// focus there) as on every control: two pixels wide in the highlight colour,
// with a line of the highlighted-text colour inside it. The frame is what is
// in the highlight colour there but not in `without` (the window with the
// focus on the next stop); the two outermost lines of each side of what it
// covers must lie wholly in it, and the line inside them be whole. Its outer
// edge in the window's coordinates, or nothing.
std::optional<QRect> focus_frame(const QImage& with, const QImage& without, const QRect& r) {
    const QRgb line = QApplication::palette().color(QPalette::HighlightedText).rgb();
    const qreal ratio = with.devicePixelRatio();
    const QRect pixels = pixels_of(with, r);
    auto mark = [&](int x, int y) {
        return with.pixel(x, y) == highlight() && without.pixel(x, y) != highlight();
    };
    QRect covered;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (mark(x, y)) covered |= QRect(x, y, 1, 1);
    const int wide = static_cast<int>(2 * ratio), thin = static_cast<int>(ratio);
    if (covered.width() <= 2 * (wide + thin) || covered.height() <= 2 * (wide + thin)) return std::nullopt;
    auto whole = [&](const QRect& edge, auto is) {
        for (int x = edge.left(); x <= edge.right(); ++x)
            if (!is(x, edge.top()) || !is(x, edge.bottom())) return false;
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            if (!is(edge.left(), y) || !is(edge.right(), y)) return false;
        return true;
    };
    auto in_line = [&](int x, int y) { return with.pixel(x, y) == line; };
    for (int k = 0; k < wide; ++k)
        if (!whole(covered.adjusted(k, k, -k, -k), mark)) return std::nullopt;
    for (int k = wide; k < wide + thin; ++k)
        if (!whole(covered.adjusted(k, k, -k, -k), in_line)) return std::nullopt;
    return QRect(QPointF(covered.topLeft()).toPoint() / ratio, covered.size() / ratio);
}

// What one Tab round of a window shows: its stops by name, the stops that
// look the same with the focus on them as with the focus on the next one,
// and the stops without the focus frame.
struct RoundMarks {
    std::string round, unseen, unmarked, covering;
};

// How many pixels of what `blank` leaves out of `without` (a control's texts
// and pictures, drawn without the focus) lie under the frame whose outer
// edge is `frame`.
int covered_by_frame(const QImage& without, const QImage& blank, const QRect& frame) {
    const QRect outer = pixels_of(without, frame);
    const int room = static_cast<int>(FocusRoom * without.devicePixelRatio());
    const QRegion band = QRegion(outer) - QRegion(outer.adjusted(room, room, -room, -room));
    int count = 0;
    for (const QRect& r : band)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (without.pixel(x, y) != blank.pixel(x, y)) ++count;
    return count;
}

RoundMarks marks_of_round(QWidget* window, const std::function<std::string(QWidget*)>& name_of) {
    const std::vector<FocusStop> stops = tab_round(window);
    RoundMarks marks;
    if (stops.size() < 2) marks.unmarked = " (no Tab round)";
    for (std::size_t k = 0; k < stops.size(); ++k) {
        QWidget* focus = stops[k].focus;
        if (!focus) continue;
        const std::string name = name_of(focus);
        marks.round += " " + name;
        const QRect area(focus->mapTo(window, QPoint(0, 0)), focus->size());
        const QImage& next = stops[(k + 1) % stops.size()].picture;
        if (!differs_inside(stops[k].picture, next, area)) marks.unseen += " " + name;
        const std::optional<QRect> frame = focus_frame(stops[k].picture, next, area);
        if (!frame) marks.unmarked += " " + name;
        if (frame && covered_by_frame(next, stops[k].blank, *frame) > 0) marks.covering += " " + name;
    }
    return marks;
}

// The user sees where the focus is, in every window and from the moment it
// appears: each control of the Tab round looks different with the focus on
// it than with the focus on the next one, and shows it in one way, a frame in
// the highlight colour, which covers none of its texts and pictures. The
// first stop is the focus the window opens with (or comes back with).
TEST(Keyboard, EveryControlShowsTheFocus) {
    qt_test_app();
    for (const Opened& w : every_window()) {
        auto s = std::make_unique<Session>();
        FormWindow* window = open_window(*s, w);
        if (!window) continue;
        const RoundMarks marks =
            marks_of_round(window, [window](QWidget* focus) { return control_name(window, focus); });
        EXPECT_EQ(marks.unseen, "") << w.what << ", the Tab round:" << marks.round;
        EXPECT_EQ(marks.unmarked, "") << w.what << ", the Tab round:" << marks.round;
        EXPECT_EQ(marks.covering, "") << w.what << ", the Tab round:" << marks.round;
    }
}

// The labels of the main window's title band and its quotation, reached by
// Tab with the clock showing the time: the frame goes around each where its
// letters were drawn before, and covers none of them (the notice's "F", the
// "I" of "Introduction", the clock's first digit, the quotation's first
// letter and the tops of letters were covered once).
TEST(Keyboard, TheFrameCoversNoLetterOfTheLabels) {
    qt_test_app();
    Session s;
    FormWindow* window = open_window(s, {"main window", fresh, {}, "Form1"});
    ASSERT_NE(window, nullptr);
    s.tick();
    const std::vector<FocusStop> stops = tab_round(window);
    std::set<std::string> checked;
    for (std::size_t k = 0; k < stops.size(); ++k) {
        QWidget* focus = stops[k].focus;
        if (!focus) continue;
        const std::string name = control_name(window, focus);
        if (name != "Label1" && name != "Label10" && name != "Label6" && name != "Label3") continue;
        checked.insert(name);
        const QRect area(focus->mapTo(window, QPoint(0, 0)), focus->size());
        const QImage& next = stops[(k + 1) % stops.size()].picture;
        EXPECT_TRUE(differs_inside(next, stops[k].blank, area)) << name << " shows no letters";
        const std::optional<QRect> frame = focus_frame(stops[k].picture, next, area);
        ASSERT_TRUE(frame) << name;
        EXPECT_EQ(covered_by_frame(next, stops[k].blank, *frame), 0) << name;
    }
    EXPECT_EQ(checked, (std::set<std::string>{"Label1", "Label10", "Label6", "Label3"}));
}

// A text box of the program's windows shows the whole line of the font it
// gets (its ascent and descent) clear of the band kept for the focus frame:
// where the model's height is too small for that font (Nimbus Roman and Noto
// Serif, taking Times New Roman's place, are set higher than DejaVu Serif)
// the box is a little taller, into the room below it, and stands over no
// other control.
TEST(Keyboard, TextBoxesHoldTheirFontsLineBesideTheirNeighbours) {
    qt_test_app();
    for (const Opened& w : every_window()) {
        auto s = std::make_unique<Session>();
        FormWindow* window = open_window(*s, w);
        if (!window) continue;
        const platform::FormState& f = s->host.app().forms().get(w.form);
        const auto model_of = [&f](const std::string& name) {
            const platform::Control& c = f.at(name);
            return QRect(FormWindow::px(c.left), FormWindow::px(c.top), FormWindow::px(c.width),
                         FormWindow::px(c.height));
        };
        for (const std::string& name : f.order) {
            auto* line = qobject_cast<QLineEdit*>(window->control_widget(name));
            // A box below the window's height (the question's answer before
            // the window grows) is out of sight: it takes its room once shown.
            if (!line || !line->parentWidget()->rect().contains(model_of(name))) continue;
            EXPECT_GE(line->height(), least_text_line_height(line)) << w.what << ": " << name;
            for (const std::string& other : f.order) {
                const QWidget* o = window->control_widget(other);
                if (other == name || !o || o->parentWidget() != line->parentWidget() ||
                    model_of(other).intersects(model_of(name)))
                    continue;
                EXPECT_FALSE(line->geometry().intersects(model_of(other)))
                    << w.what << ": " << name << " stands over " << other;
            }
        }
    }
}

// A part of one of Qt's boxes by its name, or a button by its caption.
std::string part_name(QWidget* w) {
    if (!w->objectName().isEmpty()) return w->objectName().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().remove('&').toStdString();
    return w->metaObject()->className();
}

// Tab in `box` until its part `name` has the focus.
void tab_to(QWidget* box, const char* name) {
    for (int k = 0; k < 50 && QApplication::focusWidget()->objectName() != name; ++k)
        user_key(box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
}

// Qt's own boxes and file dialog show the focus as the program's windows do
// (and cover none of their texts and pictures):
// every box of Open data file in a first session, the file dialog in both its
// views, each Tab round checked before the box is answered as a user would.
TEST(Keyboard, EveryStopOfTheBoxesAndTheFileDialogShowsTheFocus) {
    qt_test_app();
    TempDir dir;
    const std::string data = copy_of_example(dir);
    // Before a data file is open the dialog opens in the working folder: one
    // the user may write, so that its New Folder button is there to reach,
    // whoever runs the test and wherever.
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    struct Back {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{was};
    QtHost host;
    host.start();
    std::set<std::string> reached;
    std::string rounds, unseen, unmarked, covering;
    auto round = [&](QWidget* box) {
        const std::string title = box->windowTitle().toStdString();
        const RoundMarks marks = marks_of_round(box, [&reached](QWidget* w) {
            reached.insert(part_name(w));
            return part_name(w);
        });
        rounds += title + ":" + marks.round + "\n";
        if (!marks.unseen.empty()) unseen += title + ":" + marks.unseen + "\n";
        if (!marks.unmarked.empty()) unmarked += title + ":" + marks.unmarked + "\n";
        if (!marks.covering.empty()) covering += title + ":" + marks.covering + "\n";
    };
    auto checked = [&](DialogScript::Action answer) -> DialogScript::Action {
        return [&round, answer](QWidget* box) {
            round(box);
            answer(box);
        };
    };
    DialogScript answers({
        checked(press(QMessageBox::No)),
        checked(type_answer("1")),
        [&](QWidget* box) {
            auto* dialog = qobject_cast<QFileDialog*>(box);
            ASSERT_NE(dialog, nullptr);
            // Qt's own dialog, which the frames reach, also on a desktop
            // that has a file dialog of its own.
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            round(box);
            tab_to(box, "listModeButton");
            user_key(box, Qt::Key_Space);
            round(box);
            tab_to(box, "detailModeButton");
            user_key(box, Qt::Key_Space);
            // A popup shows its current item its own way, unframed.
            tab_to(box, "fileTypeCombo");
            user_key(box, Qt::Key_F4);
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->findChildren<QWidget*>("focus mark").size(), 0);
            user_key(popup, Qt::Key_Escape);
            // A name of letters that reach down and up, and a round with it:
            // the name box keeps them clear of the frame. The round ends on
            // the name box, its text selected, which the path is typed over.
            tab_to(box, "fileNameEdit");
            user_types(box, "Jujube_gypsy");
            round(box);
            type_path(data)(box);
        },
        checked(press(QMessageBox::No)),
    });
    user_click(host.window("Form1")->control_widget("cmdOpenDataFile"));
    EXPECT_TRUE(answers.done()) << failures_text(answers);
    EXPECT_EQ(host.app().store().DataFile, data);
    // The round reached every kind of part (the back button, say, only
    // where the dialog has been elsewhere before).
    std::string missed;
    for (const char* part : {"Yes", "No", "QLineEdit", "OK", "Cancel", "fileNameEdit", "fileTypeCombo",
                             "lookInCombo", "toParentButton", "newFolderButton", "listModeButton",
                             "detailModeButton", "sidebar", "treeView", "listView"})
        if (!reached.count(part)) missed += std::string(" ") + part;
    EXPECT_EQ(missed, "") << rounds;
    EXPECT_EQ(unseen, "") << rounds;
    EXPECT_EQ(unmarked, "") << rounds;
    EXPECT_EQ(covering, "") << rounds;
}

// How many pixels of `r` in `picture` are in the highlight colour, leaving
// out the band two pixels wide inside the edge of `frame`.
int highlighted_besides(const QImage& picture, const QRect& r, const QRect& frame) {
    const QRect pixels = pixels_of(picture, r);
    const QRegion band =
        QRegion(pixels_of(picture, frame)) - QRegion(pixels_of(picture, frame.adjusted(2, 2, -2, -2)));
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (picture.pixel(x, y) == highlight() && !band.contains(QPoint(x, y))) ++count;
    return count;
}

// A grid of Results is only read: no cell is filled as selected. Its current
// cell is framed while the grid has the focus and only then, and the grid
// itself where the current cell is scrolled out of view.
TEST(Keyboard, AGridFramesItsCurrentCellOnlyWithTheFocus) {
    qt_test_app();
    Session s;
    FormWindow* window = open_window(s, {"results", ran, {{"Form1", "Command27"}}, "ResultFm"});
    ASSERT_NE(window, nullptr);
    // The page of k(x), a grid of a row for every age, by the left arrow on
    // the tab bar (the window opens on the last page).
    for (int k = 0; k < 50 && !qobject_cast<QTabBar*>(QApplication::focusWidget()); ++k)
        user_key(window, Qt::Key_Tab);
    user_key(window, Qt::Key_Left);
    for (int k = 0; k < 50 && !qobject_cast<QTableWidget*>(QApplication::focusWidget()); ++k)
        user_key(window, Qt::Key_Tab);
    auto* grid = qobject_cast<QTableWidget*>(QApplication::focusWidget());
    ASSERT_NE(grid, nullptr) << "Tab reaches no grid";
    const QRect whole(grid->mapTo(window, QPoint(0, 0)), grid->size());
    // The window as it draws itself, which the screen shows too once its
    // repaints are done: the frame follows the current cell there, nothing
    // of an earlier frame left behind.
    auto shot = [&] {
        QApplication::processEvents();
        const QImage drawn = window->grab().toImage();
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        EXPECT_EQ(shown.convertToFormat(drawn.format()), drawn) << "the screen shows another frame";
        return drawn;
    };

    user_key(window, Qt::Key_Down);
    user_key(window, Qt::Key_Right);
    const QImage moved = shot();
    const QRect cell = grid->visualRect(grid->currentIndex());
    const QRect current(grid->viewport()->mapTo(window, cell.topLeft()), cell.size());
    user_key(window, Qt::Key_Tab);
    const QImage away = shot();
    EXPECT_EQ(focus_frame(moved, away, whole), std::optional<QRect>(current));
    EXPECT_EQ(highlighted_besides(moved, whole, current), 0) << "a cell filled as selected";
    EXPECT_EQ(highlighted_besides(away, whole, QRect()), 0) << "a mark on a grid without the focus";

    // Back to the grid, and a page down with its scroll bar, which takes no
    // focus: the current cell goes out of view.
    user_key(window, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      bar->mapTo(window, QPoint(bar->width() / 2, bar->height() - 2 * bar->width())));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    ASSERT_FALSE(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));
    const QImage scrolled = shot();
    user_key(window, Qt::Key_Tab);
    EXPECT_EQ(focus_frame(scrolled, shot(), whole), std::optional<QRect>(whole));
}

// A page of Results the user brings in front takes the focus at once, before
// the window's next refresh (the timer's tick): a click on its grid gives the
// grid the focus and frames the cell it lands on, and Tab from the tab bar
// reaches the grid, whether the page came by a click on its tab or by the
// arrow key on the tab bar; a focus on the grid of the page going behind goes
// on to the grid of the page coming in front. A try a tick came in the middle
// of shows nothing and is made again.
TEST(Keyboard, APageBroughtInFrontTakesTheFocusAtOnce) {
    qt_test_app();
    enum class Page { ClickOnTab, LeftArrow, CtrlShiftTab };
    enum class Grid { Click, Tab, FocusAlong };
    const struct {
        const char* what;
        bool from_grid;  // the focus on the grid in front, else on the tab bar
        Page page;
        Grid grid;
    } cases[] = {
        {"from the tab bar, a click on the tab, a click on the grid", false, Page::ClickOnTab, Grid::Click},
        {"from the tab bar, a click on the tab, Tab", false, Page::ClickOnTab, Grid::Tab},
        {"from the tab bar, the left arrow, a click on the grid", false, Page::LeftArrow, Grid::Click},
        {"from the tab bar, the left arrow, Tab", false, Page::LeftArrow, Grid::Tab},
        {"from the grid, a click on the tab", true, Page::ClickOnTab, Grid::FocusAlong},
        {"from the grid, Ctrl+Shift+Tab", true, Page::CtrlShiftTab, Grid::FocusAlong},
    };
    for (const auto& c : cases) {
        bool tried = false;  // a try without a tick in its middle
        for (int attempt = 0; attempt < 5 && !tried; ++attempt) {
            auto s = std::make_unique<Session>();
            FormWindow* window = open_window(*s, {"results", ran, {{"Form1", "Command27"}}, "ResultFm"});
            ASSERT_NE(window, nullptr) << c.what;
            auto* bar = window->findChild<QTabBar*>();
            // The window opens on its last page, the focus on its tab bar.
            ASSERT_EQ(QApplication::focusWidget(), bar) << c.what;
            if (c.from_grid) {
                user_key(window, Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(),
                          window->control_widget(result_grid(bar->currentIndex())))
                    << c.what;
            }
            const int page = bar->currentIndex() - 1;
            auto* grid = qobject_cast<QTableWidget*>(window->control_widget(result_grid(page)));
            ASSERT_NE(grid, nullptr) << c.what;
            const int& ticks = s->host.app().store().TickCount;
            s->tick();
            const int before = ticks;

            if (c.page == Page::ClickOnTab) {
                const QPoint tab = bar->mapTo(window, bar->tabRect(page).center());
                user_press_release(window, tab, tab);
            } else if (c.page == Page::LeftArrow) {
                user_key(window, Qt::Key_Left);
            } else {
                user_key(window, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
            }
            ASSERT_EQ(bar->currentIndex(), page) << c.what;
            if (c.grid == Grid::Click) {
                const QPoint cell =
                    grid->viewport()->mapTo(window, grid->visualRect(grid->model()->index(3, 1)).center());
                user_press_release(window, cell, cell);
            } else if (c.grid == Grid::Tab) {
                user_key(window, Qt::Key_Tab);
            }
            if (ticks != before) continue;
            tried = true;

            if (QApplication::focusWidget() != grid) {
                ADD_FAILURE() << c.what << ": the focus is on "
                              << control_name(window, QApplication::focusWidget()) << " ("
                              << QApplication::focusWidget()->metaObject()->className() << ")";
                break;
            }
            if (c.grid == Grid::Click) {
                EXPECT_EQ(grid->currentIndex().row(), 3) << c.what;
            }
            const QRect cell = grid->visualRect(grid->currentIndex());
            const QRect current(grid->viewport()->mapTo(window, cell.topLeft()), cell.size());
            const QImage with = window->grab().toImage();
            user_key(window, Qt::Key_Tab);
            EXPECT_EQ(focus_frame(with, window->grab().toImage(),
                                  QRect(grid->mapTo(window, QPoint(0, 0)), grid->size())),
                      std::optional<QRect>(current))
                << c.what;
        }
        EXPECT_TRUE(tried) << c.what << ": a tick came in the middle of every try";
    }
}

// Tab into a box that only shows a text (the data file's path, longer than
// the box) leaves the text unselected and shown from its start, as Shift+Tab
// back into it does.
TEST(Keyboard, TabIntoABoxThatOnlyShowsATextShowsItFromItsStart) {
    qt_test_app();
    TempDir dir;
    const std::string data = dir.file("cabbage_aphid_on_kale_at_25_degrees_reared_in_the_growth_chamber.txt");
    std::filesystem::copy_file(copy_of_example(dir), data);
    QtHost host;
    host.start();
    ASSERT_TRUE(open_data_file(host, data));
    FormWindow* main = host.window("Form1");
    auto* box = qobject_cast<QLineEdit*>(main->control_widget("txtDatafile"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isReadOnly());
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    main->activateWindow();  // offscreen, no window manager hands it back from the box
    ASSERT_TRUE(wait_until([&] { return main->isActiveWindow(); }, 10));
    for (int k = 0; k < 100 && QApplication::focusWidget() != box; ++k) user_key(main, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 0);
    user_key(main, Qt::Key_Tab);
    user_key(main, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->cursorPosition(), 0);
}

// Return presses the focused button, and the window's default button from
// anywhere else. Each window's buttons note their presses; Tab goes to a
// button other than the default one and Return presses it.
TEST(Keyboard, ReturnPressesTheFocusedButton) {
    qt_test_app();
    for (const Opened& w : every_window()) {
        auto s = std::make_unique<Session>();
        FormWindow* window = open_window(*s, w);
        if (!window) continue;
        const platform::FormState& f = s->host.app().forms().get(w.form);
        std::string pressed = "(none)";
        int others = 0;  // the buttons besides the default one that Tab reaches
        for (const std::string& name : f.order) {
            if (f.at(name).kind != platform::ControlKind::Button) continue;
            s->host.app().bind(w.form, name, EventKind::Click,
                               [&pressed, name](AppContext&) { pressed = name; });
            QWidget* b = window->control_widget(name);
            if (b && name != f.default_button && b->isVisible() && b->isEnabled() &&
                (b->focusPolicy() & Qt::TabFocus))
                ++others;
        }
        if (others == 0) continue;

        auto focused_button = [&]() -> std::string {
            auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
            return b ? b->objectName().toStdString() : "";
        };
        for (int k = 0; k < 200 && (focused_button().empty() || focused_button() == f.default_button); ++k)
            user_key(window, Qt::Key_Tab);
        const std::string button = focused_button();
        if (button.empty() || button == f.default_button) {
            ADD_FAILURE() << w.what << ": Tab reaches no other button";
            continue;
        }
        user_key(window, Qt::Key_Return);
        EXPECT_EQ(pressed, button) << w.what;

        // Away from the buttons, Return presses the default one (one the
        // user may press).
        QWidget* default_button = window->control_widget(f.default_button);
        if (!default_button || !default_button->isVisible() || !default_button->isEnabled()) continue;
        for (int k = 0; k < 200 && !focused_button().empty(); ++k) user_key(window, Qt::Key_Tab);
        if (focused_button().empty()) {
            pressed = "(none)";
            user_key(window, Qt::Key_Return);
            EXPECT_EQ(pressed, f.default_button)
                << w.what << " with the focus on " << control_name(window, QApplication::focusWidget());
        }
    }
}

// Tab until `control` of `window` has the focus, then Space.
void press(FormWindow* window, const char* control) {
    QWidget* target = window->control_widget(control);
    ASSERT_NE(target, nullptr) << control;
    for (int k = 0; k < 100 && window->focusWidget() != target; ++k) user_key(window, Qt::Key_Tab);
    ASSERT_EQ(window->focusWidget(), target) << control << " is never reached by Tab";
    user_key(window, Qt::Key_Space);
}

// A key on the button of the box, by its underlined letter.
DialogScript::Action alt(Qt::Key letter) {
    return [letter](QWidget* box) { user_key(box, letter, Qt::AltModifier); };
}

// A whole first session without the mouse: Open data file, Basic Run and its
// question, every chart of both chart windows, every secondary window the
// main window's buttons and labels open and back, Bootstrap and its results,
// Quit.
TEST(Keyboard, AWholeFirstSessionNeedsNoMouse) {
    qt_test_app();
    TempDir dir;
    const std::string data = copy_of_example(dir);
    QtHost host;
    host.start();
    lifetabl& s = host.app().store();
    FormWindow* main = host.window("Form1");
    auto shown = [&](const char* form) {
        FormWindow* w = host.window(form);
        return w && w->isVisible();
    };
    auto chart = [&](const char* form) {
        const std::string& title = host.app().forms().get(form).charts["MSChart1"].title;
        return title.substr(0, title.find('\n'));
    };

    DialogScript open_answers({alt(Qt::Key_N), type_answer("1"), type_path(data), alt(Qt::Key_N)});
    press(main, "cmdOpenDataFile");
    EXPECT_TRUE(open_answers.done()) << failures_text(open_answers);
    ASSERT_EQ(s.DataFile, data);

    user_key(main, Qt::Key_Space);  // on Basic Run, where Open data file put the focus
    ASSERT_EQ(s.BasicRunDone, "yes");
    FormWindow* question = host.window("frmTest4");
    ASSERT_TRUE(shown("frmTest4"));
    user_types(question, "2166");
    user_key(question, Qt::Key_Return);
    EXPECT_EQ(host.app().forms().get("frmTest4").at("Label4").caption, "Excellent!");
    press(question, "cmdContinue");
    EXPECT_FALSE(shown("frmTest4"));

    std::set<std::string> small_charts;
    for (const char* button :
         {"Command16", "Command13", "Command14", "Command15", "Command3", "Command5", "Command7"}) {
        press(main, button);
        small_charts.insert(chart("Form1"));
    }
    for (int k = 0; k < 9; ++k) {  // the chart itself turns to the next view
        press(main, "MSChart1");
        small_charts.insert(chart("Form1"));
    }
    EXPECT_EQ(small_charts.size(), 8u);  // the seven curves and the stage bars
    EXPECT_EQ(small_charts.count("Stage net predation rate"), 1u);

    press(main, "Command4");
    FormWindow* large = host.window("grafform");
    ASSERT_TRUE(shown("grafform"));
    std::set<std::string> large_charts;
    for (const char* button :
         {"Command16", "Command13", "Command14", "Command15", "Command5", "Command3", "Command7"}) {
        press(large, button);
        large_charts.insert(chart("grafform"));
    }
    EXPECT_EQ(large_charts.size(), 7u);
    user_key(large, Qt::Key_Escape);
    EXPECT_TRUE(shown("Form1"));

    const struct {
        const char* button;
        const char* form;
        Qt::Key key;
    } windows[] = {
        {"Command27", "ResultFm", Qt::Key_Return}, {"Command23", "stagmean", Qt::Key_Escape},
        {"Command28", "doneform", Qt::Key_Return}, {"Command25", "Referenc", Qt::Key_Return},
        {"Command24", "dataform", Qt::Key_Escape}, {"Command9", "Howto", Qt::Key_Return},
        {"Command26", "Quiz", Qt::Key_Return},
    };
    for (const auto& w : windows) {
        press(main, w.button);
        EXPECT_TRUE(shown(w.form)) << w.form;
        user_key(host.window(w.form), w.key);
        EXPECT_FALSE(shown(w.form)) << w.form;
        ASSERT_TRUE(shown("Form1")) << w.form;
    }
    press(main, "Command28");
    press(host.window("doneform"), "Command2");
    ASSERT_TRUE(shown("Druckaus"));
    user_key(host.window("Druckaus"), Qt::Key_Return);
    ASSERT_TRUE(shown("Form1"));

    // The labels and pictures that answer a click take Tab and Space as the
    // buttons do: the title brings back the opening picture (its first
    // press) and opens the introduction; the notice and the clock open theirs.
    press(main, "Label12");
    ASSERT_TRUE(host.app().forms().get("Form1").at("Image2").visible);
    press(main, "Label12");
    const struct {
        const char* control;
        const char* form;
    } introductions[] = {
        {"Label12", "Intro0"}, {"Label1", "Intro1"}, {"Label10", "Introfrm"}, {"Label6", "Introfrm"}};
    for (const auto& w : introductions) {
        if (std::string(w.control) != "Label12") press(main, w.control);
        EXPECT_TRUE(shown(w.form)) << w.control;
        user_key(host.window(w.form), Qt::Key_Escape);
        ASSERT_TRUE(shown("Form1")) << w.form;
    }
    press(main, "Image2");
    EXPECT_FALSE(host.app().forms().get("Form1").at("Image2").visible);

    DialogScript boot_answers({
        alt(Qt::Key_N),                                       // Detailed results?
        type_answer("2"),                                     // Same bootstrap samples =?  (2 = No)
        type_answer("200"),                                   // B
        type_answer("20"),                                    // n
        [](QWidget* box) { user_key(box, Qt::Key_Return); },  // Good job!
    });
    press(main, "cmdBootstrap");
    EXPECT_TRUE(boot_answers.done()) << failures_text(boot_answers);
    ASSERT_EQ(s.ResamplingDone, "yes");
    press(main, "Command2");
    ASSERT_TRUE(shown("JackBootform"));
    user_key(host.window("JackBootform"), Qt::Key_Return);
    ASSERT_TRUE(shown("Form1"));

    press(main, "Command1");
    ASSERT_TRUE(shown("copyrigh"));
    user_key(host.window("copyrigh"), Qt::Key_Return);
    ASSERT_TRUE(shown("Vater"));
    user_key(host.window("Vater"), Qt::Key_Return);
    EXPECT_TRUE(host.app().ended());
}

}  // namespace
