#pragma once
// One QApplication for a Qt test program (offscreen), and a way to act on the
// next modal dialog once it is shown.
#include <QApplication>
#include <QTimer>
#include <functional>

inline QApplication& qt_test_app() {
    static int argc = 1;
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
