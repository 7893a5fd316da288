#pragma once
// The chart loaders of the main window: each loads one view of the basic
// run's results from the store into the small chart `MSChart1`.
#include <string>

#include "ui/app_context.h"
#include "windows/chart_views.h"

void ShowSxj(AppContext& c);                    // s(x,j)
void ShowGij(AppContext& c);                    // g(x,j)
void ShowDij(AppContext& c);                    // d(x,j)
void ShowCij(AppContext& c);                    // c(x,j)
void ShowLx(AppContext& c);                     // l(x)
void ShowLxCx(AppContext& c);                   // q(x), titled l(x)*c(x)
void ShowCx(AppContext& c);                     // k(x), titled c(x)
void ShowPx(AppContext& c);                     // P(x)
void ShowStageNetPredationRate(AppContext& c);  // z(j) of the basic run, as bars

// Loads a member of the age-curve family by its loader name with the table
// and the x values that member reads (s(x,j) over the age index, g(x,j) over
// the age axis, ...), into the chart that `look` names.
void load_age_view(AppContext& c, const AgeCurveView& view, const ChartLook& look = kSmallChart);

// The loader of view 1..9 of the small chart's rotation; view 8 is P(x)
// only once an SASD file no. 10A was read (`SASDFile10A` = "Yes").
using ChartLoader = void (*)(AppContext&);
ChartLoader small_chart_loader(int view, const std::string& SASDFile10A);
