#pragma once
// The views of the main window's small chart `MSChart1` and how a view is
// loaded into the chart model.
//
// Two kinds of chart:
// - age curves, an XY chart whose columns come in pairs (x in column 2k-1,
//   y in column 2k): one series per stage column j = 1..m+1 (s, g, d, c of x
//   and j) or one series (l, l*c, c, P of x). Row r holds age index x = r-1
//   for x = 0..MaxAge; the closing row MaxAge+2 ends every curve on the zero
//   line at x = MaxAge+1, except the P(x) curve, which repeats its last point;
// - the stage bar chart of z(j), one bar per stage column.
//
// A view rebuilds the whole chart; what it does not set is the chart's
// default, never what an earlier view left.
#include <functional>
#include <string>

#include "ui/app_context.h"

enum class YScale {
    Fixed11,    // ends at 1.1, a grid line every 0.1
    Fixed,      // ends at 1.1
    Automatic,  // chosen from the data
};

// One member of the age-curve family.
struct AgeCurveView {
    const char* loader;  // the loader's name
    bool per_stage;      // one series per stage column, with a legend
    const char* title;
    const char* y_title;
    const char* x_title;
    YScale y_scale;
    int curve_colour;  // platform colour, or DefaultColour
    int grid_colour;
    int legend_font_size;       // 0: not set
    const char* legend_font;    // "": not set
    bool closing_repeats_last;  // the closing row repeats the last point
    bool show_first;            // made visible before it is filled
    bool show_after;            // made visible after it is filled
    bool hide_labels;           // hides the greeting and the guide
    const char* focus;          // the chart button that gets the focus; "" for none
};

// The members, by loader name ("ShowSxj", ...); throws std::out_of_range.
const AgeCurveView& age_curve_view(const std::string& loader);

// Where a view is drawn and in which fonts: the chart `MSChart1` of `form`,
// its title and both axis titles in `font`. The view's end actions (showing
// the chart, hiding labels, moving the focus) act on that window.
struct ChartLook {
    const char* form;
    const char* font;
    int title_font_size;
    int axis_title_font_size;
};
// The main window's small chart.
inline constexpr ChartLook kSmallChart{"Form1", "Times New Roman", 14, 14};

// The value of the view's table at age index x (and stage column j).
using AgeValue = std::function<double(long x, long j)>;
// The x value of age index x (x itself, or the store's age axis).
using AgeAxisValue = std::function<double(long x)>;

// Loads an age-curve view into `MSChart1` from the store's NumStages, MaxAge
// and stage names. The x and y of every point pass through the store's
// ChartX and ChartY; LoopJ and LoopI end one past their last values.
void load_age_curves(AppContext& c, const AgeCurveView& view, const AgeValue& y_of, const AgeAxisValue& x_of,
                     const ChartLook& look = kSmallChart);

// Loads the bar chart of the stage net predation rate into `MSChart1`; bar j
// shows z_of(j) for j = 1..m+1.
void load_stage_bars(AppContext& c, const std::function<double(long j)>& z_of);

// The title of the stage bar chart.
std::string stage_bar_title();
