/*
 * Implements window model helpers. Controls are kept by name with their creation order and looked
 * up with std::out_of_range when missing. The code also raises a control to the front and sizes
 * chart and grid contents. Chart cells are 1-based through cell(), grid cells 0-based through
 * at().
 */
#include "platform/form_state.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Control make_control(ControlKind kind, const std::string& name, const std::string& caption, int left, int top,
                     int width, int height) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.caption = caption;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

Control& FormState::add(Control c) {
    const std::string key = c.name;
    // A replaced control keeps its place in `order`, so names never repeat there.
    if (!controls.count(key)) order.push_back(key);
    controls[key] = std::move(c);
    return controls[key];
}

Control& FormState::at(const std::string& control) {
    auto it = controls.find(control);
    if (it == controls.end()) throw std::out_of_range(name + " has no control " + control);
    return it->second;
}

const Control& FormState::at(const std::string& control) const {
    auto it = controls.find(control);
    if (it == controls.end()) throw std::out_of_range(name + " has no control " + control);
    return it->second;
}

void FormState::bring_to_front(const std::string& control) {
    int top = 0;
    // `top` is the highest z_order, or 0 when every control is at 0 or below.
    for (const auto& [name, c] : controls) top = std::max(top, c.z_order);
    Control& c = at(control);
    // A control already alone at the top is left as it is. Otherwise it goes one above: two
    // controls at 3 make the target 4.
    if (c.z_order == top && top > 0) {
        bool alone = true;
        for (const auto& [name, other] : controls)
            if (name != control && other.z_order == top) alone = false;
        if (alone) return;
    }
    c.z_order = top + 1;
}

void ChartModel::resize(int new_rows, int new_columns) {
    rows = new_rows;
    columns = new_columns;
    // Unlike GridModel::resize, this discards every cell and label and resets the colours.
    cells.assign(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(columns), 0.0));
    row_labels.assign(static_cast<std::size_t>(rows), "");
    column_labels.assign(static_cast<std::size_t>(columns), "");
    series_colours.assign(static_cast<std::size_t>(columns), DefaultColour);
}

double& ChartModel::cell(int row, int column) {
    if (row < 1 || row > rows || column < 1 || column > columns)
        throw std::out_of_range("chart cell outside the chart's rows and columns");
    return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

void GridModel::resize(int new_rows, int new_columns) {
    rows = new_rows;
    columns = new_columns;
    text.resize(static_cast<std::size_t>(rows));
    for (auto& row : text) row.resize(static_cast<std::size_t>(columns));
    // New columns get width 0, and surplus widths are dropped.
    column_widths.resize(static_cast<std::size_t>(columns), 0);
}

std::string& GridModel::at(int row, int column) {
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        throw std::out_of_range("grid cell outside the grid");
    return text[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace platform
