// The frequency chart MSChart2 in its bootstrap and jackknife forms, filled
// straight from the summary cells the two runs leave.
#include "windows/frequency_chart.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

// Fixture for ShowFreqC0 on the chart MSChart2. SetUp copies the chart before any test runs and
// enables cmdJackknife.
class FrequencyChart : public AppFixture {
   protected:
    void SetUp() override {
        // This copy is the reference that expect_design_kept and the bootstrap bar colour check
        // compare against.
        design = chart();
        // Enabling the button first means each test's final EXPECT_FALSE shows that ShowFreqC0
        // turned it off.
        control("cmdJackknife").enabled = true;
    }
    platform::ChartModel& chart() { return form().charts.at("MSChart2"); }
    // Everything the design set that neither form touches.
    void expect_design_kept(const platform::ChartModel& m) {
        EXPECT_EQ(m.type, platform::ChartType::Bar2D);
        EXPECT_EQ(m.y_axis, design.y_axis);
        EXPECT_EQ(m.x_axis.title, design.x_axis.title);
        EXPECT_EQ(m.x_axis.title_font_size, 14);
        EXPECT_EQ(m.x_axis.title_font, "Times New Roman");
        EXPECT_EQ(m.title_font, "Arial");
        EXPECT_EQ(m.title_font_size, 10);
        // The 23 rows are categories 0 to 22, the ones the cell loops check. BootClassCount(23) is
        // filled but no row shows it.
        EXPECT_EQ(m.rows, 23);
        EXPECT_EQ(m.columns, 1);
    }
    platform::ChartModel design;
};

TEST_F(FrequencyChart, BootstrapForm) {
    s.RunMode = "b";
    s.BootCount = 1000;
    s.BootMinC0 = 9.875;  // ties to even on the scaled values: 9.88, 15.12, 0.438
    // 12.4 appears in the title as "12.4", not "12.40", so the title trims trailing zeros rather
    // than padding.
    s.BootMeanC0 = 12.4;
    s.BootMaxC0 = 15.125;
    s.BootSEC0 = 0.4375;
    for (int c = 0; c <= 23; ++c) {
        s.BootClassMid(c) = 10 + 0.125 * c;
        // Classes 0 to 20 count 100 + c and classes 21 to 23 count zero. Class 0 therefore holds
        // values, and its label shows its centre instead of 0.
        s.BootClassCount(c) = c <= 20 ? 100 + c : 0;
    }
    s.BootClassCount(22) = 7;  // never counted by a bootstrap; shown as it stands
    ShowFreqC0(app.context());

    const platform::ChartModel& m = chart();
    expect_design_kept(m);
    // The spacing and full stops are compared exactly, and each number is rounded as described in
    // the note on BootMinC0.
    EXPECT_EQ(m.title, "C0: Bootstrap number = 1000.  Min =9.88. Mean=12.4. Max =15.12. SE =0.438");
    EXPECT_EQ(m.row_labels[0], " 10");  // class 0 holds values: its centre
    // Class 1 has mid 10.125, a tie, which rounds to even as 10.12. Non-negative labels carry one
    // leading space.
    EXPECT_EQ(m.row_labels[1], " 10.12");
    EXPECT_EQ(m.row_labels[3], " 10.38");
    EXPECT_EQ(m.row_labels[22], " 12.75");
    // Class 22's count of 7 reaches the cell unchanged, although the loop above set it to zero.
    for (int c = 0; c <= 22; ++c) EXPECT_EQ(m.cells[c][0], s.BootClassCount(c)) << c;
    EXPECT_EQ(m.bar_fill_colour, design.bar_fill_colour);
    EXPECT_FALSE(control("cmdJackknife").enabled);
}

// The first category shows its class centre only when the class holds
// values; the jackknife's first category always shows 0.
TEST_F(FrequencyChart, FirstCategoryLabel) {
    // Each case gives a run mode, class 0's count and centre, and the expected first label.
    const struct {
        const char* mode;
        int count0;
        double mid0;
        const char* label;
    } cases[] = {
        {"b", 3, 0.375, " .38"}, {"b", 0, 0.375, " 0"}, {"b", 2, -1.125, "-1.12"},
        {"j", 3, 0.375, " 0"},   {"j", 0, 0.375, " 0"}, {"j", 2, -1.125, " 0"},
    };
    for (const auto& c : cases) {
        // A fresh AppSession per case keeps state from one case out of the next.
        AppSession a;
        a.s.RunMode = c.mode;
        // Both the bootstrap and jackknife arrays get the same values, so one case line works in
        // either mode.
        a.s.BootClassCount(0) = a.s.JackClassCount(0) = c.count0;
        a.s.BootClassMid(0) = a.s.JackClassMid(0) = c.mid0;
        ShowFreqC0(a.app.context());
        const platform::ChartModel& m = a.form().charts.at("MSChart2");
        EXPECT_EQ(m.row_labels[0], c.label) << c.mode << " " << c.count0 << " " << c.mid0;
        // The cell shows the count in both modes, even where the jackknife label is 0.
        EXPECT_EQ(m.cells[0][0], c.count0) << c.mode;
    }
}

TEST_F(FrequencyChart, JackknifeForm) {
    s.RunMode = "j";
    s.JackClassWidth = 0.3125;  // 0.312 to 3 decimals, ties to even
    for (int c = 0; c <= 22; ++c) {
        // The centres start at -2.5 and step by 0.3125, so class 8 lands exactly on 0 and labels
        // as " 0".
        s.JackClassMid(c) = -2.5 + 0.3125 * c;
        s.JackClassCount(c) = c % 4;
    }
    ShowFreqC0(app.context());

    const platform::ChartModel& m = chart();
    expect_design_kept(m);
    EXPECT_EQ(m.title, "Frequency of pseudo-C0 (interval =0.312).");
    // The jackknife form replaces the design's bar colour with blue; the bootstrap form keeps the
    // design colour.
    EXPECT_EQ(m.bar_fill_colour, platform::ColourBlue);
    EXPECT_EQ(m.row_labels[0], " 0");
    EXPECT_EQ(m.row_labels[1], "-2.19");  // -2.1875
    EXPECT_EQ(m.row_labels[8], " 0");     // -2.5 + 2.5
    EXPECT_EQ(m.row_labels[9], " .31");
    EXPECT_EQ(m.row_labels[22], " 4.38");  // 4.375
    for (int c = 0; c <= 22; ++c) EXPECT_EQ(m.cells[c][0], c % 4) << c;
    EXPECT_FALSE(control("cmdJackknife").enabled);
}

TEST_F(FrequencyChart, AnyOtherRunModeLeavesTheChart) {
    // RunMode is compared case-sensitively. Uppercase, empty or any other value leaves the chart
    // equal to its copy, yet still disables cmdJackknife.
    for (const char* mode : {"", "B", "J", "x"}) {
        AppSession a;
        a.s.RunMode = mode;
        a.s.BootClassCount(1) = a.s.JackClassCount(1) = 5;
        a.control("cmdJackknife").enabled = true;
        const platform::ChartModel before = a.form().charts.at("MSChart2");
        ShowFreqC0(a.app.context());
        EXPECT_EQ(a.form().charts.at("MSChart2"), before) << mode;
        EXPECT_FALSE(a.control("cmdJackknife").enabled) << mode;
    }
}

}  // namespace
