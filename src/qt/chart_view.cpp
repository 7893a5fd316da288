#include "qt/chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTextOption>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

#include "qt/qt_colour.h"
#include "qt/qt_dialogs.h"

QColor series_colour(int k) {
    // Fifteen colours chosen to lie far apart from each other and from the
    // black grid, all dark enough to read on white; the first ones are the
    // most distinct, for the few stages of a small cohort.
    static const QColor kPalette[] = {
        QColor(0x1f, 0x77, 0xb4),  // blue
        QColor(0xd6, 0x27, 0x28),  // red
        QColor(0x2c, 0xa0, 0x2c),  // green
        QColor(0xff, 0x7f, 0x0e),  // orange
        QColor(0x94, 0x67, 0xbd),  // purple
        QColor(0x66, 0x33, 0x00),  // brown
        QColor(0x00, 0xbb, 0xbb),  // teal
        QColor(0xff, 0x00, 0xee),  // magenta
        QColor(0xbb, 0xaa, 0x00),  // olive
        QColor(0x33, 0x00, 0x99),  // indigo
        QColor(0xff, 0x44, 0x99),  // pink
        QColor(0x00, 0x44, 0x11),  // dark green
        QColor(0xbb, 0xaa, 0x88),  // khaki
        QColor(0x66, 0x00, 0x33),  // wine
        QColor(0x00, 0x00, 0xff),  // pure blue
    };
    constexpr int n = static_cast<int>(std::size(kPalette));
    return kPalette[((k % n) + n) % n];
}

namespace {

QFont font_of(const std::string& family, int size, const QFont& base) {
    QFont f = base;
    if (!family.empty()) f.setFamily(to_qt(family));
    if (size > 0) f.setPointSize(size);
    return f;
}

struct Range {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    void add(double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool empty() const { return lo > hi; }
};

// The axis title as the model gives it; the axis may show it over two lines.
constexpr const char* kFullTitle = "full title";

// The round number (1, 2 or 5 times a power of ten) nearest below `step`.
double round_step(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    for (double factor : {5.0, 2.0})
        if (factor * power <= step) return factor * power;
    return power;
}

// A value axis over the data range. A fixed scale ends at its maximum; its
// minimum, like an automatic scale's, takes in zero and the smallest value.
QValueAxis* value_axis(const platform::AxisScale& scale, Range data) {
    auto* axis = new QValueAxis;
    if (data.empty()) data = Range{0, 0};
    double lo = std::min(0.0, data.lo);
    double hi = scale.automatic ? data.hi : scale.maximum;
    if (scale.automatic && hi <= lo) hi = lo + 1;
    if (!scale.automatic && hi <= lo) lo = hi - 1;
    axis->setRange(lo, hi);
    if (scale.major_divisions > 0) {
        axis->setTickCount(scale.major_divisions + 1);
    } else if (scale.automatic) {
        axis->applyNiceNumbers();
    } else {
        // A fixed end without divisions (1.1 for a survival rate): ticks at
        // round steps from zero, the end itself left without a label.
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(round_step((hi - lo) / 5));
    }
    if (scale.minor_divisions > 0) axis->setMinorTickCount(scale.minor_divisions);
    axis->setLabelFormat("%g");
    return axis;
}

void style_axis(QAbstractAxis* axis, const platform::AxisScale& scale, const QFont& base) {
    if (!scale.title.empty()) {
        axis->setTitleText(to_qt(scale.title));
        axis->setProperty(kFullTitle, axis->titleText());
        axis->setTitleFont(font_of(scale.title_font, scale.title_font_size, base));
        axis->setTitleVisible(true);
    }
    if (scale.grid_colour != platform::DefaultColour) {
        QPen pen(qt_colour(scale.grid_colour));
        pen.setStyle(Qt::SolidLine);
        pen.setWidthF(0.6);
        axis->setGridLinePen(pen);
    }
}

// Category labels must be distinct for the axis; repeated (or empty) labels
// get invisible zero-width spaces so that every row keeps its own category.
QStringList category_labels(const platform::ChartModel& m) {
    QStringList labels;
    for (int r = 0; r < m.rows; ++r) {
        QString label = r < static_cast<int>(m.row_labels.size())
                            ? to_qt(m.row_labels[static_cast<std::size_t>(r)])
                            : QString();
        while (labels.contains(label)) label += QChar(0x200B);
        labels << label;
    }
    return labels;
}

double cell(const platform::ChartModel& m, int row0, int column0) {
    if (row0 >= static_cast<int>(m.cells.size())) return 0;
    const auto& line = m.cells[static_cast<std::size_t>(row0)];
    return column0 < static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column0)] : 0;
}

std::string column_label(const platform::ChartModel& m, int column0) {
    return column0 < static_cast<int>(m.column_labels.size())
               ? m.column_labels[static_cast<std::size_t>(column0)]
               : std::string();
}

int column_colour(const platform::ChartModel& m, int column0) {
    return column0 < static_cast<int>(m.series_colours.size())
               ? m.series_colours[static_cast<std::size_t>(column0)]
               : platform::DefaultColour;
}

void add_xy_series(QChart& chart, const platform::ChartModel& m, const QFont& base) {
    Range xs, ys;
    std::vector<QLineSeries*> series;
    for (int k = 0; 2 * k + 1 < m.columns; ++k) {
        auto* s = new QLineSeries;
        s->setName(to_qt(column_label(m, 2 * k)));
        QList<QPointF> points;
        points.reserve(m.rows);
        for (int r = 0; r < m.rows; ++r) {
            const double x = cell(m, r, 2 * k), y = cell(m, r, 2 * k + 1);
            points.append(QPointF(x, y));
            xs.add(x);
            ys.add(y);
        }
        s->replace(points);
        chart.addSeries(s);  // the chart's theme colours the series on adding; ours replace them
        const int value = column_colour(m, 2 * k);
        QPen pen(value != platform::DefaultColour ? qt_colour(value) : series_colour(k));
        pen.setWidthF(2);
        s->setPen(pen);
        series.push_back(s);
    }
    QValueAxis* x = value_axis(m.x_axis, xs);
    QValueAxis* y = value_axis(m.y_axis, ys);
    style_axis(x, m.x_axis, base);
    style_axis(y, m.y_axis, base);
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : series) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

void add_category_series(QChart& chart, const platform::ChartModel& m, const QFont& base) {
    auto* categories = new QBarCategoryAxis;
    categories->append(category_labels(m));
    style_axis(categories, m.x_axis, base);
    Range ys;
    std::vector<QAbstractSeries*> series;
    // Colours are set once the series is in the chart, whose theme colours
    // it on adding (with only five colours of its own).
    std::vector<std::function<void()>> colour;
    if (m.type == platform::ChartType::Bar2D) {
        auto* bars = new QBarSeries;
        for (int c = 0; c < m.columns; ++c) {
            auto* set = new QBarSet(to_qt(column_label(m, c)));
            for (int r = 0; r < m.rows; ++r) {
                set->append(cell(m, r, c));
                ys.add(cell(m, r, c));
            }
            const int fill =
                m.bar_fill_colour != platform::DefaultColour ? m.bar_fill_colour : column_colour(m, c);
            const int edge = m.bar_edge_colour;
            colour.push_back([set, fill, edge, c] {
                set->setColor(fill != platform::DefaultColour ? qt_colour(fill) : series_colour(c));
                if (edge != platform::DefaultColour) set->setBorderColor(qt_colour(edge));
            });
            bars->append(set);
        }
        series.push_back(bars);
    } else {
        for (int c = 0; c < m.columns; ++c) {
            auto* line = new QLineSeries;
            line->setName(to_qt(column_label(m, c)));
            for (int r = 0; r < m.rows; ++r) {
                line->append(r, cell(m, r, c));
                ys.add(cell(m, r, c));
            }
            const int value = column_colour(m, c);
            colour.push_back([line, value, c] {
                line->setColor(value != platform::DefaultColour ? qt_colour(value) : series_colour(c));
            });
            series.push_back(line);
        }
    }
    QValueAxis* y = value_axis(m.y_axis, ys);
    style_axis(y, m.y_axis, base);
    chart.addAxis(categories, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : series) {
        chart.addSeries(s);
        s->attachAxis(categories);
        s->attachAxis(y);
    }
    for (const auto& apply : colour) apply();
}

}  // namespace

QString wrap_title(const std::string& title, const QFont& font, int width_px) {
    const QFontMetrics metrics(font);
    QStringList out;
    for (const QString& line : to_qt(title).split('\n')) {
        // The pieces the line may break between: a blank beside "=" joins.
        QStringList pieces;
        for (const QString& word : line.split(' ')) {
            if (!pieces.isEmpty() && (pieces.last().endsWith('=') || word.startsWith('=')))
                pieces.last() += ' ' + word;
            else
                pieces << word;
        }
        QString current;
        for (const QString& piece : pieces) {
            const QString candidate = current.isEmpty() ? piece : current + ' ' + piece;
            if (!current.isEmpty() && width_px > 0 && metrics.horizontalAdvance(candidate) > width_px) {
                out << current;
                current = piece;
            } else {
                current = candidate;
            }
        }
        out << current;
    }
    // As markup, a run of blanks would show as one.
    for (QString& line : out) line = line.toHtmlEscaped().replace("  ", " &nbsp;");
    return out.join("<br>");
}

QGraphicsTextItem* chart_title_item(QChart& chart) {
    for (QGraphicsItem* item : chart.childItems())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) return text;
    return nullptr;
}

void render_chart(QChart& chart, const platform::ChartModel& m, int width_px) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    const QFont base = chart.font();
    const QFont title_font = font_of(m.title_font, m.title_font_size, base);
    chart.setTitleFont(title_font);
    chart.setTitle(wrap_title(m.title, title_font, width_px - 40));

    chart.legend()->setVisible(m.show_legend);
    chart.legend()->setAlignment(Qt::AlignRight);
    chart.legend()->setFont(font_of(m.legend_font, m.legend_font_size, base));

    if (m.rows <= 0 || m.columns <= 0) return;
    if (m.type == platform::ChartType::XYScatter2D)
        add_xy_series(chart, m, base);
    else
        add_category_series(chart, m, base);
}

void fit_axis_titles(QChart& chart) {
    const qreal room = chart.plotArea().height();
    for (QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
        const QString full = axis->property(kFullTitle).toString();
        if (full.isEmpty() || room <= 0) continue;
        QString shown = full;
        const int middle = static_cast<int>(full.size() / 2);
        int blank = -1;
        for (int k = 0; k < full.size(); ++k)
            if (full[k] == ' ' && (blank < 0 || std::abs(k - middle) < std::abs(blank - middle))) blank = k;
        if (QFontMetrics(axis->titleFont()).horizontalAdvance(full) > room && blank > 0)
            shown = full.left(blank).toHtmlEscaped() + "<br>" + full.mid(blank + 1).toHtmlEscaped();
        if (axis->titleText() != shown) axis->setTitleText(shown);
    }
}

namespace {

// Room between the plot and the turned labels, and between them and the title.
constexpr qreal kLabelGap = 6;
// The chart's margins around its content; the turned labels add to the bottom one.
const QMargins kChartMargins(4, 4, 4, 4);

QBarCategoryAxis* category_axis(QChart& chart) {
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal))
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) return categories;
    return nullptr;
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setMargins(kChartMargins);
    chart()->setBackgroundRoundness(0);
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        fit_axis_titles(*chart());
        place_turned_labels();
    });
}

void ChartView::set_title() {
    chart()->setTitle(wrap_title(model_.title, chart()->titleFont(), width() - 40));
    // The lines are broken where the title may break; the chart's text item
    // must not break them again, anywhere inside a word or number, when its
    // font measures a line a little wider than the chart gave it room for.
    if (QGraphicsTextItem* title = chart_title_item(*chart())) {
        QTextOption option = title->document()->defaultTextOption();
        option.setWrapMode(QTextOption::NoWrap);
        title->document()->setDefaultTextOption(option);
    }
}

void ChartView::show_model(const platform::ChartModel& model) {
    if (drawn_ && model == model_) return;
    model_ = model;
    drawn_ = true;
    render_chart(*chart(), model_, width());
    set_title();
    // The new axes are laid out at once, so that their titles fit the plot.
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
    fit_axis_titles(*chart());
    turn_category_labels();
}

void ChartView::turn_category_labels() {
    for (QGraphicsSimpleTextItem* item : turned_labels_) delete item;
    turned_labels_.clear();
    delete turned_title_;
    turned_title_ = nullptr;
    chart()->setMargins(kChartMargins);
    QBarCategoryAxis* axis = category_axis(*chart());
    if (!axis || axis->count() == 0) return;

    // The chart keeps a label on one line within its category, less a
    // padding on each side, or cuts it to "...".
    const QFontMetricsF labels(axis->labelsFont());
    qreal widest = 0;
    for (const QString& label : axis->categories())
        widest = std::max(widest, labels.horizontalAdvance(label));
    const qreal room = chart()->plotArea().width() / axis->count() - 2 * kLabelGap;
    if (widest <= room) return;

    axis->setLabelsVisible(false);
    for (const QString& label : axis->categories()) {
        auto* item = new QGraphicsSimpleTextItem(label, chart());
        item->setFont(axis->labelsFont());
        item->setBrush(axis->labelsBrush());
        item->setRotation(-90);  // reads upwards
        turned_labels_.push_back(item);
    }
    qreal below = kLabelGap + widest + kLabelGap;
    if (axis->isTitleVisible() && !axis->titleText().isEmpty()) {
        turned_title_ = new QGraphicsSimpleTextItem(axis->property(kFullTitle).toString(), chart());
        turned_title_->setFont(axis->titleFont());
        turned_title_->setBrush(axis->titleBrush());
        axis->setTitleVisible(false);
        below += QFontMetricsF(axis->titleFont()).height();
    }
    chart()->setMargins(kChartMargins + QMargins(0, 0, 0, static_cast<int>(std::ceil(below))));
    if (QGraphicsLayout* layout = chart()->layout()) layout->activate();
    place_turned_labels();
}

void ChartView::place_turned_labels() {
    if (turned_labels_.empty()) return;
    const QRectF plot = chart()->plotArea();
    const qreal step = plot.width() / static_cast<qreal>(turned_labels_.size());
    qreal widest = 0;
    for (std::size_t k = 0; k < turned_labels_.size(); ++k) {
        QGraphicsSimpleTextItem* item = turned_labels_[k];
        const QRectF text = item->boundingRect();
        widest = std::max(widest, text.width());
        // Turned, the text runs up from the item's position; its end stands
        // just under the axis, its middle under its category's middle.
        const qreal middle = plot.left() + (static_cast<qreal>(k) + 0.5) * step;
        item->setPos(middle - text.height() / 2, plot.bottom() + kLabelGap + text.width());
    }
    if (turned_title_) {
        const QRectF text = turned_title_->boundingRect();
        turned_title_->setPos(plot.center().x() - text.width() / 2, plot.bottom() + 2 * kLabelGap + widest);
    }
}

void ChartView::resizeEvent(QResizeEvent* e) {
    QChartView::resizeEvent(e);
    // The title wraps to the new width.
    if (drawn_) set_title();
}

void ChartView::mouseReleaseEvent(QMouseEvent* e) {
    QChartView::mouseReleaseEvent(e);
    if (swallow_release_) {
        swallow_release_ = false;
        return;
    }
    if (e->button() == Qt::LeftButton) emit clicked();
}

// Space on the focused chart clicks it, as it presses a focused button.
void ChartView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        if (!e->isAutoRepeat()) emit clicked();
        return;
    }
    QChartView::keyPressEvent(e);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* e) {
    QChartView::mouseDoubleClickEvent(e);
    swallow_release_ = true;
    emit double_clicked();
}
