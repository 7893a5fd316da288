/*
 * Drives the Qt implementation of the message and input boxes offscreen. Each test registers a
 * handler with when_modal before the call that opens a box. The handler acts on the modal widget
 * as a user would, and the test then checks what the call returned. The tests cover the answer
 * each button and Escape gives, Cancel against an empty input, the boxes' width and fixed size,
 * and Latin-1 conversion.
 */
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>

#include "qt/qt_dialogs.h"
#include "qt_test_app.h"

namespace {

// Presses the standard button `which` of the shown message box, or Escape when `which` is NoButton.
void press_in_next_box(QMessageBox::StandardButton which) {
    // The handler must be registered before the box opens, since message() blocks until the box is
    // answered. It fails the test if the modal widget is not a message box.
    when_modal([which](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        if (which == QMessageBox::NoButton)
            user_key(box, Qt::Key_Escape);
        else
            user_click(box->button(which));
    });
}

TEST(QtDialogs, EachButtonAndEscapeGiveTheirAnswer) {
    qt_test_app();
    const struct {
        int buttons;
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {
        {platform::ButtonsOk, QMessageBox::Ok, platform::AnswerOk},
        {platform::ButtonsOk, QMessageBox::NoButton, platform::AnswerOk},
        {platform::ButtonsOkCancel, QMessageBox::Ok, platform::AnswerOk},
        {platform::ButtonsOkCancel, QMessageBox::Cancel, platform::AnswerCancel},
        {platform::ButtonsOkCancel, QMessageBox::NoButton, platform::AnswerCancel},
        {platform::ButtonsYesNo, QMessageBox::Yes, platform::AnswerYes},
        {platform::ButtonsYesNo, QMessageBox::No, platform::AnswerNo},
        {platform::ButtonsYesNo, QMessageBox::NoButton, platform::AnswerNo},
    };
    int synced = 0;
    QtDialogs dialogs([&] { ++synced; });
    // Escape gives Ok in an Ok box and the negative button in the others, the same answers
    // safe_answer names in the platform tests.
    for (const auto& c : cases) {
        press_in_next_box(c.press);
        EXPECT_EQ(dialogs.message("Question?", c.buttons, "Title"), c.answer)
            << "buttons " << c.buttons << " press " << c.press;
    }
    EXPECT_EQ(synced, 8);  // the windows are synced before every dialog
}

TEST(QtDialogs, InputBoxTellsCancelFromAnEmptyAnswer) {
    qt_test_app();
    QtDialogs dialogs;
    const struct {
        const char* typed;  // nullptr: press Cancel
        std::optional<std::string> result;
    } cases[] = {
        {"0.5", std::string("0.5")},
        {"", std::string("")},
        {nullptr, std::nullopt},
    };
    // An empty typed answer returns an empty string, while only reject returns nullopt, so a
    // caller can tell the two apart.
    for (const auto& c : cases) {
        when_modal([&c](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(d, nullptr);
            if (!c.typed) {
                d->reject();
                return;
            }
            // The dialog's line edit is found as a child and filled directly, not typed key by
            // key.
            d->findChild<QLineEdit*>()->setText(QString::fromLatin1(c.typed));
            d->accept();
        });
        EXPECT_EQ(dialogs.input("Time unit?", "Time unit", "1"), c.result);
    }
}

// A box whose title is longer than its text is as wide as its title. Both
// kinds of box are of fixed size, so that a window manager puts no resize
// handle under them.
TEST(QtDialogs, BoxesAreWideEnoughForTheirTitles) {
    qt_test_app();
    QtDialogs dialogs;
    const QString title = "Error in data file: the stage durations of an individual";
    int needed = 0, message_width = 0, input_width = 0;
    std::vector<bool> fixed;
    auto measure = [&](int& width) {
        when_modal([&](QWidget* w) {
            QFont bold = w->font();
            bold.setBold(true);
            // The title is measured in the box's own font made bold, and the box must be wider
            // than that.
            needed = QFontMetrics(bold).horizontalAdvance(title);
            width = w->width();
            // A box counts as fixed when its minimum, maximum and current sizes are all equal.
            fixed.push_back(w->minimumSize() == w->maximumSize() && w->minimumSize() == w->size());
            if (auto* box = qobject_cast<QMessageBox*>(w))
                user_click(box->button(QMessageBox::Ok));
            else
                qobject_cast<QDialog*>(w)->accept();
        });
    };
    measure(message_width);
    dialogs.message("No.", platform::ButtonsOk, title.toStdString());
    EXPECT_GT(message_width, needed);
    measure(input_width);
    dialogs.input("Unit?", title.toStdString(), "1");
    EXPECT_GT(input_width, needed);
    // One entry per box, in the order shown: the message box, then the input box.
    EXPECT_EQ(fixed, std::vector<bool>({true, true}));
}

TEST(QtDialogs, Latin1TextsKeepTheirBytes) {
    // The bytes above 0x7F must come back unchanged after to_qt then from_qt, so the conversion
    // maps each byte to one character and back.
    const std::string bytes = "Cydnidae \xE9t\xE9";
    EXPECT_EQ(from_qt(to_qt(bytes)), bytes);
}

}  // namespace
