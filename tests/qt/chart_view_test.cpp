// Charts drawn from their models with Qt Charts.
#include "qt/chart_view.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QValueAxis>

#include "qt_test_app.h"

namespace {

// Two curves in column pairs, as the age-stage views fill them.
platform::ChartModel two_curves() {
    // Three rows and four columns, read as x,y column pairs. Columns 1-2 make the first curve and
    // 3-4 the second, so only the labels and colours at the first column of each pair (indices 0
    // and 2) name and colour a series.
    platform::ChartModel m;
    m.type = platform::ChartType::XYScatter2D;
    m.title = "Survival rate to each age-stage group";
    m.title_font_size = 14;
    m.title_font = "Times New Roman";
    m.resize(3, 4);
    m.column_labels[0] = "Egg";
    m.column_labels[2] = "Fema";
    m.series_colours[0] = platform::ColourRed;
    // Each row holds x then y for each pair. cell is 1-based, hence r - 1 and c - 1 into this
    // 0-based table.
    const double data[3][4] = {{0, 1, 0, 0}, {1, 0.5, 1, 0.4}, {2, 0, 2, 0}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) m.cell(r, c) = data[r - 1][c - 1];
    m.show_legend = true;
    // A fixed scale from 0 to 1.1 in 11 divisions puts a tick every 0.1, which the first test
    // checks as 12 ticks.
    m.y_axis.automatic = false;
    m.y_axis.maximum = 1.1;
    m.y_axis.major_divisions = 11;
    m.y_axis.title = "S(i,j)";
    m.y_axis.grid_colour = platform::rgb(0, 255, 0);
    m.x_axis.title = "age";
    return m;
}

// Only the chart's series of type T, in the chart's order, found by qobject_cast. Other kinds are
// skipped, so an index into the result counts series of that type alone.
template <class T>
std::vector<T*> series_of(QChart& chart) {
    std::vector<T*> out;
    for (QAbstractSeries* s : chart.series())
        if (auto* t = qobject_cast<T*>(s)) out.push_back(t);
    return out;
}

// The first vertical axis as a value axis. It is null when the chart has no vertical axis or the
// axis is of another kind, so the tests assert before use.
QValueAxis* vertical_axis(QChart& chart) {
    const auto axes = chart.axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

TEST(ChartView, XYCurvesComeFromColumnPairs) {
    qt_test_app();
    QChart chart;
    render_chart(chart, two_curves(), 600);
    // Four columns give two lines, one per column pair. Their points are (column 1, column 2) and
    // (column 3, column 4) of each row.
    const auto lines = series_of<QLineSeries>(chart);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->name(), "Egg");
    EXPECT_EQ(lines[1]->name(), "Fema");
    EXPECT_EQ(lines[0]->points(), (QList<QPointF>{{0, 1}, {1, 0.5}, {2, 0}}));
    EXPECT_EQ(lines[1]->points(), (QList<QPointF>{{0, 0}, {1, 0.4}, {2, 0}}));
    EXPECT_EQ(lines[0]->color(), QColor(255, 0, 0));
    EXPECT_TRUE(chart.legend()->isVisible());
    EXPECT_EQ(chart.legend()->alignment(), Qt::AlignRight);

    QValueAxis* y = vertical_axis(chart);
    ASSERT_NE(y, nullptr);
    EXPECT_DOUBLE_EQ(y->max(), 1.1);
    EXPECT_DOUBLE_EQ(y->min(), 0);
    EXPECT_EQ(y->tickCount(), 12);  // a grid line every 0.1
    EXPECT_EQ(y->titleText(), "S(i,j)");
    EXPECT_EQ(y->gridLinePen().color(), QColor(0, 255, 0));
    EXPECT_EQ(chart.axes(Qt::Horizontal).first()->titleText(), "age");
    EXPECT_EQ(chart.titleFont().pointSize(), 14);
}

// A fixed scale without divisions, as l(x) has: the end stays at 1.1, the
// ticks stand at 0, 0.2, ..., 1.0.
TEST(ChartView, AFixedScaleWithoutDivisionsTicksAtRoundSteps) {
    qt_test_app();
    platform::ChartModel m = two_curves();
    // Zero divisions on a fixed scale leaves the spacing to the view. It must give dynamic ticks
    // anchored at 0 every 0.2, so over 0..1.1 the last tick is at 1.0, short of the 1.1 end.
    m.y_axis.major_divisions = 0;
    QChart chart;
    render_chart(chart, m, 600);
    QValueAxis* y = vertical_axis(chart);
    ASSERT_NE(y, nullptr);
    EXPECT_DOUBLE_EQ(y->max(), 1.1);
    EXPECT_DOUBLE_EQ(y->min(), 0);
    EXPECT_EQ(y->tickType(), QValueAxis::TicksDynamic);
    EXPECT_DOUBLE_EQ(y->tickAnchor(), 0);
    EXPECT_DOUBLE_EQ(y->tickInterval(), 0.2);
}

// A model of fifteen series, each kind of chart: every series has its own
// colour; a colour the model sets stays.
TEST(ChartView, FifteenSeriesHaveFifteenColours) {
    qt_test_app();
    // Each kind with the columns one series takes: an x,y pair for scatter, one column for lines
    // and bars. So 15 series need 30 or 15 columns.
    const struct {
        platform::ChartType type;
        int columns_per_series;
    } kinds[] = {{platform::ChartType::XYScatter2D, 2},
                 {platform::ChartType::Line2D, 1},
                 {platform::ChartType::Bar2D, 1}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        platform::ChartModel m;
        m.type = kind.type;
        m.resize(3, 15 * kind.columns_per_series);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= m.columns; ++c) m.cell(r, c) = r * c;
        QChart chart;
        render_chart(chart, m, 600);
        std::vector<QColor> colours;
        // Line charts give one colour per line series. A bar chart gives one bar set per model
        // series inside its bar series, so both are gathered to reach 15.
        for (QLineSeries* line : series_of<QLineSeries>(chart)) colours.push_back(line->color());
        for (QBarSeries* bars : series_of<QBarSeries>(chart))
            for (QBarSet* set : bars->barSets()) colours.push_back(set->color());
        ASSERT_EQ(colours.size(), 15u);
        // Every pair is compared, 105 comparisons for 15 colours, and each pair must differ.
        for (std::size_t a = 0; a < colours.size(); ++a)
            for (std::size_t b = a + 1; b < colours.size(); ++b)
                EXPECT_NE(colours[a], colours[b]) << a << " and " << b;

        // Series colours are indexed by the first column of a series, counted from 0. For scatter
        // that is 2, the start of the second pair; for lines and bars it is 1.
        const int second = kind.columns_per_series;  // the column that colours series 2
        m.series_colours[static_cast<std::size_t>(second)] = platform::rgb(0, 0, 255);
        // The same chart is rendered again. If the earlier series stayed in it, index 1 would
        // still be the old second series with its old colour, and the check below would fail.
        render_chart(chart, m, 600);
        QColor shown;
        // For bars the second series is the second bar set of the one bar series, not a second
        // series object.
        if (kind.type == platform::ChartType::Bar2D)
            shown = series_of<QBarSeries>(chart)[0]->barSets()[1]->color();
        else
            shown = series_of<QLineSeries>(chart)[1]->color();
        EXPECT_EQ(shown, QColor(0, 0, 255));
    }
}

// A value axis title longer than the plot is high goes over two lines
// instead of being cut short; one that fits stays on one line.
TEST(ChartView, LongAxisTitlesBreakIntoTwoLines) {
    qt_test_app();
    platform::ChartModel m = two_curves();
    m.y_axis.title = "Stage net predation rate";
    m.y_axis.title_font_size = 12;
    // At 160 the plot is too short for the 12-point title, and at 600 it fits. The last check pins
    // which height is which.
    for (const int height : {160, 600}) {
        ChartView view;
        view.resize(500, height);
        view.show();
        QApplication::processEvents();
        view.show_model(m);
        QValueAxis* y = vertical_axis(*view.chart());
        ASSERT_NE(y, nullptr);
        // The title runs along the plot's height, so its width in its own font is measured against
        // that height. A longer title is split at a space into two lines joined by <br>.
        const bool fits = QFontMetrics(y->titleFont()).horizontalAdvance("Stage net predation rate") <=
                          view.chart()->plotArea().height();
        EXPECT_EQ(y->titleText(), fits ? "Stage net predation rate" : "Stage net<br>predation rate")
            << height;
        EXPECT_EQ(fits, height == 600);
    }
}

TEST(ChartView, AutomaticScaleTakesInTheData) {
    qt_test_app();
    platform::ChartModel m = two_curves();
    // A default AxisScale is automatic, so the range must widen to take in the 7.3 written into
    // row 2, column 2.
    m.y_axis = platform::AxisScale{};
    m.cell(2, 2) = 7.3;
    QChart chart;
    render_chart(chart, m, 600);
    QValueAxis* y = vertical_axis(chart);
    ASSERT_NE(y, nullptr);
    EXPECT_LE(y->min(), 0);
    EXPECT_GE(y->max(), 7.3);
}

TEST(ChartView, BarsHaveOneCategoryPerRowEvenWithRepeatedLabels) {
    qt_test_app();
    platform::ChartModel m;
    m.type = platform::ChartType::Bar2D;
    m.resize(4, 1);
    // The two empty labels repeat each other, yet the axis must keep four categories, one per row,
    // instead of merging them by label.
    const char* labels[] = {"Egg", "Larv", "", ""};
    for (int r = 1; r <= 4; ++r) {
        m.row_labels[static_cast<std::size_t>(r - 1)] = labels[r - 1];
        // Values 1.5, 3, 4.5 and 6, so the bar at index 3 is 6.
        m.cell(r, 1) = r * 1.5;
    }
    m.bar_fill_colour = platform::ColourRed;
    m.bar_edge_colour = platform::ColourBlack;
    QChart chart;
    render_chart(chart, m, 600);
    const auto bars = series_of<QBarSeries>(chart);
    ASSERT_EQ(bars.size(), 1u);
    ASSERT_EQ(bars[0]->count(), 1);
    QBarSet* set = bars[0]->barSets().first();
    EXPECT_EQ(set->count(), 4);
    EXPECT_DOUBLE_EQ(set->at(3), 6);
    EXPECT_EQ(set->color(), QColor(255, 0, 0));
    EXPECT_EQ(set->borderColor(), QColor(0, 0, 0));
    auto* categories = qobject_cast<QBarCategoryAxis*>(chart.axes(Qt::Horizontal).first());
    ASSERT_NE(categories, nullptr);
    EXPECT_EQ(categories->count(), 4);
    // show_legend is not set in this model, and the legend stays hidden.
    EXPECT_FALSE(chart.legend()->isVisible());
}

TEST(ChartView, TitlesBreakAtLineFeedsAndWrapLongLines) {
    qt_test_app();
    // Wrapped to 300 pixels in 14-point Times New Roman. The line feed must end the first line,
    // and every line must fit 300 pixels. Joining the lines with single spaces gives back the
    // text, with the line feed read as a space.
    QFont font("Times New Roman");
    font.setPointSize(14);
    const std::string title =
        "Stage net predation rate\nBecause age-specific life table cannot group individuals into stages, you "
        "will unable to get these data by using traditional female age-specific life tables.";
    const QString wrapped = wrap_title(title, font, 300);
    const QStringList lines = wrapped.split("<br>");
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], "Stage net predation rate");
    const QFontMetrics metrics(font);
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), 300) << line.toStdString();
    EXPECT_EQ(
        lines.join(' ').toStdString(),
        "Stage net predation rate Because age-specific life table cannot group individuals into stages, you "
        "will unable to get these data by using traditional female age-specific life tables.");
    // Markup in a title is shown as text.
    EXPECT_EQ(wrap_title("a<b", font, 300), "a&lt;b");
}

TEST(ChartView, RedrawsOnlyAChangedModel) {
    qt_test_app();
    ChartView view;
    view.resize(500, 400);
    platform::ChartModel m = two_curves();
    view.show_model(m);
    QAbstractSeries* first = view.chart()->series().first();
    // Showing an equal model keeps the same series object, so nothing is rebuilt. A change of one
    // cell rebuilds the chart, still with two series and the new first point (0, 0.9).
    view.show_model(m);
    EXPECT_EQ(view.chart()->series().first(), first);
    m.cell(1, 2) = 0.9;
    view.show_model(m);
    ASSERT_EQ(view.chart()->series().size(), 2);
    EXPECT_EQ(qobject_cast<QLineSeries*>(view.chart()->series().first())->at(0), QPointF(0, 0.9));
}

TEST(ChartView, AnEmptyModelDrawsNoSeries) {
    qt_test_app();
    QChart chart;
    render_chart(chart, platform::ChartModel{}, 400);
    EXPECT_TRUE(chart.series().isEmpty());
    render_chart(chart, two_curves(), 400);
    // An empty model after a full one clears what the earlier model drew, axes included.
    render_chart(chart, platform::ChartModel{}, 400);
    EXPECT_TRUE(chart.series().isEmpty());
    EXPECT_TRUE(chart.axes().isEmpty());
}

}  // namespace

namespace {

// Every text the view shows (the chart's own items and those the view adds).
QStringList texts_shown(ChartView& view) {
    // Both kinds of text item are read, the rich one as plain text, so every visible text counts
    // whichever item draws it. Hidden items are skipped, so a hidden label does not count as
    // shown.
    QStringList shown;
    for (QGraphicsItem* item : view.scene()->items()) {
        if (!item->isVisible()) continue;
        if (auto* t = dynamic_cast<QGraphicsTextItem*>(item)) shown << t->toPlainText();
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item)) shown << t->text();
    }
    return shown;
}

// A bar chart of one count per category, as the frequency chart and the
// stage bars are.
platform::ChartModel bars_labelled(const std::vector<std::string>& labels, const std::string& axis_title) {
    // One row per label and one column, so one bar set with one bar per category. Values k % 7 run
    // from 0 to 6, giving the axis a range.
    platform::ChartModel m;
    m.type = platform::ChartType::Bar2D;
    m.resize(static_cast<int>(labels.size()), 1);
    for (std::size_t k = 0; k < labels.size(); ++k) {
        m.row_labels[k] = labels[k];
        m.cell(static_cast<int>(k) + 1, 1) = static_cast<double>(k % 7);
    }
    m.x_axis.title = axis_title;
    m.x_axis.title_font_size = 14;
    m.x_axis.title_font = "Times New Roman";
    return m;
}

// The frequency chart's 23 class centres, as the bootstrap labels them.
std::vector<std::string> frequency_labels() {
    // The first label is " 0", then " 1047.65", " 1094.65" and so on up to " 2034.65" at c = 22,
    // each with a leading space.
    std::vector<std::string> labels = {" 0"};
    for (int c = 1; c < 23; ++c) labels.push_back(" " + std::to_string(1000 + 47 * c) + ".65");
    return labels;
}

// The stages of a cohort of 12 stages, as the stage bars label them.
std::vector<std::string> twelve_stage_labels() {
    // Eleven "Stag" labels, then "Fema" and "Male": 13 labels with repeats, which the axis must
    // keep as 13 categories.
    std::vector<std::string> labels;
    for (int j = 1; j <= 11; ++j) labels.push_back("Stag");
    labels.push_back("Fema");
    labels.push_back("Male");
    return labels;
}

// Category labels show whole at the size of the main window's chart: labels
// too wide to stand side by side are turned to read upwards, each under its
// own category, clear of its neighbours, inside the chart, with the axis
// title under them; labels that fit stay as the chart lays them out.
TEST(ChartView, CategoryLabelsShowWhole) {
    qt_test_app();
    const struct {
        const char* what;
        std::vector<std::string> labels;
        std::string axis_title;
        bool turned;
    } cases[] = {
        {"23 frequency classes", frequency_labels(), "", true},
        {"the stages of a 12-stage cohort", twelve_stage_labels(), "Stage", true},
        {"four stages", {"Egg", "Larv", "Fema", "Male"}, "Stage", false},
    };
    for (const auto& c : cases) {
        ChartView view;
        // 512 by 396 pixels, the integer results of these divisions.
        view.resize(7680 / 15, 5940 / 15);
        view.show();
        view.show_model(bars_labelled(c.labels, c.axis_title));
        QApplication::processEvents();
        const QStringList shown = texts_shown(view);
        for (const std::string& label : c.labels)
            EXPECT_TRUE(shown.contains(QString::fromStdString(label))) << c.what << ": " << label;
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains("...")) << c.what << ": " << text.toStdString();
        if (!c.axis_title.empty()) {
            EXPECT_TRUE(shown.contains(QString::fromStdString(c.axis_title))) << c.what;
        }

        // turned_labels has one item per category when the view turns labels, and none when they
        // fit, so its size shows which layout was chosen.
        ASSERT_EQ(view.turned_labels().size(), c.turned ? c.labels.size() : 0u) << c.what;
        if (!c.turned) continue;
        // The plot area and the whole chart are mapped to scene coordinates, the same ones
        // sceneBoundingRect gives the turned labels, so the rectangles compare directly.
        const QRectF plot = view.chart()->mapRectToScene(view.chart()->plotArea());
        const QRectF inside = view.chart()->mapRectToScene(view.chart()->rect());
        // step is the width of one category slot. Label k must be no wider than a slot, with its
        // centre between left + k*step and left + (k+1)*step.
        const qreal step = plot.width() / static_cast<qreal>(c.labels.size());
        QRectF previous;
        qreal lowest = 0;
        for (std::size_t k = 0; k < c.labels.size(); ++k) {
            const QRectF at = view.turned_labels()[k]->sceneBoundingRect();
            EXPECT_LE(at.width(), step) << c.what << " " << k;
            EXPECT_TRUE(inside.contains(at)) << c.what << " " << k;
            EXPECT_GE(at.top(), plot.bottom()) << c.what << " " << k;
            EXPECT_GE(at.center().x(), plot.left() + step * static_cast<qreal>(k)) << c.what << " " << k;
            EXPECT_LE(at.center().x(), plot.left() + step * static_cast<qreal>(k + 1)) << c.what << " " << k;
            // previous starts as a null rectangle, which intersects nothing, so the first label
            // passes. Each later label must not touch the one before it.
            EXPECT_FALSE(at.intersects(previous)) << c.what << " " << k;
            previous = at;
            // lowest follows the lowest label edge, so the axis title can be required to start
            // below all of them.
            lowest = std::max(lowest, at.bottom());
        }
        if (!c.axis_title.empty()) {
            ASSERT_NE(view.turned_axis_title(), nullptr) << c.what;
            const QRectF title = view.turned_axis_title()->sceneBoundingRect();
            EXPECT_GE(title.top(), lowest) << c.what;
            EXPECT_TRUE(inside.contains(title)) << c.what;
        }
    }
}

// The lines of the chart's title as laid out on the screen.
QStringList title_lines(ChartView& view) {
    QStringList lines;
    // Lines are read from each block's text layout, so lines the document wrapped count as well as
    // paragraph breaks. Each line is trimmed, dropping the space a break falls on.
    QGraphicsTextItem* title = chart_title_item(*view.chart());
    if (!title) return lines;
    for (QTextBlock b = title->document()->begin(); b.isValid(); b = b.next())
        for (int l = 0; l < b.layout()->lineCount(); ++l) {
            const QTextLine line = b.layout()->lineAt(l);
            lines << b.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    return lines;
}

// The frequency chart's title breaks between its items only: never inside a
// number, never between a label and its number, also when the chart's text
// item is given a little less room than its lines measure (as a desktop
// font's hinting may do).
TEST(ChartView, TheFrequencyTitleBreaksBetweenItsItems) {
    qt_test_app();
    platform::ChartModel m = bars_labelled(frequency_labels(), "");
    m.title_font = "Arial";
    m.title_font_size = 10;
    // Three titles whose numbers differ in length, so the breaks fall in different places.
    const char* titles[] = {
        "C0: Bootstrap number = 20000.  Min =56.9. Mean=108.03. Max =148.95. SE =12.186",
        "C0: Bootstrap number = 100000.  Min =1234.56. Mean=2345.67. Max =3456.78. SE =123.456",
        "C0: Bootstrap number = 2000.  Min =0. Mean=0.01. Max =0.02. SE =0.001",
    };
    for (const char* text : titles) {
        m.title = text;
        ChartView view;
        view.resize(7680 / 15, 5940 / 15);
        view.show();
        view.show_model(m);
        QApplication::processEvents();
        QGraphicsTextItem* title = chart_title_item(*view.chart());
        ASSERT_NE(title, nullptr);
        // First as laid out, then with 12 pixels less text width, which makes the document wrap
        // again more narrowly. The rules must hold both times.
        for (qreal less : {0.0, 12.0}) {
            if (less > 0) title->setTextWidth(title->textWidth() - less);
            const QStringList lines = title_lines(view);
            // Non-breaking spaces in the laid-out text are read as plain spaces. The lines joined
            // by spaces must then give back the title exactly, so no character is lost or added.
            EXPECT_EQ(lines.join(' ').replace(QChar(0xA0), ' ').toStdString(), text);
            for (const QString& line : lines) {
                EXPECT_FALSE(line.isEmpty()) << text;
                // A line must not start with a digit, "." or "=", which would split a number or a
                // label's "=" from what precedes it. It must not end in "=", " Max" or " Min",
                // which would part a label from its number.
                EXPECT_FALSE(line[0].isDigit() || line[0] == '.' || line[0] == '=') << line.toStdString();
                EXPECT_FALSE(line.endsWith('=') || line.endsWith(" Max") || line.endsWith(" Min"))
                    << line.toStdString();
            }
        }
    }
}

}  // namespace
