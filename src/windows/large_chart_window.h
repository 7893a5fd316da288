#pragma once
// The large chart window `grafform`: one chart of the basic run's age-stage
// and age-specific tables at a time, seven buttons to switch between them,
// and buttons to print the window, go back to the main window or on to the
// exit notice.
#include <string>

#include "ui/app_context.h"
#include "windows/chart_views.h"

class Bindings;

void register_large_chart_window(Bindings& app);

// The window's own chart loaders: the main window's loaders of the same name
// drawn larger, in small Arial titles, with black grid lines; they touch no
// control of the main window.
namespace grafform {

inline constexpr ChartLook kLook{"grafform", "Arial", 8, 8};

// The member of the age-curve family each loader draws; throws std::out_of_range.
const AgeCurveView& view(const std::string& loader);

void ShowSxj(AppContext& c);
void ShowGij(AppContext& c);
void ShowDij(AppContext& c);
void ShowCij(AppContext& c);
void ShowLx(AppContext& c);
void ShowLxCx(AppContext& c);
void ShowCx(AppContext& c);

// Steps through six of the charts, counting in the main window's chart
// counter SmallChartNo: it adds 1, starts again at 0 above 5, and draws
// 0 s(i,j), 1 g(i,j), 2 d(i,j), 3 c(i,j), 4 l(x), 5 l(x)c(x); never c(x).
// No control of the window calls it.
void CycleChart(AppContext& c);

}  // namespace grafform
