/*
 * Builds the ten-tab results window, with one grid per tab. fill_result_tabs writes the age-stage
 * matrices, stage statistics, age curves and lifetime consumption totals from a BasicRunResults
 * into the form's grid models. Grids are keyed by result_grid(k), so the load step that creates
 * the grid controls and the filler must use the same names. Because each grid access also selects
 * its tab, tab 9 is left current after filling.
 */
#include "windows/result_window.h"

#include "textout/number_text.h"
#include "ui/bindings.h"
#include "windows/basic_results.h"
#include "windows/window_parts.h"

using namespace window_parts;

namespace {

constexpr const char* kForm = "ResultFm";
constexpr const char* kTabs = "SSTab1";

const char* const kCaptions[10] = {
    "Matrix S",
    "Matrix G",
    "Matrix D",
    "Matrix C",
    "Consumption",
    "Stage mean",
    "l(x): survival rate",
    "c(x): age-specific ",
    "k(x)=c(x)*l(x)",
    "Mean consumption",
};

std::string whole(long v) {
    return std::to_string(v);
}

void fill_statistics(platform::GridModel& g, int columns, int m, const Vec<int, cap::Stage>& n,
                     const Vec<double, cap::Stage>& mean, const Vec<double, cap::Stage>& sd) {
    // There are five rows: a header row, then N, Mean, SD and SE. Column 0 holds the row names and
    // columns 1..m the stages; any further column stays empty.
    g.resize(5, columns);
    const char* const rows[] = {"N", "Mean", "SD", "SE"};
    for (int r = 1; r <= 4; ++r) g.at(r, 0) = rows[r - 1];
    for (int j = 1; j <= m; ++j) {
        g.at(1, j) = display_rounded(n(j), 2);
        g.at(2, j) = display_rounded(mean(j), 2);
        g.at(3, j) = display_rounded(sd(j), 2);
        // The S.E. is computed from the SD and N of the same stage.
        g.at(4, j) = standard_error_text(sd(j), n(j), 2);
    }
}

// Wide enough for the ten tab captions side by side.
constexpr int kWidth = 16800;

void Form_Load(AppContext& c) {
    platform::FormState& f = c.form(kForm);
    f.add(tab_control(kTabs, 120, 120, kWidth - 240, 7080));
    for (int k = 0; k < 10; ++k) f.add(inside(kTabs, grid(result_grid(k), 60, 60, kWidth - 420, 6540), k));
    f.add(window_button("Command1", "Back to the mainform", 120, 7320, 3840));
    f.add(font(label("Label1", "For more information, please check the output file.", 4200, 7400, 7080, 420),
               12));
    fill_result_tabs(f, *results_to_show(c.s));
}

}  // namespace

std::string result_grid(int k) {
    return "MSFlexGrid1(" + std::to_string(k) + ")";
}

void fill_result_tabs(platform::FormState& f, const BasicRunResults& r) {
    platform::TabsModel& tabs = f.tabs[kTabs];
    tabs.captions.assign(std::begin(kCaptions), std::end(kCaptions));
    const int m = r.NumStages;
    const int max_age = r.MaxAge;
    // Tab k made current, and its grid.
    auto tab = [&](int k) -> platform::GridModel& {
        // Selecting the tab is a side effect of every grid access.
        tabs.current = k;
        return f.grids[result_grid(k)];
    };

    // Every grid: the stage names over the columns, the age indices down the rows.
    for (int k = 0; k < 10; ++k) {
        platform::GridModel& g = tab(k);
        // Each grid is reset first, so filling again drops whatever an earlier fill left.
        g = platform::GridModel{};
        // Ages 0..max_age follow a header row, and stages 1..m+1 follow the Age column; with
        // max_age 40 and m 6, that is 42 rows by 8 columns.
        g.resize(max_age + 2, m + 2);
        g.fixed_rows = g.fixed_columns = 1;
        g.centred = true;
        g.at(0, 0) = "Age";
        for (int j = 1; j <= m + 1; ++j) g.at(0, j) = r.StageName(1, j);
        for (int row = 1; row <= max_age + 1; ++row) g.at(row, 0) = whole(row - 1);
    }

    // The age-stage matrices; "-" outside the ages at which a stage has members.
    const struct {
        const Mat<double, cap::Age, cap::Stage>* matrix;
        int decimals;
    } matrices[] = {{&r.Sxj, 4}, {&r.Gxj, 4}, {&r.Dxj, 4}, {&r.Cxj, 2}};
    for (int k = 0; k < 4; ++k) {
        platform::GridModel& g = tab(k);
        for (int x = 0; x <= max_age; ++x)
            for (int j = 1; j <= m + 1; ++j) {
                // StageAgeRange(j,1) and StageAgeRange(j,2) bound the ages of stage j inclusively;
                // ages outside that range show "-".
                const bool in_stage = r.StageAgeRange(j, 1) <= x && x <= r.StageAgeRange(j, 2);
                // Survival, growth and development use 4 decimals, and consumption uses 2.
                g.at(x + 1, j) =
                    in_stage ? display_rounded((*matrices[k].matrix)(x, j), matrices[k].decimals) : "-";
            }
    }

    // Stage consumption: the adult column holds both sexes; the male line's
    // adult name heads an empty last column.
    platform::GridModel& consumption = tab(4);
    // fill_statistics resizes the grid to 5 rows, replacing the age layout set above. Column m is
    // then headed by StageName(1, m), and column m+1 by StageName(2, m), with no values under it.
    fill_statistics(consumption, m + 2, m, r.StageConsN, r.StageConsMean, r.StageConsSD);
    consumption.at(0, m) = r.StageName(1, m);
    consumption.at(0, m + 1) = r.StageName(2, m);

    platform::GridModel& durations = tab(5);
    // Durations get m+1 columns, so only the stage columns exist, and the last stage's header
    // becomes the word Adult.
    fill_statistics(durations, m + 1, m, r.DurN, r.DurMean, r.DurSD);
    durations.at(0, m) = "Adult";

    const struct {
        const char* header;
        int kind;  // 0 l(x), 1 k(x) called c(x) here, 2 their product
    } curves[] = {{"l(x)", 0}, {"c(x)", 1}, {"k(x)", 2}};
    for (int k = 6; k <= 8; ++k) {
        platform::GridModel& g = tab(k);
        // Each curve grid is narrowed to the Age column and one value column, keeping the age
        // rows.
        g.resize(max_age + 2, 2);
        g.at(0, 1) = curves[k - 6].header;
        for (int x = 0; x <= max_age; ++x) {
            // Kind 2 is Lx times Kx; for example, Lx 0.5 and Kx 2.0 show as 1.0000 at 4 decimals.
            const double v = curves[k - 6].kind == 0   ? r.Lx(x)
                             : curves[k - 6].kind == 1 ? r.Kx(x)
                                                       : r.Lx(x) * r.Kx(x);
            g.at(x + 1, 1) = display_rounded(v, 4);
        }
    }

    // Lifetime consumption, with every digit.
    platform::GridModel& lifetime = tab(9);
    // This grid has four rows by two columns: a header, then Mean, SD and SE, written with
    // display_text rather than rounded.
    lifetime.resize(4, 2);
    lifetime.at(0, 0) = "";
    lifetime.at(0, 1) = "Total consumption";
    const char* const rows[] = {"Mean", "SD", "SE"};
    const double values[] = {r.TotalConsMean, r.TotalConsSD, r.TotalConsSE};
    for (int row = 1; row <= 3; ++row) {
        lifetime.at(row, 0) = rows[row - 1];
        lifetime.at(row, 1) = display_text(values[row - 1]);
    }
}

void register_result_window(Bindings& app) {
    add_window(app, kForm, "Results", kWidth, 7920, platform::DefaultColour, "Command1", Form_Load);
    bind_back(app, kForm, "Command1");
    bind_close_to_main(app, kForm);
}
