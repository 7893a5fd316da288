// The program as a user drives it: the real window with its host's event
// filter, offscreen, every answer given with the mouse and the keys (see
// user_input.h), on a copy of the bundled example in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "qt/chart_view.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/cohort_generator.h"
#include "support/temp_dir.h"

namespace {

QWidget* control(QtHost& host, const char* form, const char* name) {
    FormWindow* w = host.window(form);
    return w ? w->control_widget(name) : nullptr;
}

QString box_text(QtHost& host, const char* name) {
    auto* e = qobject_cast<QLineEdit*>(control(host, "Form1", name));
    return e ? e->text() : QString("(no box %1)").arg(name);
}

// The first session of a new user: Open data file, each question answered
// with a click or typed, the data file typed into the file dialog; then
// Basic Run and its six results.
TEST(UserSession, OpensTheExampleAndRunsTheBasicAnalysis) {
    qt_test_app();
    TempDir dir;
    const std::string data = copy_of_example(dir);
    QtHost host;
    host.start();

    DialogScript open_answers({
        press(QMessageBox::No),  // Do you need flow record?
        type_answer("1"),        // Each time unit =?
        type_path(data),         // the file dialog
        press(QMessageBox::No),  // Write predation data for specific bootstrap sample?
    });
    user_click(control(host, "Form1", "cmdOpenDataFile"));
    ASSERT_TRUE(wait_until([&] { return !host.app().busy(); }));
    EXPECT_TRUE(open_answers.done()) << failures_text(open_answers);
    ASSERT_EQ(host.app().store().DataFile, data);
    EXPECT_EQ(host.app().store().FlowRecord, "No");
    EXPECT_EQ(host.app().store().TimeUnit, 1);
    EXPECT_EQ(box_text(host, "txtDatafile"), QString::fromStdString(data));

    user_click(control(host, "Form1", "cmdBasicRun"));
    ASSERT_EQ(host.app().store().BasicRunDone, "yes");
    const struct {
        const char* box;
        const char* shown;
    } results[] = {
        {"txtC0", "108.3"},       {"txtMeanEffectivePredation", "108.3"},
        {"txtCohortSize", "20"},  {"txtEffectivePredator", "20"},
        {"txtFemaleAdults", "9"}, {"txtMaleAdults", "7"},
    };
    for (const auto& r : results) EXPECT_EQ(box_text(host, r.box), r.shown) << r.box;
    EXPECT_FALSE(host.app().ended());
}

}  // namespace

namespace {

enum class BoxKind { Message, Input, OpenFile };

// What a command gets back from a box, as text: the answer's name, the typed
// text, "(cancelled)" or the chosen path.
std::string ask(platform::Dialogs& d, BoxKind kind, int buttons) {
    switch (kind) {
        case BoxKind::Message:
            return platform::answer_name(d.message("Go on?", buttons, "A question"));
        case BoxKind::Input: {
            const std::optional<std::string> typed = d.input("How many?", "A number", "3");
            return typed ? *typed : "(cancelled)";
        }
        case BoxKind::OpenFile:
            return d.open_file("A file", "");
    }
    return "";
}

enum class Gesture { Escape, CloseBox, AltY, AltN, TabSpace };

// What the user does in a box: keys on the box, or its close box.
void answer_with(QWidget* box, Gesture g) {
    switch (g) {
        case Gesture::Escape:
            return user_key(box, Qt::Key_Escape);
        case Gesture::CloseBox:
            box->windowHandle()->close();  // as the window manager closes a window
            return;
        case Gesture::AltY:
            return user_key(box, Qt::Key_Y, Qt::AltModifier);
        case Gesture::AltN:
            return user_key(box, Qt::Key_N, Qt::AltModifier);
        case Gesture::TabSpace:
            user_key(box, Qt::Key_Tab);
            return user_key(box, Qt::Key_Space);
    }
}

// Every kind of box a command opens takes the user's keys: Escape and the
// close box of the window's title bar give the answer that changes nothing,
// the underlined letters and Tab then Space give theirs. The box is opened
// by a command the user started with a click; the busy cursor shows while
// the command works, the normal one while the box waits.
TEST(UserSession, EveryKindOfBoxTakesTheUsersKeys) {
    qt_test_app();
    QtHost host;
    host.start();
    const struct {
        BoxKind kind;
        int buttons;
        Gesture gesture;
        const char* answer;
    } cases[] = {
        {BoxKind::Message, platform::ButtonsOk, Gesture::Escape, "Ok"},
        {BoxKind::Message, platform::ButtonsOkCancel, Gesture::Escape, "Cancel"},
        {BoxKind::Message, platform::ButtonsYesNo, Gesture::Escape, "No"},
        {BoxKind::Input, 0, Gesture::Escape, "(cancelled)"},
        {BoxKind::OpenFile, 0, Gesture::Escape, ""},
        {BoxKind::Message, platform::ButtonsOk, Gesture::CloseBox, "Ok"},
        {BoxKind::Message, platform::ButtonsOkCancel, Gesture::CloseBox, "Cancel"},
        {BoxKind::Message, platform::ButtonsYesNo, Gesture::CloseBox, "No"},
        {BoxKind::Input, 0, Gesture::CloseBox, "(cancelled)"},
        {BoxKind::OpenFile, 0, Gesture::CloseBox, ""},
        {BoxKind::Message, platform::ButtonsYesNo, Gesture::AltY, "Yes"},
        {BoxKind::Message, platform::ButtonsYesNo, Gesture::AltN, "No"},
        {BoxKind::Message, platform::ButtonsYesNo, Gesture::TabSpace, "No"},
    };
    for (const auto& c : cases) {
        const std::string which = std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(c.buttons) +
                                  " gesture " + std::to_string(static_cast<int>(c.gesture));
        std::string answer = "(no answer)";
        Qt::CursorShape working = Qt::ArrowCursor, waiting = Qt::WaitCursor;
        host.app().bind("Form1", "Command12", EventKind::Click, [&](AppContext& ctx) {
            working =
                QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            answer = ask(ctx.p.dialogs, c.kind, c.buttons);
        });
        DialogScript script({[&](QWidget* w) {
            waiting =
                QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
            answer_with(w, c.gesture);
        }});
        user_click(control(host, "Form1", "Command12"));
        EXPECT_TRUE(script.done()) << which << "\n" << failures_text(script);
        EXPECT_EQ(answer, c.answer) << which;
        EXPECT_EQ(working, Qt::WaitCursor) << which;
        EXPECT_EQ(waiting, Qt::ArrowCursor) << which;
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Counts the mouse and key events that reach the widgets of a window.
class InputCounter : public QObject {
   public:
    explicit InputCounter(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    int count = 0;

   protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                ++count;
                break;
            default:
                break;
        }
        return false;
    }
};

// While a bootstrap runs the main window paints its progress and takes no
// input: a click on Quit and a key press sent while it runs reach no widget
// of the window, then or afterwards, and the program goes on.
TEST(UserSession, ABootstrapTakesNoInputWhileItRunsAndShowsItsProgress) {
    qt_test_app();
    TempDir dir;
    const std::string data = copy_of_example(dir);
    QtHost host;
    host.start();
    ASSERT_TRUE(open_and_run_basic(host, data));
    FormWindow* main = host.window("Form1");
    QWidget* running = control(host, "Form1", "Label9");
    ASSERT_NE(running, nullptr);

    // At each painting of the progress label while the run goes on: what it
    // says and the cursor; at the first, the user clicks Quit and presses
    // Space (on the focused control).
    struct Seen {
        std::vector<std::string> labels;  // each new text
        std::vector<Qt::CursorShape> cursors;
        bool input_sent = false, input_sent_while_busy = false;
    } seen;
    InputCounter reached(main);
    QWidget* quit = control(host, "Form1", "Command1");
    auto send_input = [&] {
        seen.input_sent_while_busy = host.app().busy();
        reached.count = 0;
        user_click(quit);
        user_key(main, Qt::Key_Space);
    };
    struct PaintWatch : QObject {
        std::function<void()> painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted();
            return false;
        }
    } watch;
    watch.painted = [&] {
        if (!host.app().busy() || QApplication::activeModalWidget()) return;
        const std::string text = qobject_cast<QLabel*>(running)->text().toStdString();
        if (seen.labels.empty() || seen.labels.back() != text) seen.labels.push_back(text);
        seen.cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                              : Qt::ArrowCursor);
        if (seen.input_sent) return;
        seen.input_sent = true;
        QMetaObject::invokeMethod(qApp, send_input, Qt::QueuedConnection);
    };
    running->installEventFilter(&watch);

    DialogScript answers({
        press(QMessageBox::No),  // Detailed results?
        type_answer("2"),        // Same bootstrap samples =?  (2 = No)
        type_answer("2000"),     // B
        type_answer("20"),       // n
        press(QMessageBox::Ok),  // Good job!
    });
    user_click(control(host, "Form1", "cmdBootstrap"));
    EXPECT_TRUE(answers.done()) << failures_text(answers);
    running->removeEventFilter(&watch);
    ASSERT_EQ(host.app().store().ResamplingDone, "yes");
    EXPECT_EQ(host.app().store().BootCount, 2000);

    ASSERT_TRUE(seen.input_sent);
    EXPECT_TRUE(seen.input_sent_while_busy);
    QApplication::processEvents();  // nothing left over to deliver
    EXPECT_EQ(reached.count, 0);
    EXPECT_FALSE(host.app().ended());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(host.app().forms().get("copyrigh").visible);

    const std::vector<std::string> progress = {"Bootstrap is running.  Please wait!",
                                               "Bootstrap is running.  Please wait!\n1000"};
    EXPECT_EQ(seen.labels, progress);
    for (Qt::CursorShape shape : seen.cursors) EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The frequency chart names every class whole.
    auto* frequencies = qobject_cast<ChartView*>(control(host, "Form1", "MSChart2"));
    ASSERT_NE(frequencies, nullptr);
    EXPECT_TRUE(frequencies->isVisible());
    const platform::ChartModel& drawn = frequencies->model();
    ASSERT_EQ(frequencies->turned_labels().size(), drawn.row_labels.size());
    for (std::size_t k = 0; k < drawn.row_labels.size(); ++k)
        EXPECT_EQ(frequencies->turned_labels()[k]->text().remove(QChar(0x200B)).toStdString(),
                  drawn.row_labels[k]);

    // Afterwards the window takes the user's clicks again.
    QLabel* ended = qobject_cast<QLabel*>(control(host, "Form1", "lblBootEnd"));
    EXPECT_TRUE(ended->isVisible());
    EXPECT_FALSE(running->isVisible());  // the run is over
    user_click(quit);
    EXPECT_GT(reached.count, 0);
    EXPECT_TRUE(host.app().forms().get("copyrigh").visible);
}

}  // namespace

namespace {

// The stage bars of a cohort of 12 stages, reached by clicks on the small
// chart after Basic Run, name every stage whole ("Fema", "Male").
TEST(UserSession, TheStageBarsOfTwelveStagesNameEveryStage) {
    qt_test_app();
    TempDir dir;
    const std::string data = dir.file("twelve.txt");
    cohort_fixture::GeneratorOptions options;
    options.stages = 12;
    write_bytes(data, cohort_fixture::data_file_text(cohort_fixture::generate_cohort(3, options)));
    QtHost host;
    host.start();
    ASSERT_TRUE(open_and_run_basic(host, data));
    QWidget* chart = control(host, "Form1", "MSChart1");
    for (int k = 0; k < 9 && host.app().store().SmallChartNo != 2; ++k) user_click(chart);
    ASSERT_EQ(host.app().store().SmallChartNo, 2);  // the stage bars

    auto* bars = qobject_cast<ChartView*>(chart);
    const platform::ChartModel& drawn = bars->model();
    ASSERT_EQ(drawn.row_labels.size(), 13u);
    EXPECT_EQ(drawn.row_labels[11], "Fema");
    EXPECT_EQ(drawn.row_labels[12], "Male");
    ASSERT_EQ(bars->turned_labels().size(), 13u);
    for (std::size_t k = 0; k < 13; ++k)
        EXPECT_EQ(bars->turned_labels()[k]->text().remove(QChar(0x200B)).toStdString(), drawn.row_labels[k]);
}

}  // namespace

namespace {

// Once a data file is open, a file dialog opens in its folder, even after
// the user chose a file elsewhere; the bootstrap's dialog for the companion
// samples offers text files first, then every file.
TEST(UserSession, FileDialogsOpenInTheDataFilesFolder) {
    qt_test_app();
    TempDir dir, elsewhere;
    const std::string data = copy_of_example(dir);
    const std::string other = elsewhere.file("other.txt");
    write_bytes(other, "1\r\n");
    QtHost host;
    host.start();
    ASSERT_TRUE(open_and_run_basic(host, data));

    // A file chosen in another folder: the dialogs' own memory now points there.
    std::string chosen;
    host.app().bind("Form1", "Command12", EventKind::Click,
                    [&](AppContext& ctx) { chosen = ctx.p.dialogs.open_file("A file", ""); });
    DialogScript elsewhere_answer({type_path(other)});
    user_click(control(host, "Form1", "Command12"));
    EXPECT_TRUE(elsewhere_answer.done()) << failures_text(elsewhere_answer);
    EXPECT_EQ(chosen, other);

    QString folder;
    QStringList kinds;
    DialogScript answers({
        press(QMessageBox::No),  // Detailed results?
        type_answer("1"),        // the companion program's samples
        [&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            folder = d->directory().canonicalPath();
            kinds = d->nameFilters();
            user_key(w, Qt::Key_Escape);
        },
    });
    user_click(control(host, "Form1", "cmdBootstrap"));
    EXPECT_TRUE(answers.done()) << failures_text(answers);
    EXPECT_EQ(folder, QDir(QString::fromStdString(dir.path().string())).canonicalPath());
    EXPECT_EQ(kinds, QStringList({"Text files (*.txt)", "All files (*)"}));
    EXPECT_NE(host.app().store().ResamplingDone, "yes");  // cancelled: nothing ran
}

}  // namespace
