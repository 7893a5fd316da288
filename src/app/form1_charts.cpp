// The chart buttons and the click rotation of the small chart.
#include "app/form1.h"
#include "windows/chart_loaders.h"

void Command16_Click(AppContext& c) {
    ShowSxj(c);
}
void Command13_Click(AppContext& c) {
    ShowGij(c);
}
void Command14_Click(AppContext& c) {
    ShowDij(c);
}
void Command15_Click(AppContext& c) {
    ShowCij(c);
}
void Command3_Click(AppContext& c) {
    ShowLx(c);
}
void Command5_Click(AppContext& c) {
    ShowCx(c);
}
void Command7_Click(AppContext& c) {
    ShowLxCx(c);
}
void Command18_Click(AppContext& c) {
    ShowPx(c);
}

// The next view: the buttons leave SmallChartNo alone, so a click on the chart
// goes on from the last view reached by clicks. The view redraws itself after
// every event.
void MSChart1_Click(AppContext& c) {
    ++c.s.SmallChartNo;
    if (c.s.SmallChartNo > 9) c.s.SmallChartNo = 1;
    small_chart_loader(c.s.SmallChartNo, c.s.SASDFile10A)(c);
}
