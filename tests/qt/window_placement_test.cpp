// Where the windows open on a 1280 x 800 screen, offscreen: in the centre of
// the screen, the quiz over the main window's chart frame; shown again, a
// window stands where the user left it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>

#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "windows/after_run_quiz.h"
#include "windows/navigation.h"

namespace {

QPoint centred(const QRect& area, const QSize& size) {
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

QRect screen_area(QWidget* w) {
    return w->screen()->availableGeometry();
}

bool has_min_max_buttons(QWidget* w) {
    return w->windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

// The buttons the title bar asks for: the main window a minimize button and
// no maximize button, since its size is fixed.
bool has_minimize_button_alone(QWidget* w) {
    return w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint) &&
           !w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) &&
           w->windowFlags().testFlag(Qt::WindowCloseButtonHint);
}

TEST(WindowPlacement, EveryWindowOpensInTheCentreOfTheScreen) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    const QRect area = screen_area(main);
    ASSERT_EQ(area.size(), QSize(1280, 800));
    EXPECT_EQ(main->pos(), centred(area, main->size()));
    EXPECT_TRUE(area.contains(main->frameGeometry()));
    EXPECT_EQ(main->size(), main->surface()->size());  // the whole form, nothing to scroll
    EXPECT_TRUE(has_minimize_button_alone(main));

    App& app = host.app();
    app.store().NumIndividuals = 10;
    app.store().OriginalC0 = 2;
    int secondary = 0;
    for (auto& [name, f] : app.forms().all()) {
        if (name == "Form1" || name == "frmTest4") continue;
        ++secondary;
        show_form(app.context(), name);
        host.sync_all();
        FormWindow* w = host.window(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_EQ(w->pos(), centred(area, w->frameGeometry().size())) << name;
        EXPECT_TRUE(area.contains(w->frameGeometry())) << name;
        EXPECT_EQ(w->size(), w->surface()->size()) << name;
        EXPECT_FALSE(has_min_max_buttons(w)) << name;
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << name;
        discard_form(app.context(), name);
        host.sync_all();
    }
    EXPECT_EQ(secondary, 15);
}

// The quiz opens over the main window's chart frame, moved left to stay on
// the screen: the result boxes its question is about and the main window's
// buttons stay in view.
TEST(WindowPlacement, TheQuizOpensOverTheChartFrame) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    const platform::Control& frame = host.app().forms().get("Form1").at("Frame3");
    show_after_run_quiz(host.app().context());
    host.sync_all();
    FormWindow* quiz = host.window("frmTest4");
    ASSERT_TRUE(quiz->isVisible());
    const QRect area = screen_area(main);
    const QPoint over_frame = main->geometry().topLeft() + QPoint(frame.left / 15, frame.top / 15);
    EXPECT_EQ(quiz->pos(), QPoint(std::min(over_frame.x(), area.right() + 1 - quiz->frameGeometry().width()),
                                  over_frame.y()));
    EXPECT_TRUE(area.contains(quiz->frameGeometry()));
    EXPECT_FALSE(has_min_max_buttons(quiz));

    const char* const uncovered[] = {"txtC0",           "txtMeanEffectivePredation",
                                     "txtCohortSize",   "txtEffectivePredator",
                                     "txtFemaleAdults", "txtMaleAdults",
                                     "Command4",        "Command27",
                                     "Command23",       "Command28",
                                     "Command26",       "Command25",
                                     "Command1",        "cmdBasicRun"};
    for (const char* name : uncovered) {
        QWidget* w = main->control_widget(name);
        const QRect on_screen(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_FALSE(quiz->frameGeometry().intersects(on_screen)) << name;
    }
}

// Shown again, the main window stands where the user put it, whichever way
// it comes back; a secondary window hidden by its back button too, while one
// discarded by its close box opens anew in the centre.
TEST(WindowPlacement, WindowsShownAgainStayWhereTheUserPutThem) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    auto click = [&](FormWindow* w, const char* button) { user_click(w->control_widget(button)); };
    main->move(100, 100);

    click(main, "Command25");  // References
    ASSERT_FALSE(main->isVisible());
    host.window("Referenc")->close();  // its close box
    ASSERT_TRUE(main->isVisible());
    EXPECT_EQ(main->pos(), QPoint(100, 100));

    click(main, "Command24");  // Data format
    click(host.window("dataform"), "Command1");
    ASSERT_TRUE(main->isVisible());
    EXPECT_EQ(main->pos(), QPoint(100, 100));

    click(main, "Command1");  // Quit, then the notice's close box
    host.window("copyrigh")->close();
    ASSERT_TRUE(main->isVisible());
    EXPECT_EQ(main->pos(), QPoint(100, 100));

    click(main, "Command9");  // Note
    FormWindow* note = host.window("Howto");
    note->move(40, 30);
    click(note, "Command1");
    click(main, "Command9");
    EXPECT_EQ(host.window("Howto"), note);
    EXPECT_EQ(note->pos(), QPoint(40, 30));
    note->close();
    click(main, "Command9");
    FormWindow* anew = host.window("Howto");
    EXPECT_EQ(anew->pos(), centred(screen_area(anew), anew->frameGeometry().size()));
}

// A window manager may draw title buttons the window did not ask for: the
// window undoes a state it has no button for (the main window is never
// maximized, a secondary window never minimized or maximized), so that no
// window is lost from the screen.
TEST(WindowPlacement, WindowsRefuseTheStatesTheyHaveNoButtonFor) {
    qt_test_app();
    QtHost host;
    host.start();
    const struct {
        const char* form;
        Qt::WindowState asked;
        Qt::WindowStates kept;
    } cases[] = {
        {"Form1", Qt::WindowMaximized, Qt::WindowNoState},
        {"Form1", Qt::WindowFullScreen, Qt::WindowNoState},
        {"Form1", Qt::WindowMinimized, Qt::WindowMinimized},
        {"Referenc", Qt::WindowMinimized, Qt::WindowNoState},
        {"Referenc", Qt::WindowMaximized, Qt::WindowNoState},
    };
    for (const auto& c : cases) {
        show_form(host.app().context(), c.form);
        host.sync_all();
        FormWindow* w = host.window(c.form);
        ASSERT_NE(w, nullptr) << c.form;
        w->setWindowState(Qt::WindowNoState);
        const QSize size = w->size();
        // As the window manager changes the state: through the window system.
        w->windowHandle()->setWindowState(c.asked);
        EXPECT_TRUE(wait_until(
            [&] { return w->windowState() == c.kept && (c.kept != Qt::WindowNoState || w->size() == size); },
            10))
            << c.form << " asked " << c.asked << " is " << w->windowState();
        w->setWindowState(Qt::WindowNoState);
        if (std::string(c.form) != "Form1") discard_form(host.app().context(), c.form);
        host.sync_all();
    }
}

}  // namespace
