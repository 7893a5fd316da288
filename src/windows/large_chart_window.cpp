#include "windows/large_chart_window.h"

#include <stdexcept>

#include "ui/bindings.h"
#include "windows/chart_loaders.h"
#include "windows/navigation.h"
#include "windows/window_parts.h"

using namespace window_parts;

namespace grafform {

namespace {

constexpr int kBlack = platform::ColourBlack;
constexpr int kDefault = platform::DefaultColour;

// As the main window's members, but for the Y titles of g, d and c, the
// legend font of s(x,j), the black grid, the curve colours left to the
// chart, and the end actions: the chart shown after filling (s, g, d, l, c),
// the focus moved on from c(i,j) and l(x).
const AgeCurveView kViews[] = {
    // loader, per stage, title, Y title, X title, Y scale, curve, grid, legend size, legend font,
    // closing repeats, show first, show after, hide labels, focus
    {"ShowSxj", true, "Survival rate to each age-stage group", "S(i,j)", "age", YScale::Fixed11, kDefault,
     kBlack, 8, "", false, false, true, false, ""},
    {"ShowGij", true, "Age-stage specific growth probability", "g(i,j)", "Age", YScale::Fixed11, kDefault,
     kBlack, 0, "", false, false, true, false, ""},
    {"ShowDij", true, "Age-stage specific development probability", "d(i,j)", "Age", YScale::Fixed11,
     kDefault, kBlack, 0, "", false, false, true, false, ""},
    {"ShowCij", true, "Age-stage specific consumption rate", "c(i,j)", "Age", YScale::Automatic, kDefault,
     kBlack, 0, "", false, false, false, false, "Command14"},
    {"ShowLx", false, "Age-specific survival rate", "l(x)", "Age", YScale::Fixed, kDefault, kBlack, 0, "",
     false, false, true, false, "Command5"},
    {"ShowLxCx", false, "Age-specific net consumption", "l(x)*c(x)", "Age", YScale::Automatic, kDefault,
     kBlack, 0, "", false, false, false, false, ""},
    {"ShowCx", false, "Age-specific consumption rate", "c(x)", "Age", YScale::Automatic, kDefault, kBlack, 0,
     "", false, false, true, false, ""},
};

}  // namespace

const AgeCurveView& view(const std::string& loader) {
    for (const AgeCurveView& v : kViews)
        if (loader == v.loader) return v;
    throw std::out_of_range("grafform has no chart view " + loader);
}

void ShowSxj(AppContext& c) {
    load_age_view(c, view("ShowSxj"), kLook);
}
void ShowGij(AppContext& c) {
    load_age_view(c, view("ShowGij"), kLook);
}
void ShowDij(AppContext& c) {
    load_age_view(c, view("ShowDij"), kLook);
}
void ShowCij(AppContext& c) {
    load_age_view(c, view("ShowCij"), kLook);
}
void ShowLx(AppContext& c) {
    load_age_view(c, view("ShowLx"), kLook);
}
void ShowLxCx(AppContext& c) {
    load_age_view(c, view("ShowLxCx"), kLook);
}
void ShowCx(AppContext& c) {
    load_age_view(c, view("ShowCx"), kLook);
}

void CycleChart(AppContext& c) {
    int& chart = c.s.SmallChartNo;
    ++chart;
    if (chart > 5) chart = 0;
    static constexpr void (*kCycle[])(AppContext&) = {ShowSxj, ShowGij, ShowDij, ShowCij, ShowLx, ShowLxCx};
    kCycle[chart](c);
}

}  // namespace grafform

namespace {

constexpr const char* kForm = "grafform";

struct FrameButton {
    const char* name;
    const char* caption;
    int left, width;
    void (*loader)(AppContext&);  // nullptr: not a chart button
};

// The row of buttons in the frame, left to right.
const FrameButton kButtons[] = {
    {"Command16", "s(i,j)", 120, 735, grafform::ShowSxj},
    {"Command13", "g(i,j)", 960, 735, grafform::ShowGij},
    {"Command14", "d(i,j)", 1800, 735, grafform::ShowDij},
    {"Command15", "c(i,j)", 2640, 735, grafform::ShowCij},
    {"Command5", "c(x)", 3480, 735, grafform::ShowCx},
    {"Command3", "l(x)", 4320, 735, grafform::ShowLx},
    {"Command7", "l(x)c(x)", 5160, 975, grafform::ShowLxCx},
    {"Command1", "Print form", 6240, 1215, nullptr},
    {"Command4", "Mainform", 7560, 1215, nullptr},
    {"Command2", "Quit", 8880, 1215, nullptr},
};

void Form_Load(AppContext& c) {
    platform::FormState& f = c.form(kForm);
    f.add(chart("MSChart1", 96, 96, 10284, 7020));
    f.add(colours(frame("Frame1", "Select a figure to display", 120, 7200, 10215, 735),
                  platform::DefaultColour, platform::ColourWhite));
    for (const FrameButton& b : kButtons) {
        Control c_button = inside("Frame1", button(b.name, b.caption, b.left, 240, b.width, 375));
        if (std::string(b.name) == "Command5") c_button = font(c_button, 12);
        f.add(c_button);
    }
    f.give_focus("Command16");  // the first in tab order
    grafform::ShowSxj(c);
}

}  // namespace

void register_large_chart_window(Bindings& app) {
    add_window(app, kForm, "Grafform", 10455, 8010, platform::ColourWhite, "Command4", Form_Load);
    for (const FrameButton& b : kButtons)
        if (b.loader) app.bind(kForm, b.name, EventKind::Click, b.loader);
    bind_print(app, kForm, "Command1");
    bind_back(app, kForm, "Command4");
    app.bind(kForm, "Command2", EventKind::Click, [](AppContext& c) { to_exit_notice(c, kForm); });
    bind_close_to_main(app, kForm);
}
