// The window's controls: the widget made for each kind of control, and how
// the model's captions, states, colours, fonts, pictures, tab pages and grid
// cells are put onto it. How a kind of control looks and takes the keyboard
// is decided here; the window itself (form_window.cpp) keeps its events,
// keys, focus and placement.
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "app/app.h"
#include "qt/chart_view.h"
#include "qt/focus_mark.h"
#include "qt/form_window.h"
#include "qt/pictures.h"
#include "qt/qt_colour.h"
#include "qt/qt_dialogs.h"

namespace {

// How far in from a button's edges its picture stands.
constexpr int kButtonPictureMargin = 4;

// A single-line text box. Tab selects the whole text of one the user types
// into, to be typed over; one that only shows a text keeps it unselected and
// shown from its start, as the program put it in (a long path its folder).
class TextLine : public QLineEdit {
   public:
    using QLineEdit::QLineEdit;

   protected:
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        if (isReadOnly()) setCursorPosition(0);
    }
};

// A text box of several lines. Its lines show FocusRoom inside its frame,
// so that the line the bottom edge cuts (or the top, scrolled) never runs
// under the focus frame.
class TextArea : public QPlainTextEdit {
   public:
    explicit TextArea(QWidget* parent) : QPlainTextEdit(parent) {
        setViewportMargins(FocusRoom, FocusRoom, FocusRoom, FocusRoom);
    }
};

// Page `k` of a tab control, adding empty pages up to it.
QWidget* tab_page(QTabWidget* tabs, int k) {
    while (tabs->count() <= k) tabs->addTab(new QWidget, QString());
    return tabs->widget(k);
}

// Where a label that takes the focus stands, and how far in from its edges
// it shows its text or picture: FocusRoom larger on every side than the
// model places it, as far as its parent reaches, its text where the model
// puts it, or FocusRoom in from an edge that the parent cuts (and inside the
// label's own border line).
struct FocusRoomAround {
    QRect geometry;
    QMargins margins;
};

FocusRoomAround focus_room_around(const QRect& model, const QRect& parent, int border) {
    const QRect grown = model.adjusted(-FocusRoom, -FocusRoom, FocusRoom, FocusRoom) & parent;
    const QRect content = model & grown.adjusted(FocusRoom, FocusRoom, -FocusRoom, -FocusRoom);
    if (content.isEmpty()) return {model, {}};
    const auto margin = [border](int room) { return std::max(0, room - border); };
    return {grown,
            QMargins(margin(content.left() - grown.left()), margin(content.top() - grown.top()),
                     margin(grown.right() - content.right()), margin(grown.bottom() - content.bottom()))};
}

// Where a single-line text box stands: where the model places it, or a
// little taller where its font's line and the band kept free for the focus
// frame need more than the model's height (a font larger than the one the
// window was drawn for: Times New Roman taken by a wider-set serif). It grows
// downwards, its top level with the label beside it, as far as the room below
// it reaches (`room_below`), never over another control. Where even that is
// too little, its text keeps clear of the band all the same, its line cut
// there rather than under the frame.
QRect text_line_geometry(const QRect& model, int least_height, int room_below) {
    QRect placed = model;
    if (model.height() < least_height)
        placed.setHeight(std::min(least_height, model.height() + std::max(0, room_below)));
    return placed;
}

// The room below `c` (placed at `model`): down to the nearest control under
// it, side by side with it, on the same surface, page or frame (hidden ones
// too, which may show later), or to the bottom of what it stands on.
int room_below(const platform::Control& c, const QRect& model, const platform::FormState& f,
               int parent_height) {
    int limit = parent_height;
    const int bottom = model.y() + model.height();
    for (const auto& [name, other] : f.controls) {
        if (name == c.name || other.parent != c.parent || other.tab != c.tab ||
            other.kind == platform::ControlKind::Timer)
            continue;
        const QRect r(FormWindow::px(other.left), FormWindow::px(other.top), FormWindow::px(other.width),
                      FormWindow::px(other.height));
        if (r.left() > model.right() || r.right() < model.left() || r.top() < bottom) continue;
        limit = std::min(limit, r.top());
    }
    return limit - bottom;
}

// The control's own colours, as a style sheet (none where it has the
// window's).
QString style_of(const platform::Control& c) {
    QString style;
    if (c.fore_colour != platform::DefaultColour)
        style += QString("color: %1;").arg(qt_colour(c.fore_colour).name());
    if (c.back_colour != platform::DefaultColour)
        style += QString("background-color: %1;").arg(qt_colour(c.back_colour).name());
    return style;
}

}  // namespace

QWidget* FormWindow::create(const platform::Control& c) {
    QWidget* parent = surface_;
    if (!c.parent.empty() && widgets_.count(c.parent)) {
        parent = widgets_[c.parent];
        if (auto* tabs = qobject_cast<QTabWidget*>(parent); tabs && c.tab >= 0)
            parent = tab_page(tabs, c.tab);
    }
    const std::string name = c.name;
    QWidget* w = nullptr;
    switch (c.kind) {
        case platform::ControlKind::Button: {
            auto* b = new QPushButton(parent);
            connect(b, &QPushButton::clicked, this, [this, name] { fire(name, false); });
            w = b;
            break;
        }
        case platform::ControlKind::Label:
        case platform::ControlKind::Image: {
            auto* l = new QLabel(parent);
            l->setWordWrap(true);
            l->setTextFormat(Qt::PlainText);
            l->installEventFilter(this);
            // One that answers a click takes the focus by Tab and a click by
            // Space, as a button does: the keyboard reaches what it opens.
            if (app_.handles(form_, name, EventKind::Click)) l->setFocusPolicy(Qt::TabFocus);
            w = l;
            break;
        }
        case platform::ControlKind::TextBox: {
            if (c.multiline) {
                auto* e = new TextArea(parent);
                e->setReadOnly(true);
                e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                w = e;
                break;
            }
            auto* e = new TextLine(parent);
            e->setReadOnly(!c.editable);
            if (c.editable)
                connect(e, &QLineEdit::textEdited, this,
                        [this, name](const QString& text) { app_.set_text(form_, name, from_qt(text)); });
            w = e;
            break;
        }
        case platform::ControlKind::Tabs: {
            // Every tab stays in view: captions too long for the width are
            // shortened, never scrolled out at the left.
            auto* tabs = new QTabWidget(parent);
            tabs->setUsesScrollButtons(false);
            tabs->setElideMode(Qt::ElideRight);
            // A page the user brings in front (a click on its tab, the
            // arrow keys) is no event of the program and syncs nothing: the
            // focus policies follow at once all the same, so that a click on
            // its controls and Tab reach them.
            connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] {
                sync_focus_policies();
                // Qt has moved a focus on the page going behind to the page
                // coming in front already, onto the page itself where none of
                // its controls took the focus then: on to the first one.
                QWidget* page = tabs->currentWidget();
                if (!page || focusWidget() != page) return;
                for (QWidget* next = page->nextInFocusChain(); next != page; next = next->nextInFocusChain())
                    if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) &&
                        next->isEnabled() && next->isVisibleTo(page)) {
                        next->setFocus(Qt::OtherFocusReason);
                        return;
                    }
            });
            w = tabs;
            break;
        }
        case platform::ControlKind::Grid: {
            auto* grid = new QTableWidget(parent);
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // Its columns are sized to their cells before it is first shown:
            // the cells have their room for the focus frame from the start.
            ItemsWithFocusRoom::give_to(grid);
            // Nothing to choose in a table that is only read: no cell is
            // filled as selected, and the focus frame alone shows the
            // current cell.
            grid->setSelectionMode(QAbstractItemView::NoSelection);
            // Tab leaves the grid (the arrow keys move between its cells)
            // rather than walking through every cell.
            grid->setTabKeyNavigation(false);
            grid->horizontalHeader()->hide();
            grid->verticalHeader()->hide();
            // The window follows the current cell the arrow keys move.
            connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, grid] {
                if (grid->hasFocus() && QApplication::mouseButtons() == Qt::NoButton) show_focus(grid);
            });
            w = grid;
            break;
        }
        case platform::ControlKind::Frame:
            w = new QGroupBox(parent);
            break;
        case platform::ControlKind::Chart: {
            auto* chart = new ChartView(parent);
            connect(chart, &ChartView::clicked, this, [this, name] { fire(name, false); });
            connect(chart, &ChartView::double_clicked, this, [this, name] { fire(name, true); });
            w = chart;
            break;
        }
        case platform::ControlKind::Timer:
            return nullptr;
        default:
            w = new QWidget(parent);
            break;
    }
    w->setObjectName(QString::fromStdString(c.name));
    w->setProperty(kOwnFocus, static_cast<int>(w->focusPolicy()));
    return w;
}

void FormWindow::sync_control(QWidget* w, const platform::Control& c, platform::FormState& f) {
    // The colours and the font first: the room a text box needs is its font's.
    const QString style = style_of(c);
    if (w->styleSheet() != style) w->setStyleSheet(style);
    QFont font = w->font();
    if (!c.font.empty()) font.setFamily(to_qt(c.font));
    if (c.font_size > 0) font.setPointSize(c.font_size);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    if (w->font() != font) w->setFont(font);

    const QRect model(px(c.left), px(c.top), px(c.width), px(c.height));
    QRect geometry = model;
    auto* l = qobject_cast<QLabel*>(w);
    if (l) {
        const int frame = c.bordered ? QFrame::Box | QFrame::Plain : QFrame::NoFrame;
        if (l->frameStyle() != frame) l->setFrameStyle(frame);
        if (static_cast<Qt::FocusPolicy>(w->property(kOwnFocus).toInt()) & Qt::TabFocus) {
            const FocusRoomAround room = focus_room_around(model, w->parentWidget()->rect(), l->frameWidth());
            geometry = room.geometry;
            if (l->contentsMargins() != room.margins) l->setContentsMargins(room.margins);
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        give_focus_room(line);
        geometry = text_line_geometry(model, least_text_line_height(line),
                                      room_below(c, model, f, w->parentWidget()->height()));
    }
    if (w->geometry() != geometry) w->setGeometry(geometry);
    if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
    if (c.pointing_hand && w->cursor().shape() != Qt::PointingHandCursor)
        w->setCursor(Qt::PointingHandCursor);
    const QString tooltip = to_qt(c.tooltip);
    if (w->toolTip() != tooltip) w->setToolTip(tooltip);

    // A picture fills what the control shows: a label's inside, a button's
    // inside less its bevel, which leaves the room for the focus frame.
    static_assert(kButtonPictureMargin >= FocusRoom);
    QSize shown = geometry.size();
    if (l) shown = l->contentsRect().size();
    if (qobject_cast<QPushButton*>(w)) shown -= 2 * QSize(kButtonPictureMargin, kButtonPictureMargin);
    const std::string picture_key =
        c.picture + "@" + std::to_string(shown.width()) + "x" + std::to_string(shown.height());
    const bool new_picture = !c.picture.empty() && picture_keys_[c.name] != picture_key;
    if (new_picture) picture_keys_[c.name] = picture_key;

    if (auto* b = qobject_cast<QPushButton*>(w)) {
        b->setText(to_qt(c.caption));
        if (new_picture) {
            b->setIcon(QIcon(draw_picture(c.picture, shown)));
            b->setIconSize(shown);
        }
    } else if (l) {
        if (!c.picture.empty()) {
            if (new_picture) l->setPixmap(draw_picture(c.picture, shown));
        } else {
            l->setText(to_qt(c.caption));
        }
        const Qt::Alignment align = c.centred || !c.picture.empty() ? Qt::AlignCenter
                                    : c.right_aligned               ? Qt::AlignRight | Qt::AlignVCenter
                                                                    : Qt::AlignLeft | Qt::AlignTop;
        if (l->alignment() != align) l->setAlignment(align);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A text the program puts in shows from its start: a number too long
        // for its box loses its last digits, never its first.
        if (e->text() != to_qt(c.caption)) {
            e->setText(to_qt(c.caption));
            e->setCursorPosition(0);
        }
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(w)) {
        if (area->toPlainText() != to_qt(c.caption)) area->setPlainText(to_qt(c.caption));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        auto it = f.tabs.find(c.name);
        if (it != f.tabs.end()) sync_tabs(tabs, c.name, it->second);
    } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
        auto it = f.grids.find(c.name);
        if (it != f.grids.end()) sync_grid(table, c.name, it->second);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(to_qt(c.caption));
    } else if (auto* chart = qobject_cast<ChartView*>(w)) {
        auto it = f.charts.find(c.name);
        if (it != f.charts.end()) chart->show_model(it->second);
    }
    if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
}

void FormWindow::sync_tabs(QTabWidget* tabs, const std::string& name, const platform::TabsModel& model) {
    for (std::size_t k = 0; k < model.captions.size(); ++k) {
        tab_page(tabs, static_cast<int>(k));
        const QString caption = to_qt(model.captions[k]);
        if (tabs->tabText(static_cast<int>(k)) != caption) tabs->setTabText(static_cast<int>(k), caption);
    }
    // The model's page comes in front when the model changes it; the user's
    // own choice of page stays otherwise.
    auto shown = tab_shown_.find(name);
    if (shown == tab_shown_.end() || shown->second != model.current) {
        tab_shown_[name] = model.current;
        if (model.current < tabs->count()) tabs->setCurrentIndex(model.current);
    }
}

void FormWindow::sync_grid(QTableWidget* table, const std::string& name, const platform::GridModel& model) {
    auto shown = grids_shown_.find(name);
    if (shown != grids_shown_.end() && shown->second == model) return;
    grids_shown_[name] = model;
    table->clear();
    table->setRowCount(model.rows);
    table->setColumnCount(model.columns);
    const QBrush fixed = table->palette().brush(QPalette::Button);
    for (int r = 0; r < model.rows; ++r)
        for (int col = 0; col < model.columns; ++col) {
            auto* item = new QTableWidgetItem(
                to_qt(model.text[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]));
            if (model.centred) item->setTextAlignment(Qt::AlignCenter);
            if (r < model.fixed_rows || col < model.fixed_columns) item->setBackground(fixed);
            table->setItem(r, col, item);
        }
    table->resizeColumnsToContents();
    // The current cell, where the arrow keys start and the style marks the
    // focus, is the first that is no heading.
    if (model.rows > model.fixed_rows && model.columns > model.fixed_columns)
        table->selectionModel()->setCurrentIndex(table->model()->index(model.fixed_rows, model.fixed_columns),
                                                 QItemSelectionModel::NoUpdate);
}
