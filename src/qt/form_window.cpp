#include "qt/form_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/app.h"
#include "qt/qt_dialogs.h"

namespace {

QColor colour_of(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace

FormWindow::FormWindow(App& app, const std::string& form_name, QWidget* parent)
    : QWidget(parent), app_(app), form_(form_name) {
    platform::FormState& f = app_.forms().get(form_);
    for (const std::string& name : f.order) {
        QWidget* w = create(f.at(name));
        if (w) widgets_[name] = w;
    }
    sync();
}

QWidget* FormWindow::create(const platform::Control& c) {
    QWidget* parent = this;
    if (!c.parent.empty() && widgets_.count(c.parent)) parent = widgets_[c.parent];
    QWidget* w = nullptr;
    switch (c.kind) {
    case platform::ControlKind::Button: {
        auto* b = new QPushButton(parent);
        const std::string name = c.name;
        connect(b, &QPushButton::clicked, this, [this, name] {
            app_.click(form_, name);
            emit event_handled();
        });
        w = b;
        break;
    }
    case platform::ControlKind::Label:
    case platform::ControlKind::Image: {
        auto* l = new QLabel(parent);
        l->setWordWrap(true);
        l->installEventFilter(this);
        w = l;
        break;
    }
    case platform::ControlKind::TextBox: {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(true);
        w = e;
        break;
    }
    case platform::ControlKind::Frame:
        w = new QGroupBox(parent);
        break;
    case platform::ControlKind::Timer:
        return nullptr;
    default:
        w = new QWidget(parent);
        break;
    }
    w->setObjectName(QString::fromStdString(c.name));
    return w;
}

QWidget* FormWindow::control_widget(const std::string& name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

void FormWindow::sync() {
    platform::FormState& f = app_.forms().get(form_);
    setWindowTitle(to_qt(f.caption));
    if (f.width > 0 && f.height > 0) resize(px(f.width), px(f.height));
    for (auto& [name, w] : widgets_) {
        const platform::Control& c = f.at(name);
        w->setGeometry(px(c.left), px(c.top), px(c.width), px(c.height));
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
        w->setToolTip(to_qt(c.tooltip));
        QString style;
        if (c.fore_colour != platform::DefaultColour)
            style += QString("color: %1;").arg(colour_of(c.fore_colour).name());
        if (c.back_colour != platform::DefaultColour)
            style += QString("background-color: %1;").arg(colour_of(c.back_colour).name());
        w->setStyleSheet(style);
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setText(to_qt(c.caption));
        else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(to_qt(c.caption));
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(to_qt(c.caption));
        else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(to_qt(c.caption));
        QFont font = w->font();
        if (c.font_size > 0) font.setPointSize(c.font_size);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        w->setFont(font);
    }
    if (!f.focus.empty())
        if (QWidget* w = control_widget(f.focus)) w->setFocus();
    if (f.visible != isVisible()) setVisible(f.visible);
    update();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    if (app_.ended()) {
        e->accept();
        return;
    }
    e->ignore();
    app_.close_box(form_);
    emit event_handled();
}

void FormWindow::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    const platform::FormState& f = app_.forms().get(form_);
    if (f.printed.empty()) return;
    QPainter p(this);
    int y = fontMetrics().ascent() + 4;
    for (const auto& line : f.printed) {
        p.setPen(line.fore_colour == platform::DefaultColour ? palette().color(QPalette::WindowText)
                                                              : colour_of(line.fore_colour));
        p.drawText(4, y, to_qt(line.text));
        y += fontMetrics().height();
    }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) {
        const std::string name = watched->objectName().toStdString();
        if (e->type() == QEvent::MouseButtonDblClick)
            app_.double_click(form_, name);
        else
            app_.click(form_, name);
        emit event_handled();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
