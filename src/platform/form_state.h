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

// A colour value from red, green and blue components 0..255.
constexpr int rgb(int red, int green, int blue) {
    return red | (green << 8) | (blue << 16);
}

struct Control {
    std::string name;
    ControlKind kind = ControlKind::Button;
    std::string caption;  // caption of a button, label or frame; text of a text box
    std::string tooltip;
    bool enabled = true;
    bool visible = true;
    int fore_colour = DefaultColour;
    int back_colour = DefaultColour;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    int font_size = 0;                             // points; 0 = default
    std::string font;                              // font name; "" = default
    bool bold = false, italic = false;
    std::string parent;   // name of the frame holding it, "" for the window itself
    int z_order = 0;      // larger is in front
    int interval_ms = 0;  // timers only
    std::string picture;  // a picture the view draws ("splash", "emblem", "quiz"); "" = none
    bool bordered = false;
    bool centred = false;        // text centred in a label
    bool right_aligned = false;  // text set against the right edge of a label
    // Text boxes: several lines with a vertical scroll bar (the text wraps at
    // the edge); `editable`: the user types into it (App::set_text).
    bool multiline = false, editable = false;
    int tab = -1;                // inside a Tabs control (`parent`): the page it stands on
    bool pointing_hand = false;  // the mouse pointer is a pointing hand over it
};

// A control of `kind` at its place, in twips, in the default look.
Control make_control(ControlKind kind, const std::string& name, const std::string& caption, int left, int top,
                     int width, int height);

// A line of text printed directly onto a window's surface.
struct PrintedLine {
    std::string text;
    int fore_colour = DefaultColour;
};

// A two-dimensional chart filled cell by cell: `rows` data points of
// `columns` series. Row labels are the x categories; column labels name the series.
//
// Line2D and Bar2D: each column is a series over the row categories.
// XYScatter2D: columns come in pairs; series k takes its x values from column
// 2k-1 and its y values from column 2k, its name from the label of column 2k-1
// and its colour from series_colours of column 2k-1.
enum class ChartType { Line2D, XYScatter2D, Bar2D };

struct AxisScale {
    bool automatic = true;  // false: the range ends at `maximum`
    double minimum = 0, maximum = 0;
    int major_divisions = 0, minor_divisions = 0;  // 0: the chart chooses
    std::string title;
    int title_font_size = 0;          // points; 0 = default
    std::string title_font;           // "" = default
    int grid_colour = DefaultColour;  // solid major grid lines in this colour

    bool operator==(const AxisScale&) const = default;
};

struct ChartModel {
    ChartType type = ChartType::Line2D;
    std::string title;  // a line feed starts a new line; long lines wrap
    int title_font_size = 0;
    std::string title_font;
    int rows = 0, columns = 0;
    std::vector<std::vector<double>> cells;  // [row][column], 1-based stored at [r-1][c-1]
    std::vector<std::string> row_labels;
    std::vector<std::string> column_labels;
    std::vector<int> series_colours;  // per column, platform colour value or -1
    AxisScale x_axis, y_axis;
    bool show_legend = false;  // the legend stands right of the plot
    int legend_font_size = 0;
    std::string legend_font;
    int bar_fill_colour = DefaultColour, bar_edge_colour = DefaultColour;

    void resize(int new_rows, int new_columns);
    double& cell(int row, int column);  // 1-based
    bool operator==(const ChartModel&) const = default;
};

// A grid of text cells (the result tables).
struct GridModel {
    int rows = 0, columns = 0, fixed_rows = 0, fixed_columns = 0;
    std::vector<std::vector<std::string>> text;  // [row][column], 0-based
    std::vector<int> column_widths;              // twips
    bool centred = false;                        // every cell centred across and down

    // New rows and columns are empty; cells beyond the new size are dropped,
    // the others keep their text.
    void resize(int new_rows, int new_columns);
    std::string& at(int row, int column);
    bool operator==(const GridModel&) const = default;
};

// A tab control: one page per caption; `current` is the page in front.
// Controls stand on a page by naming the tab control as their parent and the
// page in their `tab`.
struct TabsModel {
    std::vector<std::string> captions;
    int current = 0;
    bool operator==(const TabsModel&) const = default;
};

// Where a window opens on its first showing. Shown again, it stands where
// it was left (where the user moved it); a window discarded and built anew
// opens as on its first showing.
enum class Placement {
    ScreenCentre,  // in the centre of the screen
    OverWindow,    // its top-left corner at (`anchor_left`, `anchor_top`) inside the window `anchor`
};

struct FormState {
    std::string name;
    std::string caption;
    bool loaded = false;
    bool visible = false;
    // A change of `left` or `top` after the window has opened moves it there
    // (twips from the top-left corner of the screen).
    int left = 0, top = 0, width = 0, height = 0;  // twips
    Placement placement = Placement::ScreenCentre;
    std::string anchor;
    int anchor_left = 0, anchor_top = 0;  // twips
    // The title bar has minimize and maximize buttons (the main window's);
    // without, only the close box. A view that shows the window at its fixed
    // size leaves the maximize button out.
    bool minimize_maximize = false;
    int back_colour = DefaultColour;
    // The control a handler last gave the keyboard focus, and how many times
    // a handler gave it: the view moves the focus when the count changes, so
    // the focus stays where the user moves it (Tab, a click) until a handler
    // gives it again. Set both with `give_focus`.
    std::string focus;
    int focus_given = 0;
    // The keys of the window: Return presses the focused button, and
    // `default_button` ("" for none) when the focus is on no button; with
    // `escape_closes` Escape does what the close box does.
    std::string default_button;
    bool escape_closes = false;
    std::vector<std::string> order;  // controls in creation order
    std::map<std::string, Control> controls;
    std::vector<PrintedLine> printed;
    std::map<std::string, ChartModel> charts;  // the content of each Chart control, by its name
    std::map<std::string, GridModel> grids;    // the content of each Grid control, by its name
    std::map<std::string, TabsModel> tabs;     // the pages of each Tabs control, by its name

    // Adds a control (replacing one of the same name) and returns it.
    Control& add(Control c);
    // The control of that name; throws std::out_of_range naming it when there is none.
    Control& at(const std::string& control);
    const Control& at(const std::string& control) const;
    bool has(const std::string& control) const { return controls.count(control) != 0; }
    // A handler gives the control the keyboard focus.
    void give_focus(const std::string& control) {
        focus = control;
        ++focus_given;
    }
    // Puts the control in front of every other control of the window.
    void bring_to_front(const std::string& control);
    // Prints a line onto the window surface.
    void print(const std::string& text, int fore_colour = DefaultColour) {
        printed.push_back({text, fore_colour});
    }
};

}  // namespace platform
