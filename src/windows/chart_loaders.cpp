/*
 * Connects the main window's chart views to the store tables they plot. Each age-curve Show
 * function looks up its AgeCurveView by name and calls load_age_view. load_age_view picks the
 * table and the x mapping for that name and passes them to load_age_curves.
 * ShowStageNetPredationRate feeds ZjOriginal to load_stage_bars, and small_chart_loader turns a
 * view number into one of these functions.
 */
#include "windows/chart_loaders.h"

#include <stdexcept>

#include "windows/chart_views.h"

namespace {

// Plots the age index x itself as the x value, instead of the store's AgeAxis.
double age_index(long x) {
    return static_cast<double>(x);
}

}  // namespace

void load_age_view(AppContext& c, const AgeCurveView& view, const ChartLook& look) {
    lifetabl& s = c.s;
    // The lambdas hold a reference to the store and are used only during this call.
    const auto age_axis = [&s](long x) { return s.AgeAxis(x); };
    // A loader name that matches no branch throws before anything is drawn.
    const std::string loader = view.loader;
    // Per-stage tables read stage column j, while Lx, Qx, Kx and Px ignore it. Gxj, Lx and Qx plot
    // over the store's age axis; the others plot over the age index.
    if (loader == "ShowSxj")
        load_age_curves(
            c, view, [&s](long x, long j) { return s.Sxj(x, j); }, age_index, look);
    else if (loader == "ShowGij")
        load_age_curves(
            c, view, [&s](long x, long j) { return s.Gxj(x, j); }, age_axis, look);
    else if (loader == "ShowDij")
        load_age_curves(
            c, view, [&s](long x, long j) { return s.Dxj(x, j); }, age_index, look);
    else if (loader == "ShowCij")
        load_age_curves(
            c, view, [&s](long x, long j) { return s.Cxj(x, j); }, age_index, look);
    else if (loader == "ShowLx")
        load_age_curves(
            c, view, [&s](long x, long) { return s.Lx(x); }, age_axis, look);
    else if (loader == "ShowLxCx")
        load_age_curves(
            c, view, [&s](long x, long) { return s.Qx(x); }, age_axis, look);
    else if (loader == "ShowCx")
        load_age_curves(
            c, view, [&s](long x, long) { return s.Kx(x); }, age_index, look);
    else if (loader == "ShowPx")
        load_age_curves(
            c, view, [&s](long x, long) { return s.Px(x); }, age_index, look);
    else
        throw std::out_of_range("no chart view " + loader);
}

void ShowSxj(AppContext& c) {
    load_age_view(c, age_curve_view("ShowSxj"));
}
void ShowGij(AppContext& c) {
    load_age_view(c, age_curve_view("ShowGij"));
}
void ShowDij(AppContext& c) {
    load_age_view(c, age_curve_view("ShowDij"));
}
void ShowCij(AppContext& c) {
    load_age_view(c, age_curve_view("ShowCij"));
}
void ShowLx(AppContext& c) {
    load_age_view(c, age_curve_view("ShowLx"));
}
void ShowLxCx(AppContext& c) {
    load_age_view(c, age_curve_view("ShowLxCx"));
}
void ShowCx(AppContext& c) {
    load_age_view(c, age_curve_view("ShowCx"));
}
void ShowPx(AppContext& c) {
    load_age_view(c, age_curve_view("ShowPx"));
}

void ShowStageNetPredationRate(AppContext& c) {
    lifetabl& s = c.s;
    load_stage_bars(c, [&s](long j) { return s.ZjOriginal(j); });
}

ChartLoader small_chart_loader(int view, const std::string& SASDFile10A) {
    switch (view) {
        case 1:
            return ShowSxj;
        case 2:
            return ShowStageNetPredationRate;
        case 3:
            return ShowCij;
        case 4:
            return ShowCx;
        case 5:
            return ShowGij;
        case 6:
            return ShowLx;
        case 7:
            return ShowLxCx;
        case 8:
            // View 8 falls back to the stage bar chart unless SASDFile10A is exactly "Yes", so
            // views 2 and 8 then show the same chart.
            return SASDFile10A == "Yes" ? ShowPx : ShowStageNetPredationRate;
        case 9:
            return ShowDij;
        // Any other number gives nullptr, which the caller must check before calling it.
        default:
            return nullptr;
    }
}
