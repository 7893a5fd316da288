#pragma once
// Runs the App under Qt: one FormWindow per window model, the 500 ms timer,
// and the sync of every window after each event and before each dialog.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/platform.h"
#include "qt/form_window.h"
#include "qt/qt_dialogs.h"
#include "store/lifetabl.h"

class QtHost : public QObject {
    Q_OBJECT
   public:
    QtHost();
    // Every window goes with the host, also a discarded one the event loop
    // has not deleted yet: no window outlives the App it reads.
    ~QtHost() override;
    // Builds the windows, runs start-up and starts the timer.
    void start();
    App& app() { return *app_; }
    FormWindow* window(const std::string& form);
    void sync_all();
    // A long command's progress: the window is synced and painted now.
    void repaint(const std::string& form);

   protected:
    // While a command runs, the user's clicks and keys on the program's
    // windows are dropped (never delivered later); the boxes and dialogs
    // the command opens take them as usual.
    bool eventFilter(QObject* watched, QEvent* e) override;

   private:
    // Whether an event for `watched` is input to one of the program's windows.
    bool is_form_input(QObject* watched) const;
    void after_event();
    std::unique_ptr<lifetabl> store_;
    QtDialogs dialogs_;
    QtClock clock_;
    platform::Random random_;
    QtMachine machine_;
    platform::Platform platform_;
    std::unique_ptr<App> app_;
    std::map<std::string, std::unique_ptr<FormWindow>> windows_;
    // Windows discarded by the model, which the event loop deletes (one may
    // be discarded from within its own event); those it has not deleted yet
    // go with the host, since they read its App.
    std::vector<QPointer<FormWindow>> discarded_;
    QTimer timer_;
};
