#pragma once
// A top-level window built from a FormState model. Controls are placed at
// their twip geometry (15 twips to a pixel); `sync()` copies the model's
// captions, states, colours, pictures, charts and stacking order onto the
// widgets, building widgets for controls the model has gained and dropping
// those it has lost. User events are handed to the App, never handled here.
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
    const std::string& form_name() const { return form_; }

    static int px(int twips) { return twips / 15; }

   signals:
    void event_handled();

   protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

   private:
    QWidget* create(const platform::Control& c);
    void sync_control(QWidget* w, const platform::Control& c, platform::FormState& f);
    void sync_stacking(const platform::FormState& f);
    void fire(const std::string& control, bool double_click);

    App& app_;
    std::string form_;
    std::map<std::string, QWidget*> widgets_;
    std::map<std::string, std::string> picture_keys_;  // what each picture was last drawn for
    std::string stacking_;                             // the z orders last applied
    QObject* swallow_release_ = nullptr;               // the release that ends a double click
    QWidget* printed_ = nullptr;                       // the lines printed onto the window, in front
};
