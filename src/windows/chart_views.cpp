/*
 * Builds chart models from the store and stores them as a form's MSChart1. kViews holds one
 * AgeCurveView per age-curve loader, found by age_curve_view. load_age_curves builds a fresh
 * ChartModel from the view, the given y and x functions and the ChartLook, then runs the view's
 * end actions. load_stage_bars builds the bar chart of z(j) and always draws into Form1. Both
 * leave their loop counters and last point in the store's LoopI, LoopJ, ChartX and ChartY.
 */
#include "windows/chart_views.h"

#include <stdexcept>

namespace {

constexpr const char* kChart = "MSChart1";
constexpr const char* kChartFont = "Times New Roman";
constexpr int kBlack = platform::ColourBlack;
constexpr int kDefault = platform::DefaultColour;

// age_curve_view returns the first entry whose loader name matches. ShowCx and ShowPx both move
// the focus to Command7.
const AgeCurveView kViews[] = {
    // loader, per stage, title, Y title, X title, Y scale, curve, grid, legend size, legend font,
    // closing repeats, show first, show after, hide labels, focus
    {"ShowSxj", true, "Survival rate to each age-stage group", "S(i,j)", "age", YScale::Fixed11, kDefault,
     kBlack, 10, "", false, false, true, false, "Command13"},
    {"ShowGij", true, "Age-stage specific growth probability", "g(x,j)", "Age", YScale::Fixed11, kDefault,
     kBlack, 0, "", false, false, true, true, "Command14"},
    {"ShowDij", true, "Age-stage specific development probability", "d(x,j)", "Age", YScale::Fixed11,
     kDefault, kBlack, 0, "", false, false, true, true, "Command15"},
    {"ShowCij", true, "Age-stage specific consumption rate", "c(x,j)", "Age", YScale::Automatic, kDefault,
     kBlack, 0, "", false, true, false, false, ""},
    {"ShowLx", false, "Age-specific survival rate", "l(x)", "Age", YScale::Fixed, platform::rgb(255, 0, 0),
     platform::rgb(0, 255, 0), 0, "", false, false, true, false, "Command5"},
    {"ShowLxCx", false, "Age-specific net consumption", "l(x)*c(x)", "Age", YScale::Automatic, kDefault,
     kBlack, 0, "", false, false, false, false, ""},
    {"ShowCx", false, "Age-specific consumption rate", "c(x)", "Age", YScale::Automatic,
     platform::rgb(0, 0, 255), kBlack, 0, "", false, false, true, true, "Command7"},
    {"ShowPx", false, "Age-specific cumulative conversion rate", "P(x)", "Age", YScale::Automatic,
     platform::rgb(255, 0, 0), platform::rgb(255, 0, 0), 12, kChartFont, true, false, true, true, "Command7"},
};

// Builds an axis with the given title, font and grid colour; all its other settings keep
// AxisScale's defaults.
platform::AxisScale axis(const char* title, int title_size, int grid_colour, const char* font = kChartFont) {
    platform::AxisScale a;
    a.title = title;
    a.title_font_size = title_size;
    a.title_font = font;
    a.grid_colour = grid_colour;
    return a;
}

// Runs after the chart is stored. Each action runs only when its flag asks for it, and a null or
// empty focus name moves no focus.
void end_actions(AppContext& c, const char* form, bool show, bool hide_labels, const char* focus) {
    platform::FormState& f = c.form(form);
    if (show) f.at(kChart).visible = true;
    if (hide_labels) {
        f.at("Label13").visible = false;
        f.at("Label14").visible = false;
    }
    if (focus && *focus) f.give_focus(focus);
}

}  // namespace

const AgeCurveView& age_curve_view(const std::string& loader) {
    // A linear search over the eight entries, comparing names exactly and with case.
    for (const AgeCurveView& v : kViews)
        if (loader == v.loader) return v;
    throw std::out_of_range("no chart view " + loader);
}

void load_age_curves(AppContext& c, const AgeCurveView& v, const AgeValue& y_of, const AgeAxisValue& x_of,
                     const ChartLook& look) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form(look.form);
    // show_first makes the chart visible before the new model replaces the old one, so the earlier
    // view shows until the model is stored below.
    if (v.show_first) f.at(kChart).visible = true;

    const long m = s.NumStages;
    const long max_age = s.MaxAge;
    // Per-stage views draw m+1 series, one per stage column: NumStages 3 gives 4 series in 8
    // columns.
    const long series = v.per_stage ? m + 1 : 1;
    platform::ChartModel chart;
    // Rows 1..MaxAge+1 hold ages 0..MaxAge, and row MaxAge+2 holds the closing point; with MaxAge
    // 30 the chart has 32 rows.
    chart.resize(static_cast<int>(max_age + 2), static_cast<int>(2 * series));
    chart.type = platform::ChartType::XYScatter2D;
    chart.show_legend = v.per_stage;
    chart.legend_font_size = v.legend_font_size;
    chart.legend_font = v.legend_font;
    chart.title_font_size = look.title_font_size;
    chart.title_font = look.font;
    chart.title = v.title;
    // Only series_colours entries 0 and 1 are set; the rest keep the chart's defaults.
    if (v.curve_colour != kDefault) chart.series_colours[0] = chart.series_colours[1] = v.curve_colour;

    chart.y_axis = axis(v.y_title, look.axis_title_font_size, v.grid_colour, look.font);
    // Both fixed scales end at 1.1, but only Fixed11 also sets 11 divisions.
    if (v.y_scale != YScale::Automatic) {
        chart.y_axis.automatic = false;
        chart.y_axis.maximum = 1.1;
        if (v.y_scale == YScale::Fixed11) chart.y_axis.major_divisions = 11;
    }
    chart.x_axis = axis(v.x_title, look.axis_title_font_size, kDefault, look.font);

    // Series one after the other, each with its closing row.
    auto fill_series = [&](long j) {
        // Series j uses columns 2j-1 and 2j: j = 3 gives columns 5 and 6.
        const int x_column = static_cast<int>(2 * j - 1);
        // Row r holds age x = r-1, and the loop leaves LoopI at MaxAge+2.
        for (s.LoopI = 1; s.LoopI <= max_age + 1; ++s.LoopI) {
            const long x = s.LoopI - 1;
            s.ChartX = x_of(x);
            s.ChartY = y_of(x, j);
            chart.cell(static_cast<int>(s.LoopI), x_column) = s.ChartX;
            chart.cell(static_cast<int>(s.LoopI), x_column + 1) = s.ChartY;
        }
        // When closing_repeats_last is false the curve closes at (MaxAge+1, 0). Otherwise ChartX
        // and ChartY still hold the last point, so the closing row repeats it.
        if (!v.closing_repeats_last) {
            s.ChartX = static_cast<double>(max_age + 1);
            s.ChartY = 0;
        }
        // The closing row MaxAge+2 is written from ChartX and ChartY in both cases.
        chart.cell(static_cast<int>(max_age + 2), x_column) = s.ChartX;
        chart.cell(static_cast<int>(max_age + 2), x_column + 1) = s.ChartY;
    };
    if (v.per_stage) {
        for (s.LoopJ = 1; s.LoopJ <= series; ++s.LoopJ) {
            // The series name becomes the label of its x column, zero-based index 2j-2, taken from
            // row 1 of StageName.
            chart.column_labels[static_cast<std::size_t>(2 * s.LoopJ - 2)] = s.StageName(1, s.LoopJ);
            fill_series(s.LoopJ);
        }
    } else {
        // A single series fills columns 1 and 2 and leaves LoopJ unchanged.
        fill_series(1);
    }

    // Replaces the whole chart model, so nothing from an earlier view survives.
    f.charts[kChart] = std::move(chart);
    end_actions(c, look.form, v.show_after, v.hide_labels, v.focus);
}

std::string stage_bar_title() {
    // Joins the heading and the note with a line break, making a two-line title.
    return std::string("Stage net predation rate") + "\n" +
           "Because age-specific life table cannot group individuals " +
           "into stages, you will unable to get these data by using " +
           "traditional female age-specific life tables.";
}

void load_stage_bars(AppContext& c, const std::function<double(long j)>& z_of) {
    lifetabl& s = c.s;
    // One bar per stage column, j = 1..m+1: NumStages 3 gives 4 bars in one data column.
    const long bars = s.NumStages + 1;
    platform::ChartModel chart;
    chart.resize(static_cast<int>(bars), 1);
    chart.type = platform::ChartType::Bar2D;
    chart.show_legend = false;
    chart.title_font_size = 14;
    chart.title_font = kChartFont;
    chart.title = stage_bar_title();
    chart.bar_fill_colour = platform::rgb(255, 0, 0);
    chart.bar_edge_colour = platform::rgb(0, 0, 0);
    chart.y_axis = axis("Stage net predation rate", 12, kBlack);
    chart.x_axis = axis("Stage", 12, kDefault);
    // Bar j sits in row j under the label StageName(1, j); LoopI ends at m+2.
    for (s.LoopI = 1; s.LoopI <= bars; ++s.LoopI) {
        chart.row_labels[static_cast<std::size_t>(s.LoopI - 1)] = s.StageName(1, s.LoopI);
        s.ChartY = z_of(s.LoopI);
        chart.cell(static_cast<int>(s.LoopI), 1) = s.ChartY;
    }
    // Always draws into Form1, unlike load_age_curves, which uses the look's form; the chart is
    // made visible after it is stored.
    platform::FormState& f = c.form("Form1");
    f.charts[kChart] = std::move(chart);
    f.at(kChart).visible = true;
}
