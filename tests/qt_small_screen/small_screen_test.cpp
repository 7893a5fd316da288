// The windows on a screen of 1024 x 768 pixels (a projector, a small laptop,
// a virtual machine), narrower than the main window and the results window:
// each opens within the screen, and what does not fit is reached with the
// scroll bar, the wheel and the keyboard: the focus a key or a handler moves
// is brought into view, and a click lands where it is pressed. Mouse presses
// and releases come apart, as a user's do, the event loop running between.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "qt/qt_host.h"
#include "qt/qt_test_app.h"
#include "windows/navigation.h"

namespace {

QScrollBar* sideways(FormWindow* window) {
    return window->findChild<QScrollArea*>()->horizontalScrollBar();
}

// What the window shows of its form, in the window's coordinates.
QRect shown_part(FormWindow* window) {
    const QWidget* shown = window->surface()->parentWidget();  // the scroll area's viewport
    return {shown->mapTo(window, QPoint(0, 0)), shown->size()};
}

// The part of `w` the window shows, in the window's coordinates.
QRect visible_part(FormWindow* window, const QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersected(shown_part(window));
}

// Whether the user sees the whole of `w`: it lies within the part of the form
// its window shows.
bool in_view(FormWindow* window, const QWidget* w) {
    return shown_part(window).contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
}

TEST(SmallScreen, LargerWindowsOpenWithinTheScreenAndScroll) {
    qt_test_app();
    QtHost host;
    host.start();
    App& app = host.app();
    FormWindow* main = host.window("Form1");
    const QRect area = main->screen()->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1024, 768));

    app.store().NumIndividuals = 10;
    show_form(app.context(), "ResultFm");
    host.sync_all();
    for (FormWindow* w : {main, host.window("ResultFm")}) {
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_TRUE(area.contains(w->frameGeometry())) << w->objectName().toStdString();
        EXPECT_GT(w->surface()->width(), area.width()) << w->objectName().toStdString();
    }
    discard_form(app.context(), "ResultFm");
    host.sync_all();

    // The keyboard: every stop of a Tab round is scrolled into view, the
    // chart buttons at the right edge among them.
    main->activateWindow();
    ASSERT_TRUE(wait_until([&] { return main->isActiveWindow(); }, 10));
    std::string round, hidden;
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    for (int k = 0; k < 100; ++k) {
        QWidget* focus = QApplication::focusWidget();
        if (k > 0 && focus == first) break;
        round += " " + focus->objectName().toStdString();
        if (!in_view(main, focus)) hidden += " " + focus->objectName().toStdString();
        user_key(main, Qt::Key_Tab);
    }
    EXPECT_NE(round.find(" Command7"), std::string::npos) << round;
    EXPECT_EQ(hidden, "") << "the Tab round:" << round;

    // A handler's focus too: "c(x)" hands it on to "l(x)c(x)" at the right
    // edge.
    QScrollBar* bar = main->findChild<QScrollArea*>()->horizontalScrollBar();
    QWidget* right_button = main->control_widget("Command7");
    bar->setValue(0);
    ASSERT_FALSE(in_view(main, right_button));
    user_click(main->control_widget("Command5"));
    EXPECT_EQ(QApplication::focusWidget(), right_button);
    EXPECT_TRUE(in_view(main, right_button));

    // The mouse: from the left edge, the scroll bar takes the view to the
    // right edge, where "l(x)c(x)" takes a click.
    bar->setValue(0);
    ASSERT_FALSE(in_view(main, right_button));
    for (int k = 0; k < 20 && bar->value() < bar->maximum(); ++k)
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          bar->mapTo(main, QPoint(bar->width() - bar->height() - 4, bar->height() / 2)));
    EXPECT_TRUE(in_view(main, right_button));
    bool pressed = false;
    app.bind("Form1", "Command7", EventKind::Click, [&pressed](AppContext&) { pressed = true; });
    user_click(right_button);
    EXPECT_TRUE(pressed);
}

// A program on a copy of the example after a Basic Run, the question on the
// results closed, the main window active.
struct AfterBasicRun {
    AfterBasicRun() : data(copy_of_example(dir)) {
        host.start();
        ran = open_and_run_basic(host, data);
        if (!ran) return;
        host.window("frmTest4")->windowHandle()->close();
        main = host.window("Form1");
        main->activateWindow();
        ran = wait_until([&] { return main->isActiveWindow(); }, 10);
    }
    // Results, opened by its button, with the page of the first table in front
    // (picked by a click on its tab); nullptr when it does not open.
    FormWindow* results_on_first_page() {
        user_click(main->control_widget("Command27"));
        FormWindow* results = host.window("ResultFm");
        if (!results || !wait_until([&] { return results->isActiveWindow(); }, 10)) return nullptr;
        QTabBar* tabs = results->findChild<QTabBar*>();
        QTest::mouseClick(results->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          tabs->mapTo(results, tabs->tabRect(0).center()));
        return tabs->currentIndex() == 0 ? results : nullptr;
    }
    std::string small_chart() {
        const std::string& title = host.app().forms().get("Form1").charts["MSChart1"].title;
        return title.substr(0, title.find('\n'));
    }

    TempDir dir;
    std::string data;
    QtHost host;
    bool ran = false;
    FormWindow* main = nullptr;
};

// What the focus on `w` marks, in the window's coordinates: the control, of
// a grid its current cell.
QRect focus_area(FormWindow* window, QWidget* w) {
    if (auto* grid = qobject_cast<QTableWidget*>(w)) {
        const QRect cell = grid->visualRect(grid->currentIndex());
        return {grid->viewport()->mapTo(window, cell.topLeft()), cell.size()};
    }
    return {w->mapTo(window, QPoint(0, 0)), w->size()};
}

// The controls of one round of Tab, from the focus the window has, whose focus
// lies wholly or partly outside what the window shows; the round in `round`.
std::string hidden_stops(FormWindow* window, std::string& round) {
    std::string hidden;
    QWidget* first = QApplication::focusWidget();
    for (int k = 0; first && k < 100; ++k) {
        QWidget* focus = QApplication::focusWidget();
        if (k > 0 && focus == first) break;
        round += " " + focus->objectName().toStdString();
        if (!shown_part(window).contains(focus_area(window, focus)))
            hidden += " " + focus->objectName().toStdString();
        user_key(window, Qt::Key_Tab);
    }
    return hidden;
}

// A handler's focus is brought into view also where it comes with a mouse
// button down: given by a double click's handler (the title's, here bound to
// give it to "l(x)c(x)" at the right edge; its click does nothing).
TEST(SmallScreen, AHandlersFocusComesIntoViewFromADoubleClick) {
    qt_test_app();
    AfterBasicRun s;
    ASSERT_TRUE(s.ran);
    App& app = s.host.app();
    app.bind("Form1", "Label12", EventKind::Click, [](AppContext&) {});
    app.bind("Form1", "Label12", EventKind::DoubleClick,
             [](AppContext& c) { c.form("Form1").give_focus("Command7"); });
    sideways(s.main)->setValue(0);
    QWidget* button = s.main->control_widget("Command7");
    ASSERT_FALSE(shown_part(s.main).contains(focus_area(s.main, button)));
    const QPoint title = visible_part(s.main, s.main->control_widget("Label12")).center();
    QTest::mouseDClick(s.main->windowHandle(), Qt::LeftButton, Qt::NoModifier, title);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(shown_part(s.main).contains(focus_area(s.main, button)));
}

// A click lands where the user pressed: the press gives the focus to what it
// lands on, which the user sees already, and the window keeps still until the
// release. On "l(x)c(x)", a sliver of which shows at the right edge, a first
// click draws its chart, and the window stays where it was.
TEST(SmallScreen, AClickOnAButtonAtTheEdgeActs) {
    qt_test_app();
    AfterBasicRun s;
    ASSERT_TRUE(s.ran);
    sideways(s.main)->setValue(0);
    QWidget* button = s.main->control_widget("Command7");
    const QRect part = visible_part(s.main, button);
    ASSERT_FALSE(part.isEmpty());
    ASSERT_LT(part.width(), button->width());
    ASSERT_NE(QApplication::focusWidget(), button);
    ASSERT_NE(s.small_chart(), "Age-specific net consumption");

    user_press_release(s.main, part.center(), part.center());
    EXPECT_EQ(s.small_chart(), "Age-specific net consumption");
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(sideways(s.main)->value(), 0);  // its handler gives the focus nowhere
}

// Results scrolled to its right edge: a press on the table, or a drag of the
// table's own scroll bar, gives the table the focus and leaves the window
// where it was, the scroll bar under the mouse.
TEST(SmallScreen, AGripOnTheTableKeepsTheWindowStill) {
    qt_test_app();
    const struct {
        const char* what;
        bool on_its_scroll_bar;
    } cases[] = {{"a click on a cell the window's edge cuts", false}, {"a drag of its scroll bar", true}};
    for (const auto& c : cases) {
        AfterBasicRun s;
        ASSERT_TRUE(s.ran) << c.what;
        FormWindow* results = s.results_on_first_page();
        ASSERT_NE(results, nullptr) << c.what;
        auto* grid = qobject_cast<QTableWidget*>(results->control_widget("MSFlexGrid1(0)"));
        ASSERT_NE(grid, nullptr);
        ASSERT_FALSE(grid->hasFocus()) << c.what;
        QScrollBar* bar = sideways(results);
        bar->setValue(bar->maximum());
        ASSERT_GT(bar->value(), 0);

        QPoint at, to;
        QScrollBar* own = grid->verticalScrollBar();
        if (c.on_its_scroll_bar) {
            // On the slider, at the top of the bar below its arrow, and down.
            ASSERT_TRUE(own->isVisible() && own->value() == 0 && own->maximum() > 0);
            at = own->mapTo(results, QPoint(own->width() / 2, own->width() + 6));
            to = at + QPoint(0, own->height() / 4);
        } else {
            // The cell of the third row at the window's left edge, in the part
            // of it that shows.
            const QPoint edge = grid->viewport()->mapFrom(results, shown_part(results).topLeft());
            const int column = grid->columnAt(edge.x());
            ASSERT_GE(column, 0) << c.what;
            const QRect cell = grid->visualRect(grid->model()->index(2, column));
            ASSERT_LT(cell.left(), edge.x()) << c.what;
            at = to =
                grid->viewport()->mapTo(results, QPoint((edge.x() + cell.right()) / 2, cell.center().y()));
        }
        ASSERT_TRUE(shown_part(results).contains(at)) << c.what;
        user_press_release(results, at, to);
        EXPECT_TRUE(grid->hasFocus()) << c.what;
        EXPECT_EQ(bar->value(), bar->maximum()) << c.what;
        if (c.on_its_scroll_bar) {
            EXPECT_GT(own->value(), 0) << c.what;
        }
    }
}

// The focus a key moves is scrolled into view whole: every stop of a Tab round
// of the main window after a Basic Run and after a bootstrap (the charts at
// the right among them) and of Results, of its table the current cell, which
// the window follows when the arrow keys move it, also in a table wider than
// the window.
TEST(SmallScreen, TheKeyboardBringsTheWholeFocusIntoView) {
    qt_test_app();
    AfterBasicRun s;
    ASSERT_TRUE(s.ran);
    std::string round;
    sideways(s.main)->setValue(0);
    EXPECT_EQ(hidden_stops(s.main, round), "") << "after a Basic Run, the Tab round:" << round;
    EXPECT_NE(round.find(" MSChart1"), std::string::npos) << round;

    FormWindow* results = s.results_on_first_page();
    ASSERT_NE(results, nullptr);
    auto* grid = qobject_cast<QTableWidget*>(results->control_widget("MSFlexGrid1(0)"));
    ASSERT_NE(grid, nullptr);
    round.clear();
    EXPECT_EQ(hidden_stops(results, round), "") << "Results, the Tab round:" << round;
    EXPECT_NE(round.find(" MSFlexGrid1(0)"), std::string::npos) << round;

    for (int k = 0; k < 10 && !grid->hasFocus(); ++k) user_key(results, Qt::Key_Tab);
    ASSERT_TRUE(grid->hasFocus());
    QScrollBar* bar = sideways(results);
    bar->setValue(bar->maximum());
    ASSERT_FALSE(shown_part(results).contains(focus_area(results, grid)));
    const int row = grid->currentRow();
    user_key(results, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), row + 1);
    EXPECT_TRUE(shown_part(results).contains(focus_area(results, grid)));

    // A table wider than the window: End takes the current cell to the last
    // column, at the right, and the window follows it there.
    platform::GridModel& wide = s.host.app().forms().get("ResultFm").grids["MSFlexGrid1(0)"];
    wide.resize(wide.rows, 60);
    for (int col = 0; col < 60; ++col) wide.at(2, col) = "column " + std::to_string(col);
    s.host.sync_all();
    ASSERT_GT(grid->horizontalHeader()->length(), shown_part(results).width());
    bar->setValue(0);
    user_key(results, Qt::Key_End);
    EXPECT_EQ(grid->currentColumn(), 59);
    EXPECT_TRUE(shown_part(results).contains(focus_area(results, grid)));
    user_key(results, Qt::Key_Escape);
    ASSERT_TRUE(wait_until([&] { return s.main->isActiveWindow(); }, 10));

    DialogScript answers({
        press(QMessageBox::No),                               // Detailed results?
        type_answer("2"),                                     // the same bootstrap samples? (2 = no)
        type_answer("200"),                                   // B
        type_answer("20"),                                    // n
        [](QWidget* box) { user_key(box, Qt::Key_Return); },  // done
    });
    user_click(s.main->control_widget("cmdBootstrap"));
    ASSERT_TRUE(answers.done()) << failures_text(answers);
    ASSERT_EQ(s.host.app().store().ResamplingDone, "yes");
    s.main->activateWindow();
    ASSERT_TRUE(wait_until([&] { return s.main->isActiveWindow(); }, 10));
    round.clear();
    sideways(s.main)->setValue(0);
    EXPECT_EQ(hidden_stops(s.main, round), "") << "after a bootstrap, the Tab round:" << round;
    EXPECT_NE(round.find(" MSChart2"), std::string::npos) << round;
}

// A key the focused control does not use (an arrow at a table's last or
// first column, on a text that takes the focus) moves nothing: the window
// stays where it is, with the focus in view in the middle of where it could
// scroll, and so does the table's current cell.
TEST(SmallScreen, AKeyTheFocusDoesNotUseLeavesTheWindowStill) {
    qt_test_app();
    AfterBasicRun s;
    ASSERT_TRUE(s.ran);
    // The main window first: Results takes its place.
    const struct {
        const char* what;
        const char* form;
        const char* control;
        Qt::Key first;  // the key (with Ctrl) that takes the focus to the edge
        Qt::Key key;
    } cases[] = {
        {"Right on the quotation", "Form1", "Label3", Qt::Key_unknown, Qt::Key_Right},
        {"Left on the quotation", "Form1", "Label3", Qt::Key_unknown, Qt::Key_Left},
        {"Right at the table's last column", "ResultFm", "MSFlexGrid1(0)", Qt::Key_End, Qt::Key_Right},
        {"Left at the table's first column", "ResultFm", "MSFlexGrid1(0)", Qt::Key_Home, Qt::Key_Left},
    };
    for (const auto& c : cases) {
        FormWindow* window = std::string(c.form) == "Form1" ? s.main : s.host.window("ResultFm");
        if (!window || !window->isVisible()) window = s.results_on_first_page();
        ASSERT_NE(window, nullptr) << c.what;
        QWidget* focus = window->control_widget(c.control);
        auto* grid = qobject_cast<QTableWidget*>(focus);
        for (int k = 0; k < 50 && QApplication::focusWidget() != focus; ++k) user_key(window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), focus) << c.what;
        if (c.first != Qt::Key_unknown) user_key(window, c.first, Qt::ControlModifier);
        // The window scrolled half way between where the focus stands at its
        // right edge and where it stands at its left edge.
        QScrollBar* bar = sideways(window);
        const QRect area = focus_area(window, focus).translated(bar->value(), 0);
        const int view = shown_part(window).width();
        const int least = std::max(0, area.right() + 1 - view), most = std::min(bar->maximum(), area.left());
        ASSERT_LT(least, most) << c.what << ": the window cannot move with the focus in view";
        bar->setValue((least + most) / 2);
        const int at = bar->value();
        const QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
        for (int k = 0; k < 10; ++k) user_key(window, c.key);
        EXPECT_EQ(bar->value(), at) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), focus) << c.what;
        if (grid) {
            EXPECT_EQ(grid->currentIndex(), cell) << c.what;
        }
    }
}

// A window that scrolls sideways only turns with the vertical wheel, over
// whatever control the mouse is: away from the user to the right, towards
// the user back.
TEST(SmallScreen, TheVerticalWheelTurnsAWindowThatScrollsSideways) {
    qt_test_app();
    AfterBasicRun s;
    ASSERT_TRUE(s.ran);
    const struct {
        const char* form;
        const char* control;
    } cases[] = {
        {"Form1", "Command4"},           // a button
        {"Form1", "MSChart1"},           // the chart
        {"Form1", "Label3"},             // a text
        {"ResultFm", "MSFlexGrid1(9)"},  // a table
        {"ResultFm", "Command1"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.form) + " over " + c.control;
        if (std::string(c.form) == "ResultFm" && !s.host.window("ResultFm")->isVisible())
            user_click(s.main->control_widget("Command27"));
        FormWindow* window = s.host.window(c.form);
        ASSERT_TRUE(window && window->isVisible()) << what;
        QScrollBar* bar = sideways(window);
        ASSERT_GT(bar->maximum(), 0) << what;
        ASSERT_EQ(window->findChild<QScrollArea*>()->verticalScrollBar()->maximum(), 0) << what;
        bar->setValue(0);
        const QPoint at = visible_part(window, window->control_widget(c.control)).center();
        user_wheel(window, at, QPoint(0, -120));
        EXPECT_GT(bar->value(), 0) << what;
        user_wheel(window, at, QPoint(0, 120));
        EXPECT_EQ(bar->value(), 0) << what;
    }
}

}  // namespace
