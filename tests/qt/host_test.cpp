#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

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
    when_modal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    button->click();
    EXPECT_EQ(title, "Paired bootstrap test");
    EXPECT_EQ(text, "Please use BISSANT to run paired bootstrap test.");
    EXPECT_FALSE(host.app().ended());

    main->close();
    EXPECT_TRUE(host.app().ended());
}

}  // namespace
