#pragma once
// The tabbed result window `ResultFm`: the basic run's main tables in ten
// tabs, one grid of text cells on each.
#include <string>

#include "platform/form_state.h"
#include "store/window_cells.h"

class Bindings;

void register_result_window(Bindings& app);

// The grid on tab k, 0..9: "MSFlexGrid1(k)".
std::string result_grid(int k);

// Fills the tab control `SSTab1` and the ten grids of `f` from `r`, tab
// after tab; the last one filled, "Mean consumption", stays in front.
void fill_result_tabs(platform::FormState& f, const BasicRunResults& r);
