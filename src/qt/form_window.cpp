#include "qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "qt/printed_lines.h"
#include "qt/qt_colour.h"
#include "qt/qt_dialogs.h"

namespace {

// The scroll area the surface stands in. The window brings the focus into
// view itself (FormWindow::show_focus), so Tab leaves the scrolling to it,
// and so do the keys that reach it: the scroll area takes no focus, so a key
// comes to it only when the focused control did not use it (an arrow at a
// table's last column, Page Down on a button), and moving the window then
// would take it away from the focus. A window that scrolls sideways only
// turns with the vertical wheel as well.
class SurfaceScroll : public QScrollArea {
   public:
    using QScrollArea::QScrollArea;

   protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void wheelEvent(QWheelEvent* e) override {
        const QScrollBar* down = verticalScrollBar();
        QScrollBar* across = horizontalScrollBar();
        const QPoint turn = e->angleDelta();
        if (down->minimum() == down->maximum() && across->minimum() < across->maximum() &&
            std::abs(turn.y()) > std::abs(turn.x())) {
            QCoreApplication::sendEvent(across, e);
            return;
        }
        QScrollArea::wheelEvent(e);
    }
};

// The value of a scroll bar showing `view` pixels from `at` that brings the
// stretch [`from`, `from` + `length`) into view: `at` where it is in view
// already, else the least move; its start where it is longer than the view.
int bring_into_view(int at, int view, int from, int length) {
    if (from >= at && from + length <= at + view) return at;
    if (length > view || from < at) return from;
    return from + length - view;
}

}  // namespace

FormWindow::FormWindow(App& app, const std::string& form_name, WindowLookup window_of)
    : QWidget(nullptr), app_(app), form_(form_name), window_of_(std::move(window_of)) {
    setObjectName(QString::fromStdString(form_name));
    const platform::FormState& f = app_.forms().get(form_);
    // A window of fixed size has nothing to maximize; only the main window
    // may be minimized.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (f.minimize_maximize) flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    // The controls stand on a surface of the form's size, in a scroll area
    // that has scroll bars only where the window is smaller than the form.
    scroll_ = new SurfaceScroll(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->viewport()->setBackgroundRole(QPalette::Window);
    scroll_->viewport()->setAutoFillBackground(true);
    surface_ = new QWidget;
    surface_->setObjectName("surface");
    surface_->setBackgroundRole(QPalette::Window);
    surface_->setAutoFillBackground(true);
    scroll_->setWidget(surface_);
    // The button Return presses follows the focus, however it came. The focus
    // is scrolled into view when it comes by the keyboard or a handler; one
    // that comes with a mouse button down is on what the user pressed, in
    // sight already, and scrolling would move it from under the release.
    follow_focus_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if ((old && old->window() == this) || (now && now->window() == this)) show_return_button();
        if (now && now->window() == this && QApplication::mouseButtons() == Qt::NoButton) show_focus(now);
    });
    placed_left_ = f.left;
    placed_top_ = f.top;
    sync();
}

// The controls, and with them the focus, go after this window's own
// members: a change of focus then must no longer reach it.
FormWindow::~FormWindow() {
    disconnect(follow_focus_);
}

FormWindow::ScreenRoom FormWindow::screen_room() const {
    QWidget* main = window_of_ ? window_of_("Form1") : nullptr;
    if (main == this) main = nullptr;
    const QScreen* screen = main ? main->screen() : this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    // A window's frame is known once it has been shown: the main window's
    // tells what the window manager adds around this one.
    const QWidget* framed = main ? main : this;
    return {area, framed->frameGeometry().size() - framed->geometry().size()};
}

QSize FormWindow::fitted_size(const QSize& form) const {
    const ScreenRoom room = screen_room();
    const QSize inside = room.area.size() - room.frame;
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    bool across = form.width() > inside.width(), down = form.height() > inside.height();
    // A scroll bar takes room from the other direction.
    down = down || (across && form.height() + bar > inside.height());
    across = across || (down && form.width() + bar > inside.width());
    return {std::min(form.width() + (down ? bar : 0), inside.width()),
            std::min(form.height() + (across ? bar : 0), inside.height())};
}

QPoint FormWindow::first_position(const platform::FormState& f) const {
    const ScreenRoom room = screen_room();
    const QRect area = room.area;
    const QSize outer = size() + room.frame;
    QPoint at(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    if (f.placement == platform::Placement::OverWindow) {
        if (QWidget* anchor = window_of_ ? window_of_(f.anchor) : nullptr; anchor && anchor != this)
            at = anchor->geometry().topLeft() + QPoint(px(f.anchor_left), px(f.anchor_top));
    }
    // On the screen: moved back from its right and bottom edges, and never
    // above or left of it.
    at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
    return at;
}

QWidget* FormWindow::control_widget(const std::string& name) const {
    auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

void FormWindow::fire(const std::string& control, bool double_click) {
    const BusyCursor busy;
    if (double_click)
        app_.double_click(form_, control);
    else
        app_.click(form_, control);
    emit event_handled();
}

// What the controls stacked over `w` hide of it, and what lies outside its
// parents and its window, is unseen; labels and frames without a colour or a
// picture of their own let what lies under them show.
bool FormWindow::seen(const QWidget* w) const {
    if (!w->isVisibleTo(surface_)) return false;
    const platform::FormState& f = app_.forms().get(form_);
    auto covers = [&](const QWidget* over) {
        const std::string name = over->objectName().toStdString();
        if (control_widget(name) != over || !f.has(name)) return false;
        const platform::Control& c = f.at(name);
        if (qobject_cast<const QLabel*>(over) || qobject_cast<const QGroupBox*>(over))
            return c.back_colour != platform::DefaultColour || !c.picture.empty();
        return true;
    };
    auto area = [this](const QWidget* x) { return QRect(x->mapTo(surface_, QPoint(0, 0)), x->size()); };
    QRegion left(area(w));
    for (const QWidget* child = w; child != surface_; child = child->parentWidget()) {
        const QWidget* parent = child->parentWidget();
        left &= area(parent);
        const QObjectList& siblings = parent->children();
        for (qsizetype k = siblings.indexOf(const_cast<QWidget*>(child)) + 1; k < siblings.size(); ++k) {
            const auto* over = qobject_cast<const QWidget*>(siblings[k]);
            if (over && over->isVisibleTo(surface_) && covers(over)) left -= area(over);
        }
    }
    return !left.isEmpty();
}

// A control the user cannot see takes no focus: one wholly outside its window
// (below the question's opening height), under the controls stacked over it
// (the main window's greeting under a chart) or on a tab page behind another.
void FormWindow::sync_focus_policies() {
    for (const auto& [name, w] : widgets_) {
        const auto own = static_cast<Qt::FocusPolicy>(w->property(kOwnFocus).toInt());
        const Qt::FocusPolicy policy = own == Qt::NoFocus || seen(w) ? own : Qt::NoFocus;
        if (w->focusPolicy() != policy) w->setFocusPolicy(policy);
    }
}

// Siblings are raised in the order of their z order, ties in creation order.
void FormWindow::sync_stacking(const platform::FormState& f) {
    std::string signature;
    for (const std::string& name : f.order)
        signature += name + ":" + std::to_string(f.at(name).z_order) + ";";
    if (signature == stacking_) return;
    stacking_ = signature;
    std::vector<std::pair<int, std::size_t>> ranked;
    for (std::size_t k = 0; k < f.order.size(); ++k) ranked.push_back({f.at(f.order[k]).z_order, k});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [z, k] : ranked)
        if (QWidget* w = control_widget(f.order[k])) w->raise();
}

void FormWindow::sync() {
    platform::FormState& f = app_.forms().get(form_);
    setWindowTitle(to_qt(f.caption));
    if (f.width > 0 && f.height > 0) {
        const QSize form(px(f.width), px(f.height));
        if (surface_->size() != form) surface_->setFixedSize(form);
        // A window larger than the screen's room keeps within it, the rest
        // of the form scrolled to.
        if (const QSize fitted = fitted_size(form); size() != fitted) setFixedSize(fitted);
    }
    if (f.left != placed_left_ || f.top != placed_top_) {
        move(f.left != placed_left_ ? px(f.left) : x(), f.top != placed_top_ ? px(f.top) : y());
        placed_left_ = f.left;
        placed_top_ = f.top;
    }
    if (f.back_colour != platform::DefaultColour) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, qt_colour(f.back_colour));
        setPalette(pal);
        setAutoFillBackground(true);
    }

    // Controls the model has lost, then controls it has gained (a window
    // rebuilt by its load step).
    for (auto it = widgets_.begin(); it != widgets_.end();) {
        if (f.has(it->first)) {
            ++it;
            continue;
        }
        it->second->deleteLater();
        picture_keys_.erase(it->first);
        it = widgets_.erase(it);
    }
    for (const std::string& name : f.order) {
        if (widgets_.count(name)) continue;
        if (QWidget* w = create(f.at(name))) widgets_[name] = w;
    }

    for (const std::string& name : f.order) {
        auto it = widgets_.find(name);
        if (it != widgets_.end()) sync_control(it->second, f.at(name), f);
    }
    sync_stacking(f);
    show_return_button();
    sync_focus_policies();

    if (!printed_) printed_ = new PrintedLines(surface_, f.printed);
    printed_->setGeometry(surface_->rect());
    printed_->setVisible(!f.printed.empty());
    printed_->raise();

    // Once per focus given: a refresh (every event, the timer's ticks) leaves
    // the focus where the user has put it since.
    if (f.focus_given != focus_given_) {
        focus_given_ = f.focus_given;
        if (QWidget* w = control_widget(f.focus)) {
            w->setFocus(Qt::OtherFocusReason);
            // In view also where a mouse button is down (a double click's
            // handler): the handler, not the user, put it there.
            if (QWidget* now = focusWidget()) show_focus(now);
        }
    }
    if (f.visible && !opened_) {
        move(first_position(f));
        opened_ = true;
        // A window opens with the focus on its first control that is no
        // label (the labels that take the focus stand first in Tab order),
        // unless a handler has given it.
        if (f.focus_given == 0)
            for (const std::string& name : f.order) {
                QWidget* w = control_widget(name);
                const platform::Control& c = f.at(name);
                if (w && !qobject_cast<QLabel*>(w) && (w->focusPolicy() & Qt::TabFocus) && c.enabled &&
                    c.visible) {
                    w->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
    }
    if (f.visible != isVisible()) setVisible(f.visible);
    update();
}

QRect FormWindow::focus_area(QWidget* w) const {
    if (auto* grid = qobject_cast<QTableWidget*>(w)) {
        const QRect cell = grid->visualRect(grid->currentIndex()).intersected(grid->viewport()->rect());
        if (!cell.isEmpty()) return {grid->viewport()->mapTo(surface_, cell.topLeft()), cell.size()};
    }
    return {w->mapTo(surface_, QPoint(0, 0)), w->size()};
}

void FormWindow::show_focus(QWidget* w) {
    if (!surface_->isAncestorOf(w)) return;
    const QRect area = focus_area(w);
    const QSize view = scroll_->viewport()->size();
    QScrollBar* across = scroll_->horizontalScrollBar();
    QScrollBar* down = scroll_->verticalScrollBar();
    across->setValue(bring_into_view(across->value(), view.width(), area.x(), area.width()));
    down->setValue(bring_into_view(down->value(), view.height(), area.y(), area.height()));
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    scroll_->setGeometry(rect());
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    // Some window managers keep their own title buttons whatever the window
    // asks for: a state the window has no button for is undone, so that a
    // secondary window is never lost from the screen while the main window
    // is hidden.
    Qt::WindowStates refused = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (!windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) refused |= Qt::WindowMinimized;
    if (windowState() & refused)
        QTimer::singleShot(0, this, [this, refused] { setWindowState(windowState() & ~refused); });
}

std::string FormWindow::return_button() const {
    if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
        const std::string name = b->objectName().toStdString();
        if (control_widget(name) == b) return name;
    }
    return app_.forms().get(form_).default_button;
}

// The button Return presses is drawn as the default: the focused one, else
// the model's default button, as Qt's dialogs do.
void FormWindow::show_return_button() {
    const std::string pressed = return_button();
    for (const auto& [name, w] : widgets_)
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->isDefault() != (name == pressed))
            b->setDefault(name == pressed);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    if (app_.ended()) {
        e->accept();
        return;
    }
    e->ignore();
    close_box();
}

void FormWindow::close_box() {
    const BusyCursor busy;
    app_.close_box(form_);
    emit event_handled();
}

// Reaches the window when the focused control leaves the key to it, as
// text boxes, grids and charts do with Return and Escape, and buttons with
// Escape.
void FormWindow::keyPressEvent(QKeyEvent* e) {
    const platform::FormState& f = app_.forms().get(form_);
    const bool plain = e->modifiers() == Qt::NoModifier ||
                       (e->modifiers() == Qt::KeypadModifier && e->key() == Qt::Key_Enter);
    if (plain && e->key() == Qt::Key_Escape && f.escape_closes) {
        close_box();
        return;
    }
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (const std::string button = return_button(); f.has(button)) {
            fire(button, false);
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    if (auto* l = qobject_cast<QLabel*>(watched)) {
        const std::string name = l->objectName().toStdString();
        if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
                fire(name, false);
                return true;
            }
        }
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        // Qt follows a double click with one more release; it is no click.
        swallow_release_ = watched;
        fire(watched->objectName().toStdString(), true);
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (swallow_release_ == watched) {
            swallow_release_ = nullptr;
            return true;
        }
        fire(watched->objectName().toStdString(), false);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
