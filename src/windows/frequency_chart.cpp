#include "windows/frequency_chart.h"

#include <array>
#include <cstddef>
#include <string>

#include "textout/number_text.h"

namespace {

constexpr const char* kChart = "MSChart2";
// Rows 0..22 of the chart's data: one category per class.
constexpr int kCategories = 23;

// A category label: the class centre rounded to 2 decimals in its report
// form, the sign position kept and no blank after it (" 12.5", "-3.25").
std::string centre_label(double centre) {
    return signed_form(round_decimals(centre, 2));
}

// The chart's whole data at once: label and count of every category.
struct ChartData {
    std::array<std::string, kCategories> label;
    std::array<double, kCategories> count{};
};

void hand_over(platform::ChartModel& m, const ChartData& data) {
    m.resize(kCategories, 1);
    for (int c = 0; c < kCategories; ++c) {
        m.row_labels[static_cast<std::size_t>(c)] = data.label[static_cast<std::size_t>(c)];
        m.cell(c + 1, 1) = data.count[static_cast<std::size_t>(c)];
    }
}

void set_fonts(platform::ChartModel& m) {
    m.title_font = "Arial";
    m.title_font_size = 10;
    m.x_axis.title_font_size = 14;
    m.x_axis.title_font = "Times New Roman";
}

void bootstrap_form(const lifetabl& s, platform::ChartModel& m) {
    set_fonts(m);
    ChartData data;
    for (int c = 1; c < kCategories; ++c) {
        data.label[static_cast<std::size_t>(c)] = centre_label(s.BootClassMid(c));
        data.count[static_cast<std::size_t>(c)] = s.BootClassCount(c);
    }
    // An empty first class is labelled 0 rather than by its centre.
    data.label[0] = s.BootClassCount(0) != 0 ? centre_label(s.BootClassMid(0)) : signed_form(0);
    data.count[0] = s.BootClassCount(0);
    m.title = "C0: Bootstrap number = " + plain_form(s.BootCount) +
              ".  Min =" + display_rounded(s.BootMinC0, 2) + ". Mean=" + display_rounded(s.BootMeanC0, 2) +
              ". Max =" + display_rounded(s.BootMaxC0, 2) + ". SE =" + display_rounded(s.BootSEC0, 3);
    hand_over(m, data);
}

void jackknife_form(const lifetabl& s, platform::ChartModel& m) {
    set_fonts(m);
    ChartData data;
    // The first category is labelled 0 whatever its centre.
    data.label[0] = signed_form(0);
    data.count[0] = s.JackClassCount(0);
    for (int c = 1; c < kCategories; ++c) {
        data.label[static_cast<std::size_t>(c)] = centre_label(s.JackClassMid(c));
        data.count[static_cast<std::size_t>(c)] = s.JackClassCount(c);
    }
    m.title = "Frequency of pseudo-C0 (interval =" + display_rounded(s.JackClassWidth, 3) + ").";
    m.bar_fill_colour = platform::rgb(0, 0, 255);  // solid blue bars
    hand_over(m, data);
}

}  // namespace

void ShowFreqC0(AppContext& c) {
    const lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    platform::ChartModel& chart = f.charts[kChart];
    if (s.RunMode == "b")
        bootstrap_form(s, chart);
    else if (s.RunMode == "j")
        jackknife_form(s, chart);
    f.at("cmdJackknife").enabled = false;
}
