// The large chart window: its seven charts drawn from the store in its own
// look, the focus moves, and the ways back and out.
#include "windows/large_chart_window.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "windows/chart_loaders.h"

namespace {

// Fixture with three stages plus a fourth name, ages 0 to 20, and every table filled with values
// that name their table, age and stage. It then opens grafform through the main window's Command4.
class LargeChart : public AppFixture {
   protected:
    void SetUp() override {
        s.NumStages = 3;
        s.MaxAge = 20;
        // Index 0 is empty so that names[j] lines up with the 1-based stage index j.
        const char* names[] = {"", "Egg", "Larv", "Fema", "Male"};
        for (int j = 1; j <= 4; ++j) s.StageName(1, j) = names[j];
        for (int x = 0; x <= 20; ++x) {
            // Ages sit at x + 0.5. A chart whose first x is 0.5 takes its x column from AgeAxis;
            // one whose first x is 0 does not.
            s.AgeAxis(x) = x + 0.5;
            s.Lx(x) = 1000 + x;
            s.Qx(x) = 2000 + x;
            s.Kx(x) = 3000 + x;
            for (int j = 1; j <= 4; ++j) {
                // Each stage table value is base + 100 * age + stage. For example, Sxj at age 0,
                // stage 1 is 10001, the first_y expected for Command16.
                s.Sxj(x, j) = 10000 + 100 * x + j;
                s.Gxj(x, j) = 20000 + 100 * x + j;
                s.Dxj(x, j) = 30000 + 100 * x + j;
                s.Cxj(x, j) = 40000 + 100 * x + j;
            }
        }
        // The opener starts disabled, so it is enabled before the click.
        control("Command4").enabled = true;
        app.click("Form1", "Command4");
    }
    platform::FormState& window() { return form("grafform"); }
    platform::ChartModel& chart() { return window().charts.at("MSChart1"); }
};

TEST_F(LargeChart, OpensOnTheSurvivalChart) {
    EXPECT_TRUE(window().visible);
    EXPECT_FALSE(form("Form1").visible);
    EXPECT_EQ(window().caption, "Grafform");
    EXPECT_EQ(chart().title, "Survival rate to each age-stage group");
    // There are 8 columns: each stage name is followed by an empty label, as column_labels shows.
    EXPECT_EQ(chart().columns, 8);
    EXPECT_EQ(chart().column_labels,
              (std::vector<std::string>{"Egg", "", "Larv", "", "Fema", "", "Male", ""}));
    EXPECT_EQ(chart().legend_font_size, 8);
    EXPECT_EQ(window().focus, "Command16");
    EXPECT_TRUE(window().at("MSChart1").visible);
    // Every button stands in the frame.
    for (const char* b : {"Command16", "Command13", "Command14", "Command15", "Command5", "Command3",
                          "Command7", "Command1", "Command4", "Command2"})
        EXPECT_EQ(window().at(b).parent, "Frame1") << b;
    EXPECT_EQ(window().at("Command5").font, "Times New Roman");
    EXPECT_EQ(window().at("Command5").font_size, 12);
}

// Each button's chart: its table, its titles in 8 pt Arial, the black grid,
// no curve colour of its own, and where the focus goes.
TEST_F(LargeChart, EachButtonDrawsItsChart) {
    const struct {
        const char* button;
        const char* title;
        const char* y_title;
        double first_y;  // row of age 0, first series
        double first_x;
        const char* focus;  // "" = stays where it was
    } cases[] = {
        {"Command16", "Survival rate to each age-stage group", "S(i,j)", 10001, 0, ""},
        {"Command13", "Age-stage specific growth probability", "g(i,j)", 20001, 0.5, ""},
        {"Command14", "Age-stage specific development probability", "d(i,j)", 30001, 0, ""},
        {"Command15", "Age-stage specific consumption rate", "c(i,j)", 40001, 0, "Command14"},
        {"Command3", "Age-specific survival rate", "l(x)", 1000, 0.5, "Command5"},
        {"Command7", "Age-specific net consumption", "l(x)*c(x)", 2000, 0.5, ""},
        {"Command5", "Age-specific consumption rate", "c(x)", 3000, 0, ""},
    };
    // These copies of the main window are taken before any click, so the final checks show that
    // none of the seven buttons touched it.
    const auto main_charts = form("Form1").charts;
    const auto main_controls = form("Form1").controls;
    for (const auto& c : cases) {
        // Focus is reset to Command1 before each click. This separates buttons that move focus
        // from those that leave it.
        window().focus = "Command1";
        app.click("grafform", c.button);
        const platform::ChartModel& m = chart();
        EXPECT_EQ(m.title, c.title) << c.button;
        EXPECT_EQ(m.title_font, "Arial") << c.button;
        EXPECT_EQ(m.title_font_size, 8) << c.button;
        EXPECT_EQ(m.y_axis.title, c.y_title) << c.button;
        EXPECT_EQ(m.y_axis.title_font, "Arial") << c.button;
        EXPECT_EQ(m.x_axis.title_font_size, 8) << c.button;
        EXPECT_EQ(m.y_axis.grid_colour, platform::ColourBlack) << c.button;
        EXPECT_EQ(m.series_colours[0], platform::DefaultColour) << c.button;
        // first_y tells which table was read. 1000, 2000 and 3000 are Lx, Qx and Kx at age 0, so
        // Command7 plots Qx although its axis reads l(x)*c(x).
        EXPECT_EQ(m.cells[0][1], c.first_y) << c.button;
        EXPECT_EQ(m.cells[0][0], c.first_x) << c.button;
        // There are 22 rows: ages 0 to 20, plus a closing row with x 21 and y 0.
        EXPECT_EQ(m.rows, 22) << c.button;
        EXPECT_EQ(m.cells[21][0], 21) << c.button << ": the closing row";
        EXPECT_EQ(m.cells[21][1], 0) << c.button;
        // An empty expected focus means focus stays on Command1.
        EXPECT_EQ(window().focus, *c.focus ? c.focus : "Command1") << c.button;
        EXPECT_TRUE(window().at("MSChart1").visible) << c.button;
    }
    // Nothing of the main window is touched.
    EXPECT_EQ(form("Form1").charts, main_charts);
    for (const auto& [name, c] : main_controls) {
        EXPECT_EQ(form("Form1").at(name).visible, c.visible) << name;
    }
}

// The back button hides grafform but keeps it loaded, so the last chart drawn survives. The close
// box unloads it, so the next opening starts again on the survival chart.
TEST_F(LargeChart, BackKeepsTheLastChartAndTheCloseBoxStartsAgain) {
    app.click("grafform", "Command3");
    app.click("grafform", "Command4");  // "Mainform"
    EXPECT_FALSE(window().visible);
    EXPECT_TRUE(form("Form1").visible);
    app.click("Form1", "Command4");
    EXPECT_EQ(chart().title, "Age-specific survival rate");

    app.close_box("grafform");
    EXPECT_TRUE(form("Form1").visible);
    app.click("Form1", "Command4");
    EXPECT_EQ(chart().title, "Survival rate to each age-stage group");
}

TEST_F(LargeChart, QuitLeadsToTheExitNoticeWithTheMainWindowHidden) {
    // Command2 hides grafform and leaves it loaded, keeps the main window hidden, and shows
    // copyrigh without ending the program.
    app.click("grafform", "Command2");
    EXPECT_FALSE(window().visible);
    EXPECT_TRUE(window().loaded);
    EXPECT_FALSE(form("Form1").visible);
    EXPECT_TRUE(form("copyrigh").visible);
    EXPECT_FALSE(app.ended());
}

// The cycler no control calls: six charts in turn, counted in the main
// window's chart counter, back to s(i,j) after l(x)c(x) and from any count
// above 5; c(x) never comes.
TEST_F(LargeChart, TheCyclerStepsThroughSixChartsAndWraps) {
    const struct {
        int before, after;
        const char* title;
    } steps[] = {
        {0, 1, "Age-stage specific growth probability"}, {1, 2, "Age-stage specific development probability"},
        {2, 3, "Age-stage specific consumption rate"},   {3, 4, "Age-specific survival rate"},
        {4, 5, "Age-specific net consumption"},          {5, 0, "Survival rate to each age-stage group"},
        {8, 0, "Survival rate to each age-stage group"},  // a count of the main window's nine views
    };
    for (const auto& step : steps) {
        // The window is put back on c(x) at every step, so the title check shows that the cycler
        // itself drew the chart.
        app.click("grafform", "Command5");  // c(x), which the cycler never draws
        s.SmallChartNo = step.before;
        grafform::CycleChart(app.context());
        // The counter steps 0 to 5 and goes back to 0 after 5. Any count above 5, such as 8, also
        // resets to 0.
        EXPECT_EQ(s.SmallChartNo, step.after) << step.before;
        EXPECT_EQ(chart().title, step.title) << step.before;
        EXPECT_TRUE(window().visible) << step.before;
    }
}

TEST_F(LargeChart, PrintSavesThePictureWithoutAPrinterAndGoesOn) {
    TempDir dir;
    // BaseName points into the temporary directory, so the saved PDF is named base +
    // "_print_grafform.pdf" there.
    s.BaseName = dir.file("aphid");
    app.click("grafform", "Command1");
    EXPECT_EQ(machine.drawn, (std::vector<std::string>{"grafform"}));
    // With no printer, the file's bytes must equal the machine's PDF of the drawn window.
    EXPECT_EQ(read_bytes(dir.file("aphid_print_grafform.pdf")), *machine.pdf);
    machine.printer = true;
    app.click("grafform", "Command1");
    // Once a printer is present, the same click prints instead. The window stays open and the
    // program keeps running.
    EXPECT_EQ(machine.printed, (std::vector<std::string>{"grafform"}));
    EXPECT_TRUE(window().visible);
    EXPECT_FALSE(app.ended());
}

}  // namespace
