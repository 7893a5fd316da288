#pragma once
// Window models: the state of every window and control as plain data.
// Command handlers change these models; tests assert them; the Qt binding
// builds widgets from them and syncs the widgets after every event and before
// every modal dialog. Nothing here knows Qt.
//
// Lengths are in twips (1/1440 inch), the unit the window layouts are given in.
// Colours are platform colour values with red in the low byte
// (red 255, green 65280, blue 16711680); -1 means "the default colour".
#include <map>
#include <string>
#include <vector>

namespace platform {

enum class ControlKind { Button, Label, TextBox, Frame, Image, Chart, Grid, Tabs, Timer };

constexpr int DefaultColour = -1;
constexpr int ColourRed = 255;
constexpr int ColourGreen = 65280;
constexpr int ColourBlue = 16711680;
constexpr int ColourYellow = 65535;
constexpr int ColourWhite = 16777215;
constexpr int ColourBlack = 0;

struct Control {
    std::string name;
    ControlKind kind = ControlKind::Button;
    std::string caption;   // caption of a button, label or frame; text of a text box
    std::string tooltip;
    bool enabled = true;
    bool visible = true;
    int fore_colour = DefaultColour;
    int back_colour = DefaultColour;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    int font_size = 0;                             // points; 0 = default
    bool bold = false, italic = false;
    std::string parent;    // name of the frame holding it, "" for the window itself
    int z_order = 0;       // larger is in front
    int interval_ms = 0;   // timers only
};

// A line of text printed directly onto a window's surface.
struct PrintedLine {
    std::string text;
    int fore_colour = DefaultColour;
};

struct FormState {
    std::string name;
    std::string caption;
    bool loaded = false;
    bool visible = false;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    int back_colour = DefaultColour;
    std::string focus;  // name of the control holding the keyboard focus
    std::vector<std::string> order;        // controls in creation order
    std::map<std::string, Control> controls;
    std::vector<PrintedLine> printed;

    // Adds a control (replacing one of the same name) and returns it.
    Control& add(Control c);
    // The control of that name; throws std::out_of_range naming it when there is none.
    Control& at(const std::string& control);
    const Control& at(const std::string& control) const;
    bool has(const std::string& control) const { return controls.count(control) != 0; }
    // Prints a line onto the window surface.
    void print(const std::string& text, int fore_colour = DefaultColour) {
        printed.push_back({text, fore_colour});
    }
};

// A two-dimensional chart filled cell by cell: `rows` data points of
// `columns` series. Row labels are the x categories; column labels name the series.
enum class ChartType { Line2D, XYScatter2D, Bar2D };

struct AxisScale {
    bool automatic = true;
    double minimum = 0, maximum = 0;
    int major_divisions = 0, minor_divisions = 0;
    std::string title;
};

struct ChartModel {
    ChartType type = ChartType::Line2D;
    std::string title;
    int rows = 0, columns = 0;
    std::vector<std::vector<double>> cells;  // [row][column], 1-based stored at [r-1][c-1]
    std::vector<std::string> row_labels;
    std::vector<std::string> column_labels;
    std::vector<int> series_colours;         // per column, platform colour value or -1
    AxisScale x_axis, y_axis;
    bool show_legend = false;

    void resize(int new_rows, int new_columns);
    double& cell(int row, int column);  // 1-based
};

// A grid of text cells (the result tables).
struct GridModel {
    int rows = 0, columns = 0, fixed_rows = 0, fixed_columns = 0;
    std::vector<std::vector<std::string>> text;  // [row][column], 0-based
    std::vector<int> column_widths;              // twips

    void resize(int new_rows, int new_columns);
    std::string& at(int row, int column);
};

struct TabsModel {
    std::vector<std::string> captions;
    int current = 0;
};

}  // namespace platform
