#pragma once
// One QApplication for a Qt test program (offscreen), ways to answer the
// modal boxes as they are shown, and the first steps of a session.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFont>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qt/focus_mark.h"
#include "qt/qt_host.h"
#include "support/temp_dir.h"
#include "user_input.h"

// Offscreen, the windows stand on one screen of 1280 x 800 pixels, the
// smaller of the usual laptop screens, rather than the plugin's 800 x 800; a
// test program may name another screen in PRADAMO_TEST_SCREEN.
#ifndef PRADAMO_TEST_SCREEN
#define PRADAMO_TEST_SCREEN "offscreen_screen.json"
#endif
inline void use_test_screen() {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PRADAMO_TEST_DATA "/" PRADAMO_TEST_SCREEN);
}

// The fonts the tests draw with are chosen here, never the machine's: a set
// of Debian's font packages, each named with the family Times New Roman
// resolves to under it, DejaVu alone unless PRADAMO_TEST_FONT_SET names
// another (tests/CMakeLists.txt writes their fontconfig files).
struct TestFontSet {
    const char* name;
    const char* times_new_roman;
};
inline constexpr TestFontSet kTestFontSets[] = {
    {"dejavu", "DejaVu Serif"},
    {"urw", "Nimbus Roman"},
    {"noto", "Noto Serif"},
    {"liberation", "Liberation Serif"},
};

inline const TestFontSet& test_font_set() {
    const QByteArray wanted = qgetenv("PRADAMO_TEST_FONT_SET");
    for (const TestFontSet& set : kTestFontSets)
        if (wanted == set.name || (wanted.isEmpty() && &set == kTestFontSets)) return set;
    std::fprintf(stderr, "PRADAMO_TEST_FONT_SET names no set of fonts: %s\n", wanted.constData());
    std::exit(1);
}

// The fonts and a home folder of the tests' own (whose name is wider than
// the file dialog's side bar, which shows it), set before Qt reads them.
inline void use_test_fonts_and_home() {
    qputenv("FONTCONFIG_FILE", QByteArray(PRADAMO_TEST_FONTS "/") + test_font_set().name + ".conf");
    std::error_code error;
    std::filesystem::create_directories(PRADAMO_TEST_HOME, error);
    qputenv("HOME", PRADAMO_TEST_HOME);
}

// A set whose fonts are not there (a package missing) would test the
// fallback font instead: the tests stop at once, saying so.
inline void check_test_fonts() {
    const TestFontSet& set = test_font_set();
    const QString family = QFontInfo(QFont("Times New Roman")).family();
    if (family == set.times_new_roman) return;
    std::fprintf(
        stderr,
        "The font set \"%s\" gives Times New Roman as \"%s\", not \"%s\": is its package installed?\n",
        set.name, family.toUtf8().constData(), set.times_new_roman);
    std::exit(1);
}

inline QApplication& qt_test_app() {
    static int argc = (use_test_screen(), use_test_fonts_and_home(), 1);
    static char name[] = "pradamo-qt-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down from a static destructor, after its
    // plugins are gone, crashes at exit. Made as the program's main() makes
    // its application.
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        check_test_fonts();
        install_focus_marks();
        return made;
    }();
    return *app;
}

// Calls `act` with the next modal widget as soon as one is shown.
inline void when_modal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Answers each modal box in turn, one step per box, in the order shown. A
// step waits until its box is the active window, where the user's keys go,
// then acts. A box still open `patience` after its step acted did not take
// the answer: the script notes it, and closes that box and every later one
// with Cancel, so that a window deaf to the user fails its test instead of
// hanging it. So does a box no step is left for.
class DialogScript : public QObject {
   public:
    using Action = std::function<void(QWidget*)>;
    explicit DialogScript(std::deque<Action> actions, int patience_seconds = 30)
        : actions_(std::move(actions)), patience_ms_(patience_seconds * 1000) {
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
        timer_.start(5);
    }
    // Every step acted and every box took its answer.
    bool done() const { return actions_.empty() && !acted_ && failures_.empty(); }
    // What went wrong, one line per box.
    const std::vector<std::string>& failures() const { return failures_; }

   private:
    static std::string title_of(QWidget* w) { return w->windowTitle().toStdString(); }
    void give_up(QWidget* w, const std::string& why) {
        failures_.push_back("box " + std::to_string(count_) + " \"" + title_of(w) + "\" " + why);
        actions_.clear();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    }
    void step() {
        QWidget* w = QApplication::activeModalWidget();
        if (acted_) {
            if (acted_.data() != w) {
                acted_.clear();  // the box took its answer
            } else {
                if (since_.elapsed() > patience_ms_) give_up(w, "is still open after its answer");
                return;
            }
        }
        if (!w) {
            waiting_.invalidate();
            return;
        }
        if (!waiting_.isValid()) waiting_.start();
        if (!failures_.empty()) {
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            return;
        }
        if (actions_.empty()) {
            if (waiting_.elapsed() > patience_ms_) give_up(w, "came with no answer left");
            return;
        }
        if (!w->isActiveWindow()) {
            if (waiting_.elapsed() > patience_ms_) give_up(w, "never became the active window");
            return;
        }
        ++count_;
        acted_ = w;
        since_.start();
        waiting_.invalidate();
        Action act = std::move(actions_.front());
        actions_.pop_front();
        act(w);
    }

    std::deque<Action> actions_;
    int patience_ms_;
    QTimer timer_;
    QPointer<QWidget> acted_;  // the box last answered, until it goes
    QElapsedTimer since_, waiting_;
    int count_ = 0;
    std::vector<std::string> failures_;
};

inline std::string failures_text(const DialogScript& script) {
    std::string text;
    for (const std::string& f : script.failures()) text += f + "\n";
    return text;
}

// A click on the standard button `which` of the message box.
inline DialogScript::Action press(QMessageBox::StandardButton which) {
    return [which](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(which), nullptr);
        user_click(box->button(which));
    };
}

// The answer typed into an input box over its default, then Return.
inline DialogScript::Action type_answer(const char* text) {
    return [text](QWidget* w) {
        ASSERT_NE(qobject_cast<QInputDialog*>(w), nullptr);
        user_key(w, Qt::Key_A, Qt::ControlModifier);  // select the default answer
        user_types(w, text);
        user_key(w, Qt::Key_Return);
    };
}

// The path typed into the file name of a file dialog, then Return.
inline DialogScript::Action type_path(const std::string& path) {
    return [path](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), d->findChild<QLineEdit*>("fileNameEdit"));
        user_types(w, path.c_str());
        user_key(w, Qt::Key_Return);
    };
}

// The answers of Open data file: no flow record, time unit 1, `path`, no bootstrap sample.
inline std::deque<DialogScript::Action> open_data_file_answers(const std::string& path) {
    return {press(QMessageBox::No), type_answer("1"), type_path(path), press(QMessageBox::No)};
}

// A copy of the bundled example in `dir`; its path.
inline std::string copy_of_example(const TempDir& dir) {
    const std::string data = dir.file("example.txt");
    std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/../../examples/example.txt", data);
    return data;
}

// Open data file on `data` in the host's main window, every answer given
// with the mouse and keys; whether it got through.
inline bool open_data_file(QtHost& host, const std::string& data) {
    DialogScript answers(open_data_file_answers(data));
    user_click(host.window("Form1")->control_widget("cmdOpenDataFile"));
    EXPECT_TRUE(answers.done()) << failures_text(answers);
    return host.app().store().DataFile == data;
}

// Open data file and Basic Run on `data` in the host's main window, every
// answer given with the mouse and keys; whether both got through.
inline bool open_and_run_basic(QtHost& host, const std::string& data) {
    if (!open_data_file(host, data)) return false;
    user_click(host.window("Form1")->control_widget("cmdBasicRun"));
    return host.app().store().BasicRunDone == "yes";
}
