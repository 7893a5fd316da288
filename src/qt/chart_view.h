#pragma once
// A chart control drawn with Qt Charts from a platform::ChartModel: XY curves
// (columns in pairs), lines over categories, or bars. The model is drawn
// anew only when it has changed.
#include <QChartView>
#include <QColor>
#include <QFont>
#include <string>
#include <vector>

class QGraphicsSimpleTextItem;
class QGraphicsTextItem;

#include "platform/form_state.h"

class ChartView : public QChartView {
    Q_OBJECT
   public:
    explicit ChartView(QWidget* parent = nullptr);
    // Draws the model unless it is the one already drawn.
    void show_model(const platform::ChartModel& model);
    const platform::ChartModel& model() const { return model_; }
    // The category labels the view draws itself, turned to read upwards,
    // when they are too wide to stand side by side under their categories
    // (the chart would cut each to "..."); empty when the chart draws them.
    // The category axis title then stands under them, drawn by the view too.
    const std::vector<QGraphicsSimpleTextItem*>& turned_labels() const { return turned_labels_; }
    QGraphicsSimpleTextItem* turned_axis_title() const { return turned_title_; }

   signals:
    void clicked();  // a click, or Space while the chart has the focus
    void double_clicked();

   protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

   private:
    void set_title();
    void turn_category_labels();
    void place_turned_labels();
    platform::ChartModel model_;
    std::vector<QGraphicsSimpleTextItem*> turned_labels_;
    QGraphicsSimpleTextItem* turned_title_ = nullptr;
    bool drawn_ = false;
    bool swallow_release_ = false;
};

// Fills `chart` from the model: series, axes, titles, legend and colours.
// `width_px` is the width the title wraps to.
void render_chart(QChart& chart, const platform::ChartModel& model, int width_px);

// A vertical axis title longer than the plot is high is shown over two lines,
// broken at the blank nearest its middle (the chart would cut it short).
void fit_axis_titles(QChart& chart);

// The colour of series `k` (from 0) that the model leaves to the chart: one
// of fifteen distinct colours, repeated after the fifteenth.
QColor series_colour(int k);

// The title as chart-title HTML: a line feed starts a new line and a line
// longer than `width_px` in `font` wraps between words, never at a blank
// beside "=", so that a label stays with its number ("Max =148.6"); blanks
// show as many as there are.
QString wrap_title(const std::string& title, const QFont& font, int width_px);

// The chart's title item (its only text item of its own), or nullptr.
QGraphicsTextItem* chart_title_item(QChart& chart);
