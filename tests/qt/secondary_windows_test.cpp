// The secondary windows built from their models, offscreen: tab pages and
// grids, text areas, typing into the quiz, the enlarged quiz, and the
// pictures drawn in code.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include "qt/pictures.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "windows/after_run_quiz.h"
#include "windows/result_window.h"

namespace {

// Store values are set before the window opens, so the grids show them; Command27 is enabled in
// the form model and synced first, since a disabled button would not take the click.
TEST(SecondaryWindows, ResultTabsShowTheirGrids) {
    qt_test_app();
    QtHost host;
    host.start();
    lifetabl& s = host.app().store();
    s.NumStages = 2;
    s.MaxAge = 3;
    s.StageName(1, 1) = "Egg";
    s.StageName(1, 2) = "Fema";
    s.StageName(1, 3) = "Male";
    s.StageAgeRange(1, 2) = 3;
    s.Sxj(1, 1) = 0.123456;
    s.TotalConsMean = 12.75;
    host.app().forms().get("Form1").at("Command27").enabled = true;
    host.sync_all();
    user_click(host.window("Form1")->control_widget("Command27"));
    FormWindow* w = host.window("ResultFm");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    auto* tabs = qobject_cast<QTabWidget*>(w->control_widget("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    // The window has ten pages and opens on the last, index 9, not the first.
    ASSERT_EQ(tabs->count(), 10);
    EXPECT_EQ(tabs->tabText(0), "Matrix S");
    EXPECT_EQ(tabs->currentIndex(), 9);
    // The ten captions fit side by side, none shortened, the first not cut.
    EXPECT_LE(tabs->tabBar()->sizeHint().width(), tabs->width());
    EXPECT_EQ(tabs->tabBar()->tabRect(0).left(), 0);
    auto* grid0 = qobject_cast<QTableWidget*>(w->control_widget(result_grid(0)));
    ASSERT_NE(grid0, nullptr);
    // Each grid is a child of its own tab page, so only the shown page's grid is visible.
    EXPECT_EQ(grid0->parentWidget(), tabs->widget(0));
    EXPECT_EQ(grid0->rowCount(), 5);
    EXPECT_EQ(grid0->columnCount(), 4);
    EXPECT_EQ(grid0->item(0, 1)->text(), "Egg");
    // 0.123456 shows rounded to four decimals, "0.1235", centred in its cell.
    EXPECT_EQ(grid0->item(2, 1)->text(), "0.1235");
    EXPECT_EQ(grid0->item(2, 2)->text(), "-");
    EXPECT_EQ(grid0->item(2, 1)->textAlignment(), Qt::AlignCenter);
    auto* grid9 = qobject_cast<QTableWidget*>(w->control_widget(result_grid(9)));
    EXPECT_EQ(grid9->item(1, 1)->text(), "12.75");

    // The user's choice of tab stays over later syncs.
    tabs->setCurrentIndex(3);
    // A sync after the user picks page 3 must leave that page current rather than go back to page
    // 9.
    host.sync_all();
    EXPECT_EQ(tabs->currentIndex(), 3);
}

TEST(SecondaryWindows, TheQuizTakesTheTypedAnswer) {
    qt_test_app();
    QtHost host;
    host.start();
    lifetabl& s = host.app().store();
    s.NumIndividuals = 20;
    s.OriginalC0 = 12.3456;
    // The quiz is opened directly from the context with store values set beforehand; the main
    // window stays visible beside it.
    show_after_run_quiz(host.app().context());
    host.sync_all();
    FormWindow* quiz = host.window("frmTest4");
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(quiz->isVisible());
    EXPECT_TRUE(host.window("Form1")->isVisible());
    // Model sizes are divided by 15 to get pixels: a height of 3000 gives 200 pixels, and 9885
    // gives 659.
    EXPECT_EQ(quiz->height(), 3000 / 15);
    auto* answer = qobject_cast<QLineEdit*>(quiz->control_widget("txtAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer->isReadOnly());
    // Keys sent to the line edit reach the form model's caption without a sync.
    QTest::keyClicks(answer, "247");
    EXPECT_EQ(host.app().forms().get("frmTest4").at("txtAnswer").caption, "247");
    user_click(quiz->control_widget("Command1"));
    EXPECT_EQ(quiz->height(), 9885 / 15);
    const int top = host.app().forms().get("frmTest4").top;
    EXPECT_GT(top, 0);
    EXPECT_EQ(quiz->y(), top / 15);  // centred on the screen
    auto* verdict = qobject_cast<QLabel*>(quiz->control_widget("Label4"));
    ASSERT_NE(verdict, nullptr);
    EXPECT_TRUE(verdict->isVisible());
    EXPECT_EQ(verdict->text(), "Not bad at all!");
    // The correct answer is NumIndividuals times OriginalC0, 20 × 12.3456 = 246.912, so the typed
    // 247 gets this verdict. After the check the field is read-only and Command1 is disabled, so
    // the answer cannot be given twice.
    EXPECT_EQ(qobject_cast<QLineEdit*>(quiz->control_widget("txtCorrectAnswer"))->text(), "246.912");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(quiz->control_widget("txtCorrectAnswer"))->isReadOnly());
    EXPECT_FALSE(quiz->control_widget("Command1")->isEnabled());
}

TEST(SecondaryWindows, LongTextsScrollInTextAreas) {
    qt_test_app();
    QtHost host;
    host.start();
    // Command9 opens the Howto note. Its text is read-only and 14-point, and its Command1 returns
    // to the main window.
    user_click(host.window("Form1")->control_widget("Command9"));
    FormWindow* note = host.window("Howto");
    ASSERT_NE(note, nullptr);
    auto* text = qobject_cast<QPlainTextEdit*>(note->control_widget("Text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().contains("time-refuges for the prey"));
    EXPECT_EQ(text->font().pointSize(), 14);
    user_click(note->control_widget("Command1"));
    EXPECT_TRUE(host.window("Form1")->isVisible());
    EXPECT_FALSE(note->isVisible());
}

TEST(SecondaryWindows, PicturesAreDrawn) {
    qt_test_app();
    // Each named picture is drawn at exactly the size asked for, here 180 x 100.
    for (const char* name : {"formula", "dedication", "moth_egg", "moth_larva", "moth_pupa", "moth_adult"}) {
        const QPixmap pm = draw_picture(name, QSize(180, 100));
        EXPECT_FALSE(pm.isNull()) << name;
        EXPECT_EQ(pm.size(), QSize(180, 100)) << name;
    }
    // Different names must give different images, so the name is not ignored.
    EXPECT_NE(draw_picture("moth_egg", QSize(90, 60)).toImage(),
              draw_picture("moth_adult", QSize(90, 60)).toImage());
}

TEST(SecondaryWindows, TheWayOutEndsTheQtProgram) {
    qt_test_app();
    QtHost host;
    host.start();
    // Quitting runs through two windows: the copyrigh notice replaces the main window, then the
    // Vater dedication with its picture. Only the dedication's button ends the program.
    user_click(host.window("Form1")->control_widget("Command1"));
    FormWindow* notice = host.window("copyrigh");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(host.window("Form1")->isVisible());
    user_click(notice->control_widget("Command1"));
    FormWindow* dedication = host.window("Vater");
    ASSERT_NE(dedication, nullptr);
    EXPECT_TRUE(dedication->isVisible());
    auto* picture = qobject_cast<QLabel*>(dedication->control_widget("Picture2"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    user_click(dedication->control_widget("Command1"));
    EXPECT_TRUE(host.app().ended());
}

}  // namespace
