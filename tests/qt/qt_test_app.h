#pragma once
// One QApplication for a Qt test program (offscreen), and a way to act on the
// next modal dialog once it is shown.
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>

// Offscreen, the windows stand on one screen of 1280 x 800 pixels, the
// smaller of the usual laptop screens, rather than the plugin's 800 x 800.
inline void use_test_screen() {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PRADAMO_TEST_DATA "/offscreen_screen.json");
}

inline QApplication& qt_test_app() {
    static int argc = (use_test_screen(), 1);
    static char name[] = "pradamo-qt-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down from a static destructor, after its
    // plugins are gone, crashes at exit.
    static QApplication* app = new QApplication(argc, argv);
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

// Acts on each modal dialog in turn, one action per dialog, in the order shown.
class DialogScript : public QObject {
   public:
    using Action = std::function<void(QWidget*)>;
    explicit DialogScript(std::deque<Action> actions) : actions_(std::move(actions)) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || actions_.empty() || (last_ && last_.data() == w)) return;
            last_ = w;
            Action act = std::move(actions_.front());
            actions_.pop_front();
            act(w);
        });
        timer_.start(5);
    }
    bool done() const { return actions_.empty(); }

   private:
    std::deque<Action> actions_;
    QTimer timer_;
    QPointer<QWidget> last_;
};

inline DialogScript::Action press(QMessageBox::StandardButton which) {
    return [which](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        box->button(which)->click();
    };
}

// The answers of Open data file: no flow record, time unit 1, `path`, no bootstrap sample.
inline std::deque<DialogScript::Action> open_data_file_answers(const std::string& path) {
    return {
        press(QMessageBox::No),
        [](QWidget* w) {
            auto* d = qobject_cast<QInputDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->setTextValue("1");
            d->accept();
        },
        [path](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(d, "accept");
        },
        press(QMessageBox::No),
    };
}
