#pragma once
// A top-level window built from a FormState model. Controls are placed at
// their twip geometry (15 twips to a pixel); `sync()` copies the model's
// captions, states and colours onto the widgets. User events are handed to
// the App, never handled here.
#include <QWidget>
#include <map>
#include <string>

#include "platform/form_state.h"

class App;

class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(App& app, const std::string& form_name, QWidget* parent = nullptr);
    void sync();
    QWidget* control_widget(const std::string& name) const;

    static int px(int twips) { return twips / 15; }

signals:
    void event_handled();

protected:
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* create(const platform::Control& c);
    App& app_;
    std::string form_;
    std::map<std::string, QWidget*> widgets_;
    bool closing_by_program_ = false;
};
