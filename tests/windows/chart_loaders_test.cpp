// The nine chart loaders read their own tables of the store, and a click on
// the small chart steps through them in a fixed rotation.
#include "windows/chart_loaders.h"

#include <gtest/gtest.h>

#include "app/form1.h"
#include "support/app_fixture.h"
#include "windows/chart_views.h"

namespace {

// Every table holds values that name the table, the age and the stage, and
// the age axis differs from the age index, so a loader reading the wrong
// table or the wrong x shows it.
class ChartLoaders : public AppFixture {
   protected:
    // Three stages give four series (Egg, Larv, Fema, Male), which is why stage loops run j to kM
    // + 1. Ages 0..40 give 41 data rows.
    static constexpr int kM = 3, kMaxAge = 40;
    // Per-stage values follow base + 100x + j, so Sxj(17, 2) = 11702. ZjOriginal(j) = 90 + j is
    // what the stage bar chart reads.
    void SetUp() override {
        s.NumStages = kM;
        s.MaxAge = kMaxAge;
        const char* names[] = {"", "Egg", "Larv", "Fema", "Male"};
        for (int j = 1; j <= kM + 1; ++j) {
            s.StageName(1, j) = names[j];
            s.ZjOriginal(j) = 90 + j;
        }
        for (int x = 0; x <= kMaxAge; ++x) {
            s.AgeAxis(x) = x + 0.5;
            s.Lx(x) = 1000 + x;
            s.Qx(x) = 2000 + x;
            s.Kx(x) = 3000 + x;
            s.Px(x) = 4000 + x;
            for (int j = 1; j <= kM + 1; ++j) {
                s.Sxj(x, j) = 10000 + 100 * x + j;
                s.Gxj(x, j) = 20000 + 100 * x + j;
                s.Dxj(x, j) = 30000 + 100 * x + j;
                s.Cxj(x, j) = 40000 + 100 * x + j;
            }
        }
    }
    platform::ChartModel& chart() { return form().charts.at("MSChart1"); }
};

// The case table pins each loader to its source: ShowLxCx reads Qx and ShowCx reads Kx. Only
// ShowGij, ShowLx and ShowLxCx take x from AgeAxis.
TEST_F(ChartLoaders, EachReadsItsTable) {
    const struct {
        const char* name;
        ChartLoader load;
        double base;  // the table's offset
        bool per_stage;
        bool age_axis;  // x from AgeAxis
    } cases[] = {
        {"ShowSxj", ShowSxj, 10000, true, false}, {"ShowGij", ShowGij, 20000, true, true},
        {"ShowDij", ShowDij, 30000, true, false}, {"ShowCij", ShowCij, 40000, true, false},
        {"ShowLx", ShowLx, 1000, false, true},    {"ShowLxCx", ShowLxCx, 2000, false, true},
        {"ShowCx", ShowCx, 3000, false, false},   {"ShowPx", ShowPx, 4000, false, false},
    };
    for (const auto& c : cases) {
        c.load(app.context());
        const platform::ChartModel& m = chart();
        EXPECT_EQ(m.title, age_curve_view(c.name).title) << c.name;
        // The row count is MaxAge + 2: 41 ages plus one closing row. Columns come in (x, y) pairs,
        // 2 * (kM + 1) = 8 for per-stage tables and 2 otherwise.
        ASSERT_EQ(m.rows, kMaxAge + 2) << c.name;
        ASSERT_EQ(m.columns, c.per_stage ? 2 * (kM + 1) : 2) << c.name;
        for (int k = 1; k <= m.columns / 2; ++k)
            for (int x : {0, 17, kMaxAge}) {
                // Series k uses columns 2k - 2 for x and 2k - 1 for y. For ShowDij at x = 17 and k
                // = 3, y is 30000 + 1700 + 3 = 31703.
                const double y = c.per_stage ? c.base + 100 * x + k : c.base + x;
                EXPECT_EQ(m.cells[x][2 * k - 2], c.age_axis ? x + 0.5 : x) << c.name << " x " << x;
                EXPECT_EQ(m.cells[x][2 * k - 1], y) << c.name << " x " << x << " series " << k;
            }
    }
    // The ninth loader draws bars rather than curves: one row per stage holding ZjOriginal(j), so
    // 91..94 in a single column.
    ShowStageNetPredationRate(app.context());
    EXPECT_EQ(chart().type, platform::ChartType::Bar2D);
    EXPECT_EQ(chart().cells, (std::vector<std::vector<double>>{{91}, {92}, {93}, {94}}));
}

// The example of a small cohort: m = 3, MaxAge = 40.
TEST_F(ChartLoaders, SurvivalGridOfTheExample) {
    // The closing row 41 holds x = 41 and y = 0 in every series. ShowPx instead repeats its last
    // point: the index 40 and Px(40) = 4040.
    ShowSxj(app.context());
    EXPECT_EQ(chart().rows, 42);
    EXPECT_EQ(chart().columns, 8);
    EXPECT_EQ(chart().cells[41], (std::vector<double>{41, 0, 41, 0, 41, 0, 41, 0}));
    ShowPx(app.context());
    EXPECT_EQ(chart().cells[41], (std::vector<double>{40, 4040}));
}

// Nine clicks after Basic Run drew c(x,j) (view 1 in the rotation's count).
TEST_F(ChartLoaders, RotationThroughTheNineViews) {
    // The rotation runs twice, with SASDFile10A empty and set to "Yes", each time from view 1 with
    // c(x,j) drawn. Only view 8 depends on that setting: P(x) when the value is non-empty, the
    // stage bars otherwise.
    const std::string bars = stage_bar_title();
    for (const char* sasd10a : {"", "Yes"}) {
        s.SASDFile10A = sasd10a;
        ShowCij(app.context());
        s.SmallChartNo = 1;
        std::vector<std::string> titles;
        std::vector<int> numbers;
        for (int k = 0; k < 9; ++k) {
            app.click("Form1", "MSChart1");
            titles.push_back(chart().title);
            numbers.push_back(s.SmallChartNo);
        }
        const std::string view8 = *sasd10a ? "Age-specific cumulative conversion rate" : bars;
        // SmallChartNo advances one per click from 2 to 9 and wraps to 1 on the ninth click.
        EXPECT_EQ(numbers, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 1}));
        EXPECT_EQ(titles,
                  (std::vector<std::string>{
                      bars, "Age-stage specific consumption rate", "Age-specific consumption rate",
                      "Age-stage specific growth probability", "Age-specific survival rate",
                      "Age-specific net consumption", view8, "Age-stage specific development probability",
                      "Survival rate to each age-stage group"}))
            << "SASDFile10A = " << sasd10a;
    }
}

// Buttons fill the chart without touching SmallChartNo. The chart click after Command3 still gives
// view 1, and the next gives view 2, whatever a button drew in between.
TEST_F(ChartLoaders, ButtonsLeaveTheRotationWhereItWas) {
    app.click("Form1", "Command3");  // l(x): shows the chart
    EXPECT_EQ(s.SmallChartNo, 0);
    app.click("Form1", "MSChart1");  // the first click shows view 1
    EXPECT_EQ(s.SmallChartNo, 1);
    EXPECT_EQ(chart().title, "Survival rate to each age-stage group");
    app.click("Form1", "Command3");
    app.click("Form1", "MSChart1");
    EXPECT_EQ(s.SmallChartNo, 2);
    EXPECT_EQ(chart().title, stage_bar_title());
}

// Each button loads one view and moves the focus to the next button in its row. Command15 and
// Command7 end their rows and keep the focus.
TEST_F(ChartLoaders, ButtonsAndTheirViews) {
    const struct {
        const char* button;
        const char* title;
        const char* focus;
    } cases[] = {
        {"Command16", "Survival rate to each age-stage group", "Command13"},
        {"Command13", "Age-stage specific growth probability", "Command14"},
        {"Command14", "Age-stage specific development probability", "Command15"},
        {"Command15", "Age-stage specific consumption rate", "Command15"},
        {"Command3", "Age-specific survival rate", "Command5"},
        {"Command5", "Age-specific consumption rate", "Command7"},
        {"Command7", "Age-specific net consumption", "Command7"},
    };
    for (const auto& c : cases) {
        app.click("Form1", c.button);
        EXPECT_EQ(chart().title, c.title) << c.button;
        EXPECT_EQ(form().focus, c.focus) << c.button;
    }
    // P(x) only once an SASD reader has enabled its button.
    app.click("Form1", "Command18");
    EXPECT_EQ(chart().title, "Age-specific net consumption");
    control("Command18").enabled = true;
    app.click("Form1", "Command18");
    EXPECT_EQ(chart().title, "Age-specific cumulative conversion rate");
}

// A chart click advances the rotation only while the chart is visible. At start, and after
// Command7, whose loader leaves the chart hidden, SmallChartNo stays 0. Command14's loader shows
// the chart again.
TEST_F(ChartLoaders, AHiddenChartTakesNoClicks) {
    app.click("Form1", "MSChart1");
    EXPECT_EQ(s.SmallChartNo, 0);
    app.click("Form1", "Command7");  // l(x)c(x) fills the chart but leaves it hidden
    EXPECT_FALSE(control("MSChart1").visible);
    app.click("Form1", "MSChart1");
    EXPECT_EQ(s.SmallChartNo, 0);
    app.click("Form1", "Command14");
    EXPECT_TRUE(control("MSChart1").visible);
}

}  // namespace
