// Loading the small chart: the age-curve family and the stage bar chart, as
// one table over the views, on a small store.
#include "windows/chart_views.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

class ChartViews : public AppFixture {
   protected:
    void SetUp() override {
        s.NumStages = 3;  // Egg, Larva, adults: series for Egg, Larv, Fema, Male
        s.MaxAge = 40;
        // Index 0 is unused. StageName(1, j) for j = 1..4 supplies the series labels and the bar
        // labels.
        const char* names[] = {"", "Egg", "Larv", "Fema", "Male"};
        for (int j = 1; j <= 4; ++j) s.StageName(1, j) = names[j];
    }
    platform::ChartModel& chart() { return form().charts.at("MSChart1"); }
    // A table value that tells age and stage apart.
    static double value(long x, long j) { return 100.0 * j + x; }
    static double axis(long x) { return static_cast<double>(x); }
};

// Each row fixes what load_age_curves must apply for one view from age_curve_view. A fixed y axis
// has a maximum of 1.1, and an empty focus means the focus stays on Command1.
TEST_F(ChartViews, AgeCurvesFollowTheirMemberTable) {
    const struct {
        const char* loader;
        int columns;
        const char* title;
        const char* y_title;
        const char* x_title;
        bool fixed;
        int divisions;
        bool legend;
        bool visible_after;
        bool labels_hidden;
        const char* focus;
    } cases[] = {
        {"ShowSxj", 8, "Survival rate to each age-stage group", "S(i,j)", "age", true, 11, true, true, false,
         "Command13"},
        {"ShowGij", 8, "Age-stage specific growth probability", "g(x,j)", "Age", true, 11, true, true, true,
         "Command14"},
        {"ShowDij", 8, "Age-stage specific development probability", "d(x,j)", "Age", true, 11, true, true,
         true, "Command15"},
        {"ShowCij", 8, "Age-stage specific consumption rate", "c(x,j)", "Age", false, 0, true, true, false,
         ""},
        {"ShowLx", 2, "Age-specific survival rate", "l(x)", "Age", true, 0, false, true, false, "Command5"},
        {"ShowLxCx", 2, "Age-specific net consumption", "l(x)*c(x)", "Age", false, 0, false, false, false,
         ""},
        {"ShowCx", 2, "Age-specific consumption rate", "c(x)", "Age", false, 0, false, true, true,
         "Command7"},
        {"ShowPx", 2, "Age-specific cumulative conversion rate", "P(x)", "Age", false, 0, false, true, true,
         "Command7"},
    };
    for (const auto& c : cases) {
        // All cases share one session, so the labels, chart visibility, focus and LoopJ are reset
        // first. Otherwise a value left by an earlier view could satisfy a later check.
        AppSession& a = *this;
        a.control("Label13").visible = a.control("Label14").visible = true;
        a.control("MSChart1").visible = false;
        a.form().focus = "Command1";
        s.LoopJ = 0;

        load_age_curves(a.app.context(), age_curve_view(c.loader), value, axis);
        const platform::ChartModel& m = a.form().charts.at("MSChart1");
        EXPECT_EQ(m.type, platform::ChartType::XYScatter2D) << c.loader;
        EXPECT_EQ(m.rows, 42) << c.loader;
        EXPECT_EQ(m.columns, c.columns) << c.loader;
        EXPECT_EQ(m.title, c.title) << c.loader;
        EXPECT_EQ(m.title_font_size, 14) << c.loader;
        EXPECT_EQ(m.y_axis.title, c.y_title) << c.loader;
        EXPECT_EQ(m.x_axis.title, c.x_title) << c.loader;
        EXPECT_EQ(m.y_axis.automatic, !c.fixed) << c.loader;
        if (c.fixed) {
            EXPECT_DOUBLE_EQ(m.y_axis.maximum, 1.1) << c.loader;
        }
        EXPECT_EQ(m.y_axis.major_divisions, c.divisions) << c.loader;
        EXPECT_EQ(m.show_legend, c.legend) << c.loader;
        // ShowLxCx is the only view that leaves the chart hidden after loading.
        EXPECT_EQ(a.control("MSChart1").visible, c.visible_after) << c.loader;
        EXPECT_EQ(!a.control("Label13").visible && !a.control("Label14").visible, c.labels_hidden)
            << c.loader;
        EXPECT_EQ(a.form().focus, *c.focus ? c.focus : "Command1") << c.loader;

        // Every series: rows 1..41 hold (x, value), row 42 closes the curve.
        const bool repeats = std::string(c.loader) == "ShowPx";
        for (int k = 1; k <= c.columns / 2; ++k) {
            // Two-column views read stage 1 only, so their last value is value(40, 1) = 140.
            // Per-stage series k ends at value(40, k), for example 340 for k = 3.
            const double last = value(40, c.columns == 2 ? 1 : k);
            EXPECT_EQ(m.cells[0][2 * k - 2], 0) << c.loader;
            EXPECT_EQ(m.cells[40][2 * k - 2], 40) << c.loader;
            EXPECT_EQ(m.cells[40][2 * k - 1], last) << c.loader;
            EXPECT_EQ(m.cells[41][2 * k - 2], repeats ? 40 : 41) << c.loader << " series " << k;
            EXPECT_EQ(m.cells[41][2 * k - 1], repeats ? last : 0) << c.loader << " series " << k;
        }
        // Per-stage views label the x column of each pair with the stage name and leave the y
        // column blank.
        if (c.columns == 8) {
            EXPECT_EQ(m.column_labels,
                      (std::vector<std::string>{"Egg", "", "Larv", "", "Fema", "", "Male", ""}));
            // LoopJ ends at 5, one past stage 4, only when a stage loop ran.
            EXPECT_EQ(a.s.LoopJ, 5) << c.loader;
        } else {
            EXPECT_EQ(m.column_labels, (std::vector<std::string>{"", ""}));
            EXPECT_EQ(a.s.LoopJ, 0) << c.loader;
        }
        // LoopI ends at 42, the row count, and ChartX at the x written in the closing row.
        EXPECT_EQ(a.s.LoopI, 42) << c.loader;
        EXPECT_EQ(a.s.ChartX, repeats ? 40 : 41) << c.loader;
    }
}

// Each load sets colours and legend fonts from its own view. A view that names none gets the
// chart's default (DefaultColour, legend size 0), not what the previous load set, as the ShowLxCx
// load after ShowPx checks.
TEST_F(ChartViews, CurveAndGridColoursAndLegendFonts) {
    AppContext& ctx = app.context();
    load_age_curves(ctx, age_curve_view("ShowLx"), value, axis);
    EXPECT_EQ(chart().series_colours[0], platform::rgb(255, 0, 0));
    EXPECT_EQ(chart().y_axis.grid_colour, platform::rgb(0, 255, 0));
    load_age_curves(ctx, age_curve_view("ShowCx"), value, axis);
    EXPECT_EQ(chart().series_colours[0], platform::rgb(0, 0, 255));
    EXPECT_EQ(chart().y_axis.grid_colour, platform::ColourBlack);
    load_age_curves(ctx, age_curve_view("ShowPx"), value, axis);
    EXPECT_EQ(chart().series_colours[0], platform::rgb(255, 0, 0));
    EXPECT_EQ(chart().y_axis.grid_colour, platform::rgb(255, 0, 0));
    EXPECT_EQ(chart().legend_font_size, 12);
    EXPECT_EQ(chart().legend_font, "Times New Roman");
    // A default colour is the chart's own, not the colour an earlier view left.
    load_age_curves(ctx, age_curve_view("ShowLxCx"), value, axis);
    EXPECT_EQ(chart().series_colours[0], platform::DefaultColour);
    EXPECT_EQ(chart().legend_font_size, 0);
    load_age_curves(ctx, age_curve_view("ShowSxj"), value, axis);
    EXPECT_EQ(chart().legend_font_size, 10);
}

TEST_F(ChartViews, AxisValuesComeFromTheirSource) {
    // With an axis source of 0.5x, row 10 gets x = 5. The closing row still gets 41, so its x does
    // not come from the axis source.
    load_age_curves(app.context(), age_curve_view("ShowGij"), value, [](long x) { return 0.5 * x; });
    EXPECT_EQ(chart().cells[10][0], 5);
    EXPECT_EQ(chart().cells[41][0], 41);  // the closing row is one past the last age index
}

// Each value callback records the chart's visibility at the moment a cell is read. ShowCij shows
// the chart before filling it, while ShowSxj fills it hidden and shows it only at the end.
TEST_F(ChartViews, ShowCijIsShownBeforeItIsFilled) {
    bool visible_while_filling = false;
    load_age_curves(
        app.context(), age_curve_view("ShowCij"),
        [&](long x, long j) {
            visible_while_filling = control("MSChart1").visible;
            return value(x, j);
        },
        axis);
    EXPECT_TRUE(visible_while_filling);
    control("MSChart1").visible = false;
    visible_while_filling = true;
    load_age_curves(
        app.context(), age_curve_view("ShowSxj"),
        [&](long x, long j) {
            // The && keeps the flag false once any read has seen the chart hidden.
            visible_while_filling = visible_while_filling && control("MSChart1").visible;
            return value(x, j);
        },
        axis);
    EXPECT_FALSE(visible_while_filling);
    EXPECT_TRUE(control("MSChart1").visible);
}

// With values of 1.5j, the Male bar (j = 4) is 6. Unlike the curve views, this load hides no label
// and moves no focus, and LoopI ends at 5, one past stage 4.
TEST_F(ChartViews, StageBarsOnePerStageColumn) {
    control("Label13").visible = true;
    form().focus = "Command1";
    load_stage_bars(app.context(), [](long j) { return 1.5 * j; });
    const platform::ChartModel& m = chart();
    EXPECT_EQ(m.type, platform::ChartType::Bar2D);
    EXPECT_EQ(m.rows, 4);
    EXPECT_EQ(m.columns, 1);
    EXPECT_EQ(m.row_labels, (std::vector<std::string>{"Egg", "Larv", "Fema", "Male"}));
    EXPECT_EQ(m.cells[3][0], 6);
    EXPECT_FALSE(m.show_legend);
    EXPECT_EQ(m.title, stage_bar_title());
    // The title begins with the y-axis text and a newline, 25 characters, and stage_bar_title
    // supplies the rest.
    EXPECT_EQ(m.title.substr(0, 25), "Stage net predation rate\n");
    EXPECT_EQ(m.bar_fill_colour, platform::rgb(255, 0, 0));
    EXPECT_EQ(m.bar_edge_colour, platform::rgb(0, 0, 0));
    EXPECT_TRUE(m.y_axis.automatic);
    EXPECT_EQ(m.y_axis.title, "Stage net predation rate");
    EXPECT_EQ(m.y_axis.title_font_size, 12);
    EXPECT_EQ(m.x_axis.title, "Stage");
    EXPECT_EQ(s.LoopI, 5);
    EXPECT_TRUE(control("MSChart1").visible);
    EXPECT_TRUE(control("Label13").visible);  // no label hidden, the focus stays
    EXPECT_EQ(form().focus, "Command1");
}

// With no stages and MaxAge 0, a load still yields one series with the rows (0, 0) and the closing
// (1, 0). It also yields one bar holding 0 under the empty stage name.
TEST_F(ChartViews, BeforeAnyDataFileOneEmptySeriesAndOneEmptyBar) {
    s.NumStages = 0;
    s.MaxAge = 0;
    s.StageName(1, 1) = "";
    load_age_curves(
        app.context(), age_curve_view("ShowSxj"), [](long, long) { return 0.0; }, axis);
    EXPECT_EQ(chart().rows, 2);
    EXPECT_EQ(chart().columns, 2);
    EXPECT_EQ(chart().cells, (std::vector<std::vector<double>>{{0, 0}, {1, 0}}));
    EXPECT_EQ(chart().column_labels[0], "");
    load_stage_bars(app.context(), [](long) { return 0.0; });
    EXPECT_EQ(chart().rows, 1);
    EXPECT_EQ(chart().row_labels[0], "");
    EXPECT_EQ(chart().cells[0][0], 0);
}

// Fourteen stages give 15 series, so 30 columns, and MaxAge 605 gives 607 rows. The closing row
// 606 holds x = 606 in column 28, the x column of series 15.
TEST_F(ChartViews, TheLargestGrid) {
    s.NumStages = 14;
    s.MaxAge = 605;
    load_age_curves(app.context(), age_curve_view("ShowDij"), value, axis);
    EXPECT_EQ(chart().columns, 30);
    EXPECT_EQ(chart().rows, 607);
    EXPECT_EQ(chart().cells[606][28], 606);
}

}  // namespace
