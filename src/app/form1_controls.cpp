// The design state of the main window: every control with its caption, tool
// tip, enabled and visible state, colours and place. Start-up (Form_Load)
// then changes what it changes.
//
// Layout, in twips: the commands in their steps down the left half, the frame
// "Graph" with the charts, the greeting, the guide and the splash picture on
// the right, the chart buttons under the frame and the quotation at the foot.
#include <initializer_list>

#include "app/form1.h"
#include "windows/window_parts.h"

using platform::Control;
using platform::ControlKind;
using window_parts::button;
using window_parts::disabled;
using window_parts::hidden;
using window_parts::label;
using window_parts::stacked;

namespace {

constexpr auto make = platform::make_control;

// A control in the frame "Graph", in front of those with a lower z-order.
Control in_graph_frame(int z_order, Control c) {
    return stacked(window_parts::inside("Frame3", c), z_order);
}

// Columns of the left half.
constexpr int kStepLabel = 120;
constexpr int kCommand = 1080;
constexpr int kLeftEnd = 9000;
// The frame "Graph"; the labels of the title band right of the emblem stand
// over it.
constexpr int kFrameLeft = kLeftEnd + 120, kFrameTop = 1020, kFrameWidth = 7920, kFrameHeight = 6360;
constexpr int kNoticeLeft = kFrameLeft - 600;
// A result box holds the longest number it shows, "-123456.7891", with room
// to spare for a larger system font.
constexpr int kResultBoxWidth = 1650;

void add_title_band(platform::FormState& f) {
    constexpr int kEmblemLeft = kNoticeLeft - 120 - 900;
    Control title =
        label("Label12", "Age-Stage, Two-Sex\nConsumption Analysis", 120, 60, kEmblemLeft - 120 - 120, 900);
    title.tooltip = "Basic introduction";
    title.font_size = 16;
    title.bold = true;
    title.centred = true;
    title.fore_colour = platform::rgb(0, 0, 160);
    f.add(title);

    Control emblem = make(ControlKind::Image, "Image1", "", kEmblemLeft, 60, 900, 900);
    emblem.picture = "emblem";
    f.add(emblem);

    Control notice = label("Label1", "", kNoticeLeft, 60, kFrameLeft + kFrameWidth - kNoticeLeft);
    notice.tooltip = "Introduction 1";
    f.add(notice);

    Control intro = label("Label10", "Introduction", kNoticeLeft, 480, 1500);
    intro.fore_colour = platform::rgb(0, 0, 160);
    intro.bold = true;
    f.add(intro);

    Control clock = label("Label6", "", kFrameLeft + 1080, 480, 3960);
    clock.tooltip = "Introduction";
    f.add(clock);

    f.add(label("lblVersion", "", kFrameLeft + kFrameWidth - 2760, 480, 2760));
}

void add_commands(platform::FormState& f) {
    // Step 1: the data file.
    // "Step 1." stays greyed until a data file is opened.
    f.add(disabled(label("Label2", "Step 1.", kStepLabel, 1140, 900)));
    f.add(button("cmdOpenDataFile", "Open data file", "Open data file", kCommand, 1080, 1800));
    Control data_file = make(ControlKind::TextBox, "txtDatafile", "", 2940, 1110, kLeftEnd - 2940, 360);
    f.add(data_file);

    // Step 2: the basic run and the derived data files.
    f.add(hidden(label("Label4", "Step 2.", kStepLabel, 1680, 900)));
    f.add(disabled(button("cmdBasicRun", "Basic Run", "Run basic predation/consumption rate analysis",
                          kCommand, 1620, 1800)));
    f.add(button("cmd1TtoXt", "1 t to x t", "", 2940, 1620, 1560));
    f.add(disabled(button("cmdGroup", "Group stages", "Group stages", 4560, 1620, kLeftEnd - 4560)));

    // Step 3: the finite predation rate from the companion program's SASD files.
    f.add(label("Label5", "Step 3.", kStepLabel, 2220, 900));
    Control sasd10 = disabled(button(
        "Command6", "Calculate finite predation rate (Open file 10 in life table folder)",
        "Read SASD file from life table folder (_10_SASD....txt)", kCommand, 2160, kLeftEnd - kCommand, 480));
    sasd10.font_size = 8;
    f.add(sasd10);
    f.add(label("Label11", "      3a.", kStepLabel, 2760, 900));
    Control sasd10a =
        disabled(button("Command17", "Calculate finite predation rate (Open file10A in life table folder)",
                        "Read SASD file from life table folder (_10A_SASD....txt). You can see the "
                        "cumulative conversion rate "
                        "P(x) curve.",
                        kCommand, 2700, kLeftEnd - kCommand, 480));
    sasd10a.font_size = 8;
    f.add(sasd10a);

    // Step 4: resampling.
    f.add(label("Label8", "Step 4.", kStepLabel, 3360, 900));
    f.add(disabled(
        button("cmdBootstrap", "Bootstrap",
               "If you want to use the same bootstrap samples, please select file no. 11 in your life "
               "table folder.",
               kCommand, 3300, 1800)));
    f.add(hidden(disabled(button("cmdJackknife", "J", "Jackknife", 2940, 3300, 480))));
    f.add(hidden(disabled(button("cmdCompare2boots", "C2B", "", 3480, 3300, 720))));
    f.add(disabled(
        button("Command2", "Boot. results", "Bootstrap or Jackknife results", 4560, 3300, kLeftEnd - 4560)));
    f.add(button("Command12", "Paired bootstrap test (in BISSANT)",
                 "Please use the Paired Bootstrap Test in BISSANT", kCommand, 3840, 3600));

    // What a bootstrap shows while it runs and afterwards, each caption two
    // lines: "Please wait!" over the replicates done, beside the paired test;
    // under them the start and the end, "... at:" over a date and time.
    // "Please wait!" stands a little clear of the buttons above it.
    constexpr int kTwoLines = 600, kGap = 60;
    Control running = hidden(label("Label9", "Bootstrap is running. Please wait!", 4800, 3720 + kGap,
                                   kLeftEnd - 4800, kTwoLines - kGap));
    running.fore_colour = platform::ColourRed;
    f.add(running);
    constexpr int kHalf = (kLeftEnd - kStepLabel - 120) / 2;
    f.add(hidden(label("lblBootBegin", "", kStepLabel, 4320, kHalf, kTwoLines)));
    f.add(hidden(label("lblBootEnd", "", kLeftEnd - kHalf, 4320, kHalf, kTwoLines)));
}

void add_result_boxes(platform::FormState& f) {
    struct Row {
        const char* box;
        const char* caption;
    };
    // Two columns of three results each: label, then its text box.
    const Row rows[] = {
        {"txtC0", "Net predation rate (Co):"},
        {"txtMeanEffectivePredation", "Mean predation rate (C) of Pe:"},
        {"txtCohortSize", "Cohort size (P): "},
        {"txtEffectivePredator", "Effect. predators (Pe) ="},
        {"txtFemaleAdults", "Female adults:"},
        {"txtMaleAdults", "Male adults:"},
    };
    for (int k = 0; k < 6; ++k) {
        const int column = k / 3, row = k % 3;
        const int top = 4920 + row * 420;
        const int label_left = column == 0 ? 120 : 3120 + kResultBoxWidth + 150;
        const int box_left = column == 0 ? 3120 : kLeftEnd - kResultBoxWidth;
        const std::string box = rows[k].box;
        // The caption label is named after its box: lblC0 for txtC0.
        Control caption =
            label("lbl" + box.substr(3), rows[k].caption, label_left, top + 30, box_left - label_left);
        f.add(caption);
        f.add(make(ControlKind::TextBox, box, "", box_left, top, kResultBoxWidth, 330));
    }
}

void add_window_buttons(platform::FormState& f) {
    // Two rows of buttons spread over the left half, the quiz picture at its right end.
    constexpr int kQuizLeft = kLeftEnd - 840;
    const auto row = [&f](std::initializer_list<Control> buttons, int top) {
        const int count = static_cast<int>(buttons.size());
        const int width = (kQuizLeft - 120 - 120 * count) / count;
        int left = 120;
        for (Control b : buttons) {
            b.left = left;
            b.top = top;
            b.width = width;
            f.add(b);
            left += width + 120;
        }
    };
    row({disabled(button("Command4", "Large graph", "Show large graph", 0, 0, 0)),
         disabled(button("Command27", "Results", "Show analytical results in tables", 0, 0, 0)),
         disabled(button("Command23", "Means", "Table of means for each stage", 0, 0, 0)),
         disabled(button("Command28", "Output files", "Show list of output files", 0, 0, 0))},
        6360);
    row({button("Command25", "References", "Show references", 0, 0, 0),
         button("Command24", "DF", "Data format", 0, 0, 0),
         button("Command9", "Note", "Special note", 0, 0, 0),
         button("Command11", "Print", "Print this form", 0, 0, 0),
         button("Command1", "Quit", "Quit this program", 0, 0, 0)},
        6840);
    Control quiz = button("Command26", "", "", kQuizLeft, 6360, 840, 900);
    quiz.picture = "quiz";
    f.add(quiz);

    Control quote = label("Label3", "", 120, 7440, kLeftEnd - 120, 960);
    quote.tooltip = "Click to see more!";
    quote.italic = true;
    f.add(quote);
}

void add_graph_frame(platform::FormState& f) {
    f.add(make(ControlKind::Frame, "Frame3", "Graph", kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight));

    // Front to back: the splash picture, the frequency chart, the small chart,
    // then the greeting and the guide, which a chart covers when it is shown.
    Control greeting =
        in_graph_frame(1, label("Label13", "How do you do?", 240, 360, kFrameWidth - 480, 720));
    greeting.font_size = 20;
    greeting.bold = true;
    greeting.italic = true;
    greeting.centred = true;
    greeting.back_colour = platform::ColourYellow;
    f.add(hidden(greeting));

    Control guide =
        in_graph_frame(1, label("Label14", "", 240, 1200, kFrameWidth - 480, kFrameHeight - 1440));
    guide.fore_colour = platform::ColourYellow;
    guide.back_colour = platform::ColourBlue;
    guide.font_size = 11;
    f.add(hidden(guide));

    f.add(hidden(in_graph_frame(
        2, make(ControlKind::Chart, "MSChart1", "", 120, 300, kFrameWidth - 240, kFrameHeight - 420))));
    f.add(hidden(in_graph_frame(
        3, make(ControlKind::Chart, "MSChart2", "", 120, 300, kFrameWidth - 240, kFrameHeight - 420))));

    Control splash = in_graph_frame(4, make(ControlKind::Image, "Image2", "", 0, 0, 4320, 3240));
    splash.picture = "splash";
    f.add(splash);

    // The chart buttons stand in one row under the frame.
    struct ChartButton {
        const char* name;
        const char* caption;
        const char* tooltip;
    };
    const ChartButton charts[] = {
        {"Command16", "s(x,j)", "Surivival rate to each age-stage unit (i,j)"},
        {"Command13", "g(x,j)", "Transition probability from n(i,j) to n(i+1,j)"},
        {"Command14", "d(x,j)", "Transition probability from n(i,j) to n(i+1,j+1)"},
        {"Command15", "c(x,j)", "Consumption rate of n(i,j)"},
        {"Command3", "l(x)", "Age-specific survival rate"},
        {"Command5", "c(x)", "Age-specific consumption rate"},
        {"Command7", "l(x)c(x)", "Age-specific net predation rate"},
        {"Command18", "P(x)", "Age-specific cumulative conversion rate"},
    };
    for (int k = 0; k < 8; ++k) {
        Control b = button(charts[k].name, charts[k].caption, charts[k].tooltip, kFrameLeft + k * 1000,
                           kFrameTop + kFrameHeight + 120, 920);
        if (std::string(charts[k].name) == "Command18") b.enabled = false;  // until an SASD file is read
        f.add(b);
    }
}

// The frequency chart is a bar chart from design on; the bootstrap fills it.
platform::ChartModel frequency_chart_design() {
    platform::ChartModel m;
    m.type = platform::ChartType::Bar2D;
    m.x_axis.title_font_size = 14;
    m.x_axis.title_font = "Times New Roman";
    return m;
}

}  // namespace

void add_form1_controls(platform::FormState& f) {
    f.caption = "Pradamo - age-stage, two-sex consumption analysis";
    f.minimize_maximize = true;
    f.width = kFrameLeft + kFrameWidth + 120;
    f.height = 8520;
    add_title_band(f);
    add_commands(f);
    add_result_boxes(f);
    add_window_buttons(f);
    add_graph_frame(f);
    f.charts["MSChart1"] = platform::ChartModel{};
    f.charts["MSChart2"] = frequency_chart_design();

    Control timer = make(ControlKind::Timer, "Timer1", "", 0, 0, 0, 0);
    timer.visible = false;
    f.add(timer);
}
