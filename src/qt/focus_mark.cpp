#include "qt/focus_mark.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <algorithm>

namespace {

constexpr int kFrameWidth = 2;
constexpr int kLineWidth = 1;  // the highlighted-text line inside the frame
static_assert(kFrameWidth + kLineWidth == FocusRoom, "the room a control keeps is the frame's");
// An item with less of it in view than this is too small for the frame: the
// view is framed instead.
constexpr int kLeastItem = 2 * (kFrameWidth + kLineWidth);

// The frame drawn along the edges of `outer`, and the line inside it.
void draw_frame(QPainter& p, const QRect& outer, const QPalette& palette) {
    const QRect line = outer.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
    const QRect inside = line.adjusted(kLineWidth, kLineWidth, -kLineWidth, -kLineWidth);
    for (const QRect& r : QRegion(outer) - QRegion(line)) p.fillRect(r, palette.color(QPalette::Highlight));
    for (const QRect& r : QRegion(line) - QRegion(inside))
        p.fillRect(r, palette.color(QPalette::HighlightedText));
}

// The current item of `view` as far as it is in view, in the view's
// coordinates; empty where there is none or too little of it shows. A view
// that selects whole rows has its current row framed.
QRect current_item(const QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) return {};
    QRect item = view->visualRect(current);
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        for (int column = 0; column < view->model()->columnCount(current.parent()); ++column)
            item |= view->visualRect(current.siblingAtColumn(column));
    const QWidget* port = view->viewport();
    item &= port->rect();
    if (item.width() < kLeastItem || item.height() < kLeastItem) return {};
    return item.translated(port->pos());
}

}  // namespace

// The frame is a widget over the control rather than a drawing of the style:
// the style is asked to draw the focus by some controls only (never by a
// label or a chart), Fusion draws a button's or a text box's focus inside its
// panel rather than as a focus frame, a scroll area's viewport (a text area,
// a list, a grid) paints over what the style draws on the area's edge, and a
// control with a style sheet of its own is drawn by the style sheet. A widget
// over the control draws the same frame whatever draws the control.
//
// Text boxes, lists, trees and grids get the room for the frame when they
// are first polished, before they are laid out or shown, so that the frame
// never makes them jump: all of them, since a control of the program's
// windows may take no focus yet (it is not seen yet), and only those of a
// popup, which gets no frame, go without. A grid the program sizes to its
// cells before it is shown gets it where it is made.
void install_focus_marks() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    class RoomOnPolish : public QObject {
       public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() != QEvent::Polish || !watched->isWidgetType()) return false;
            auto* control = static_cast<QWidget*>(watched);
            if (control->window()->windowType() == Qt::Popup) return false;
            if (auto* view = qobject_cast<QAbstractItemView*>(control)) ItemsWithFocusRoom::give_to(view);
            if (auto* line = qobject_cast<QLineEdit*>(control)) give_focus_room(line);
            return false;
        }
    };
    qApp->installEventFilter(new RoomOnPolish(qApp));
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // A popup (a menu, the list of a combo box) shows its current item
        // its own way.
        if (!now || now->window()->windowType() == Qt::Popup) return;
        if (!now->findChild<FocusMark*>(QString(), Qt::FindDirectChildrenOnly)) new FocusMark(now);
    });
}

FocusMark::FocusMark(QWidget* control) : QWidget(control) {
    setObjectName("focus mark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The control's own style sheet never fills the frame's inside.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    for (QObject* part : control->children())
        if (part != this) part->installEventFilter(this);
    follow();
}

void FocusMark::follow() {
    QWidget* control = parentWidget();
    setGeometry(control->rect());
    raise();
    setVisible(control->hasFocus());
}

QRect FocusMark::area() const {
    const QWidget* control = parentWidget();
    QRect part;
    if (const auto* bar = qobject_cast<const QTabBar*>(control))
        part = bar->tabRect(bar->currentIndex());
    else if (const auto* view = qobject_cast<const QAbstractItemView*>(control))
        part = current_item(view);
    return part.isEmpty() ? rect() : part;
}

// The frame stays over the control's own parts (a chart's or text area's
// views), which raise themselves when they lay themselves out, later, and
// follows the part it goes around: whatever moves a tab bar's current tab or
// a view's current item, or scrolls it, repaints the control or its viewport.
bool FocusMark::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Paint && isVisible() && area() != drawn_) update();
    QWidget* control = parentWidget();
    if (watched != control) {
        if (e->type() == QEvent::ZOrderChange && isVisible()) raise();
        return false;
    }
    if (e->type() == QEvent::ChildAdded) {
        if (QObject* part = static_cast<QChildEvent*>(e)->child(); part != this)
            part->installEventFilter(this);
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::Resize) {
        follow();
    }
    return false;
}

void FocusMark::paintEvent(QPaintEvent*) {
    drawn_ = area();
    QPainter p(this);
    draw_frame(p, drawn_, palette());
}

namespace {

QRect inside_room(const QRect& r) {
    return r.adjusted(FocusRoom, FocusRoom, -FocusRoom, -FocusRoom);
}

QStyleOptionViewItem inside_room(const QStyleOptionViewItem& option) {
    QStyleOptionViewItem inner(option);
    inner.rect = inside_room(option.rect);
    return inner;
}

}  // namespace

namespace {

// How far in from the edges of `line` its style draws its contents: the
// width of its frame, as the style lays the box out.
QMargins frame_of(const QLineEdit* line) {
    QStyleOptionFrame option;
    option.initFrom(line);
    // Any size: the frame is as wide on a box of every size.
    option.rect = QRect(0, 0, 200, 100);
    option.lineWidth =
        line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = line->style()->subElementRect(QStyle::SE_LineEditContents, &option, line);
    if (!contents.isValid()) return {};
    return {contents.left() - option.rect.left(), contents.top() - option.rect.top(),
            option.rect.right() - contents.right(), option.rect.bottom() - contents.bottom()};
}

}  // namespace

// The text is drawn in the middle of what the frame and the text margins
// leave of the box, and cut at its edges: text margins that keep that much
// out of the band keep every letter clear of the frame, and a line as high as
// the font's (ascent and descent) fits whole where the box is high enough.
void give_focus_room(QLineEdit* line) {
    static const char* const given = "focus room given";
    if (line->property(given).toBool()) return;
    line->setProperty(given, true);
    const QMargins frame = frame_of(line);
    QMargins margins = line->textMargins();
    margins.setLeft(margins.left() + FocusRoom);
    margins.setRight(margins.right() + FocusRoom);
    margins.setTop(margins.top() + std::max(0, FocusRoom - frame.top()));
    margins.setBottom(margins.bottom() + std::max(0, FocusRoom - frame.bottom()));
    line->setTextMargins(margins);
}

int least_text_line_height(const QLineEdit* line) {
    const QMargins frame = frame_of(line), text = line->textMargins();
    return line->fontMetrics().height() + frame.top() + text.top() + frame.bottom() + text.bottom();
}

ItemsWithFocusRoom::ItemsWithFocusRoom(QAbstractItemDelegate* own, QObject* parent)
    : QAbstractItemDelegate(parent), own_(own) {
    // The view listens to this delegate only: what the own one says of its
    // editors and sizes is passed on.
    connect(own, &QAbstractItemDelegate::commitData, this, &QAbstractItemDelegate::commitData);
    connect(own, &QAbstractItemDelegate::closeEditor, this, &QAbstractItemDelegate::closeEditor);
    connect(own, &QAbstractItemDelegate::sizeHintChanged, this, &QAbstractItemDelegate::sizeHintChanged);
}

void ItemsWithFocusRoom::give_to(QAbstractItemView* view) {
    QAbstractItemDelegate* own = view->itemDelegate();
    if (!own || qobject_cast<ItemsWithFocusRoom*>(own)) return;
    view->setItemDelegate(new ItemsWithFocusRoom(own, view));
}

// The band around the item shows its background, as the own delegate draws
// it over the whole item: the selection's colour where the item is selected,
// or the item's own background.
void ItemsWithFocusRoom::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (!own_) return;
    QBrush band;
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                   : QPalette::Inactive;
        band = option.palette.brush(group, QPalette::Highlight);
    } else if (const QVariant background = index.data(Qt::BackgroundRole); background.canConvert<QBrush>()) {
        band = background.value<QBrush>();
    }
    if (band.style() != Qt::NoBrush)
        for (const QRect& r : QRegion(option.rect) - QRegion(inside_room(option.rect)))
            painter->fillRect(r, band);
    // What runs past the view's edge (a name wider than the view, an item
    // scrolled half out) is cut in the band there, not under the frame.
    painter->save();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        painter->setClipRect(inside_room(view->viewport()->rect()), Qt::IntersectClip);
    own_->paint(painter, inside_room(option), index);
    painter->restore();
}

QSize ItemsWithFocusRoom::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!own_) return {};
    return own_->sizeHint(inside_room(option), index) + QSize(2 * FocusRoom, 2 * FocusRoom);
}

QWidget* ItemsWithFocusRoom::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    return own_ ? own_->createEditor(parent, inside_room(option), index) : nullptr;
}

void ItemsWithFocusRoom::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (own_)
        own_->destroyEditor(editor, index);
    else
        QAbstractItemDelegate::destroyEditor(editor, index);
}

void ItemsWithFocusRoom::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (own_) own_->setEditorData(editor, index);
}

void ItemsWithFocusRoom::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    if (own_) own_->setModelData(editor, model, index);
}

void ItemsWithFocusRoom::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const {
    if (own_) own_->updateEditorGeometry(editor, inside_room(option), index);
}

bool ItemsWithFocusRoom::editorEvent(QEvent* event, QAbstractItemModel* model,
                                     const QStyleOptionViewItem& option, const QModelIndex& index) {
    return own_ && own_->editorEvent(event, model, inside_room(option), index);
}

bool ItemsWithFocusRoom::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    return own_ && own_->helpEvent(event, view, inside_room(option), index);
}

QList<int> ItemsWithFocusRoom::paintingRoles() const {
    return own_ ? own_->paintingRoles() : QList<int>{};
}
