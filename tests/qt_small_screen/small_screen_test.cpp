// The windows on a screen of 1024 x 768 pixels (a projector, a small laptop,
// a virtual machine), narrower than the main window and the results window:
// each opens within the screen, and what does not fit is reached with the
// scroll bar and by the keyboard, the focus always brought into view.
#include <gtest/gtest.h>

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <string>

#include "qt/qt_host.h"
#include "qt/qt_test_app.h"
#include "windows/navigation.h"

namespace {

// Whether the user sees the whole of `w`: it lies within the part of the form
// its window shows.
bool in_view(FormWindow* window, const QWidget* w) {
    const QWidget* shown = window->surface()->parentWidget();  // the scroll area's viewport
    const QRect visible(shown->mapTo(window, QPoint(0, 0)), shown->size());
    return visible.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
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

}  // namespace
