#include "qt/qt_host.h"

#include <QApplication>
#include <QWindow>

QtHost::QtHost()
    : store_(make_store()),
      dialogs_([this] { sync_all(); }),
      platform_{dialogs_, clock_, random_, machine_},
      app_(std::make_unique<App>(*store_, platform_)) {
    // What is printed of a window is its whole form, also where the window
    // is smaller than the form and scrolls.
    machine_.widget_of = [this](const std::string& form) -> QWidget* {
        FormWindow* w = window(form);
        return w ? w->surface() : nullptr;
    };
    machine_.repaint_form = [this](const std::string& form) { repaint(form); };
    qApp->installEventFilter(this);
}

void QtHost::repaint(const std::string& form) {
    if (FormWindow* w = window(form)) {
        w->sync();
        w->repaint();
    }
    // Paint and timer events go on; the input filter below keeps the user's
    // clicks and keys away from the program until the command returns.
    QApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool QtHost::is_form_input(QObject* watched) const {
    if (auto* widget = qobject_cast<QWidget*>(watched))
        return qobject_cast<FormWindow*>(widget->window()) != nullptr;
    // The window system hands input to a window before its widgets.
    if (auto* window = qobject_cast<QWindow*>(watched)) {
        for (const auto& [name, form] : windows_)
            if (form->windowHandle() == window) return true;
    }
    return false;
}

bool QtHost::eventFilter(QObject* watched, QEvent* e) {
    if (app_ && app_->busy()) {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
                // Only the program's own windows are deaf: the boxes and
                // file dialogs the command opens, and their popups, take
                // the user's answer.
                if (is_form_input(watched)) return true;
                break;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, e);
}

QtHost::~QtHost() {
    // Nothing the application still does reaches the host or its App once
    // they are gone: the input filter goes first, and the windows go with
    // the host, also those it discarded that the event loop has not deleted
    // yet (a window follows the application's focus changes, and reads the
    // App to follow them).
    qApp->removeEventFilter(this);
    for (const QPointer<FormWindow>& w : discarded_) delete w.data();
}

FormWindow* QtHost::window(const std::string& form) {
    auto it = windows_.find(form);
    if (it != windows_.end()) return it->second.get();
    if (!app_->forms().has(form)) return nullptr;
    auto w = std::make_unique<FormWindow>(*app_, form, [this](const std::string& other) -> QWidget* {
        auto found = windows_.find(other);
        return found == windows_.end() ? nullptr : found->second.get();
    });
    connect(w.get(), &FormWindow::event_handled, this, &QtHost::after_event);
    FormWindow* raw = w.get();
    windows_[form] = std::move(w);
    return raw;
}

void QtHost::sync_all() {
    for (auto& [name, form] : app_->forms().all()) {
        auto it = windows_.find(name);
        if (!form.loaded) {
            // A discarded window: its widgets go; the next showing builds them anew.
            if (it != windows_.end()) {
                it->second->hide();
                FormWindow* w = it->second.release();
                windows_.erase(it);
                w->deleteLater();
                std::erase_if(discarded_, [](const QPointer<FormWindow>& gone) { return gone.isNull(); });
                discarded_.emplace_back(w);
            }
            continue;
        }
        if (FormWindow* w = window(name)) w->sync();
    }
    if (FormWindow* main = window("Form1")) dialogs_.set_parent(main);
}

void QtHost::after_event() {
    if (app_->ended()) {
        timer_.stop();
        QApplication::quit();
        return;
    }
    sync_all();
}

void QtHost::start() {
    app_->start();
    sync_all();
    connect(&timer_, &QTimer::timeout, this, [this] {
        app_->tick();
        after_event();
    });
    timer_.start(500);
    if (app_->ended()) QTimer::singleShot(0, [] { QApplication::quit(); });
}
