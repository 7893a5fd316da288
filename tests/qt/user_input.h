#pragma once
// The user's mouse and keys as the window system delivers them: to the
// top-level window, which hands them on to the widget under the mouse, to its
// focus widget or to an open popup, through the application and every event
// filter installed on it. A window blocked by a modal box gets no mouse input,
// as on a desktop.
#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <functional>

// A left click at the centre of `w`.
inline void user_click(QWidget* w) {
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, w->rect().center()));
}

// A press of the left button at `at` of the window `top` (its coordinates)
// and a release at `to` `ms` later, as long as a user's click or drag takes:
// the event loop runs in between (the timers tick), and a drag moves the
// mouse halfway through.
inline void user_press_release(QWidget* top, QPoint at, QPoint to, int ms = 150) {
    QWindow* window = top->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(ms / 2);
    if (to != at) QTest::mouseMove(window, to);
    QTest::qWait(ms - ms / 2);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}

// A turn of the mouse wheel by `angle` (eighths of a degree; one notch is 120,
// a turn towards the user negative) at `at` of the window `top`: the window
// hands it to the widget there, and on to its parents while none takes it.
inline void user_wheel(QWidget* top, QPoint at, QPoint angle) {
    QWheelEvent e(at, top->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(top->windowHandle(), &e);
}

// A key stroke on the window of `w`: its focus widget (or its open popup) takes it.
inline void user_key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(w->window()->windowHandle(), key, modifiers);
}

// Types `text` on the window of `w`, one key stroke per character.
inline void user_types(QWidget* w, const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(w->window()->windowHandle(), *c);
}

// Runs the event loop until `done()` holds, at most `seconds`; whether it held.
// Long enough for a loaded machine; the wait ends as soon as the condition holds.
inline bool wait_until(const std::function<bool()>& done, int seconds = 60) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}
