#pragma once
// Qt implementations of the platform's dialogs, clock and machine services.
#include <QMessageBox>
#include <QWidget>
#include <functional>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/machine.h"

// The standard busy cursor over the program's windows while a command runs.
class BusyCursor {
   public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The normal cursor while a box or dialog waits for the user, also inside a
// command that shows the busy cursor; the busy cursor comes back afterwards.
class NormalCursor {
   public:
    NormalCursor();
    ~NormalCursor();
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

   private:
    bool pushed_ = false;
};

class QtDialogs : public platform::Dialogs {
   public:
    // `before_modal` runs before every dialog, so the windows show the
    // state the command has reached when it asks its question.
    explicit QtDialogs(std::function<void()> before_modal = {}) : before_modal_(std::move(before_modal)) {}
    void set_parent(QWidget* parent) { parent_ = parent; }

    int message(const std::string& text, int buttons, const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& default_text) override;
    std::string open_file(const std::string& title, const std::string& filter) override;

   private:
    std::function<void()> before_modal_;
    QWidget* parent_ = nullptr;
};

class QtClock : public platform::Clock {
   public:
    platform::DateTime now() const override;
};

class QtMachine : public platform::Machine {
   public:
    void beep() override;
    bool has_printer() const override;
    void print_form(const platform::FormState& form) override;
    std::optional<std::string> form_pdf(const platform::FormState& form) override;
    int screen_height_twips() const override;
    void repaint(const platform::FormState& form) override;
    // The window widget to print for a form, set by the binding.
    std::function<QWidget*(const std::string&)> widget_of;
    // Syncs a window's widgets from its model and lets it paint; set by the binding.
    std::function<void(const std::string&)> repaint_form;
};

// Latin-1 bytes <-> QString: file contents are 8-bit bytes, never re-encoded.
QString to_qt(const std::string& bytes);
std::string from_qt(const QString& text);
