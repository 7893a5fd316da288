#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include "qt/qt_host.h"
#include "qt_test_app.h"

namespace {

// The real window: built from the model, a click on Command12 shows its box
// through the Qt dialogs, closing the window ends the program.
TEST(QtHost, MainWindowRunsCommandsAndEndsWhenClosed) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    auto* button = qobject_cast<QPushButton*>(main->control_widget("Command12"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Paired bootstrap test (in BISSANT)");
    EXPECT_TRUE(button->isEnabled());

    QString title, text;
    DialogScript answer({[&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        user_click(box->button(QMessageBox::Ok));
    }});
    user_click(button);
    EXPECT_TRUE(answer.done()) << failures_text(answer);
    EXPECT_EQ(title, "Paired bootstrap test");
    EXPECT_EQ(text, "Please use BISSANT to run paired bootstrap test.");
    EXPECT_FALSE(host.app().ended());

    main->windowHandle()->close();  // the close box, as the window manager closes a window
    EXPECT_TRUE(host.app().ended());
}

}  // namespace

namespace {

// A command that repaints its window while it runs, as the bootstrap does:
// the window is synced from the model at once, and a click and a close box
// that arrive meanwhile reach nothing.
TEST(QtHost, LongCommandRepaintsAndTakesNoInput) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    ASSERT_NE(main, nullptr);
    auto* quit = qobject_cast<QPushButton*>(main->control_widget("Command1"));
    auto* label = main->control_widget("Label9");
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(label, nullptr);
    bool label_shown_during_run = false;
    host.app().bind("Form1", "Command12", EventKind::Click, [&](AppContext& c) {
        platform::FormState& f = c.form("Form1");
        f.at("Label9").visible = true;
        // The user clicks Quit and the close box while the command runs.
        QPoint centre = quit->rect().center();
        QCoreApplication::postEvent(
            quit, new QMouseEvent(QEvent::MouseButtonPress, centre, quit->mapToGlobal(centre), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            quit, new QMouseEvent(QEvent::MouseButtonRelease, centre, quit->mapToGlobal(centre),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        c.p.machine.repaint(f);
        label_shown_during_run = label->isVisible();
        main->close();
        c.p.machine.repaint(f);
    });
    user_click(main->control_widget("Command12"));
    EXPECT_TRUE(label_shown_during_run);
    EXPECT_FALSE(host.app().ended());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(host.app().forms().get("copyrigh").visible);
    // Afterwards the window takes input again.
    main->close();
    EXPECT_TRUE(host.app().ended());
}

}  // namespace

namespace {

int form_windows() {
    int count = 0;
    for (QWidget* w : QApplication::allWidgets()) count += qobject_cast<FormWindow*>(w) != nullptr;
    return count;
}

// A window discarded by its close box is deleted by the event loop, later
// (the close box's event is still running); a host that goes before that
// takes it along. No window is left to follow the application's focus, which
// it does through the App that went with the host.
TEST(QtHost, NoWindowOutlivesTheHost) {
    qt_test_app();
    QPointer<FormWindow> discarded;
    {
        QtHost host;
        host.start();
        user_click(host.window("Form1")->control_widget("Command25"));  // References
        discarded = host.window("Referenc");
        ASSERT_TRUE(discarded && discarded->isVisible());
        discarded->activateWindow();
        ASSERT_TRUE(wait_until([&] { return discarded->isActiveWindow(); }, 10));
        ASSERT_NE(discarded->focusWidget(), nullptr);
        discarded->windowHandle()->close();  // its close box
        ASSERT_FALSE(host.app().forms().get("Referenc").loaded);
        ASSERT_FALSE(discarded.isNull());  // still waiting for the event loop
    }
    EXPECT_TRUE(discarded.isNull());
    EXPECT_EQ(form_windows(), 0);

    // The focus moves on in the application.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(wait_until([&] { return elsewhere.hasFocus(); }, 10));
    EXPECT_EQ(form_windows(), 0);
}

}  // namespace
