#include "windows/chart_loaders.h"

#include "windows/chart_views.h"

namespace {

double age_index(long x) {
    return static_cast<double>(x);
}

}  // namespace

void ShowSxj(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowSxj"), [&s](long x, long j) { return s.Sxj(x, j); }, age_index);
}

void ShowGij(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowGij"), [&s](long x, long j) { return s.Gxj(x, j); },
        [&s](long x) { return s.AgeAxis(x); });
}

void ShowDij(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowDij"), [&s](long x, long j) { return s.Dxj(x, j); }, age_index);
}

void ShowCij(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowCij"), [&s](long x, long j) { return s.Cxj(x, j); }, age_index);
}

void ShowLx(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowLx"), [&s](long x, long) { return s.Lx(x); },
        [&s](long x) { return s.AgeAxis(x); });
}

void ShowLxCx(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowLxCx"), [&s](long x, long) { return s.Qx(x); },
        [&s](long x) { return s.AgeAxis(x); });
}

void ShowCx(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowCx"), [&s](long x, long) { return s.Kx(x); }, age_index);
}

void ShowPx(AppContext& c) {
    lifetabl& s = c.s;
    load_age_curves(
        c, age_curve_view("ShowPx"), [&s](long x, long) { return s.Px(x); }, age_index);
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
            return SASDFile10A == "Yes" ? ShowPx : ShowStageNetPredationRate;
        case 9:
            return ShowDij;
        default:
            return nullptr;
    }
}
