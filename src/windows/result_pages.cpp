/*
 * Builds three result pages, each in its load step, from the run data in c.s: a stage-means table,
 * a C0 summary from the jackknife or bootstrap, and a list of output file names. Controls are
 * first added with empty captions and then filled by name through f.at. The names made by
 * stage_cell, mean_cell, se_cell and text_box_name must therefore match between the two passes.
 * Each page's buttons are bound to the shared navigation and print helpers.
 */
#include "windows/result_pages.h"

#include <algorithm>

#include "textout/number_text.h"
#include "ui/bindings.h"
#include "windows/basic_results.h"
#include "windows/navigation.h"
#include "windows/window_parts.h"

using namespace window_parts;

// Row k of doneform uses entry k-1, and each suffix is appended to BaseName; with BaseName "crop",
// the first row shows crop_1_Fig_Cxj.txt.
const OutputFileRow kOutputFileRows[14] = {
    {"The age-stage predation rate c(x,j):", "_1_Fig_Cxj.txt"},
    {"The age-stage net predation rate b(x,j)", "_1_Fig_Bxj.txt"},
    {"l(x), k(x), q(x), cumu. C0, SD and SE of k(x):", "_2_Fig_Age_lx_kx_qx.txt"},
    {"The total age-stage predation rate:", "_3_Fig_Total_age-stage predation.txt"},
    {"The bootstrap net predation rate:", "_4_Boot_C0.txt"},
    {"The frequency distribution of boot. C0:", "_9_boot-C0 frequency.txt"},
    {"The bootstrap record (samples):", "_11_Boot_samples.txt"},
    {"The data of c(x,j) for BISSANT program:", "_17_Cxj_For_Predation_Prog.txt"},
    {"Boot. stage daily predation rate:", "_24_Boot_Stage daily pred.....txt"},
    {"Age-specific total predation:", "_Age-specific_Total_pred.txt"},
    {"Stage net consumption rate:", "_W_Stage net consumption-....txt"},
    {"Stage cons. rate (insects enter this stage)", "_X_Stage consumption per Enterred insect....txt"},
    {"Stage cons. rate (insects survived this stage):", "_X1_Stage consumption per survived insect....txt"},
    {"Sex-specific stage consumption rate:", "_Y_Stage consumption_Sex_....txt"},
};

int stage_mean_rows(int m) {
    // The table never has fewer than nine rows: m = 4 gives 9 rows, and m = 12 gives 12.
    return std::max(9, m);
}

std::string stage_cell(int r) {
    // Row r's cells use indexed names such as Label1(0) for row 0; the load step adds the cells
    // and later looks them up by these exact strings.
    return "Label1(" + std::to_string(r) + ")";
}
std::string mean_cell(int r) {
    return "Label8(" + std::to_string(r) + ")";
}
std::string se_cell(int r) {
    return "Label9(" + std::to_string(r) + ")";
}

std::string farewell_text() {
    return std::string("Congratulation!") + "\n" +
           "Your data were analyzed successfully. If you want to run" +
           " this program once again, just quit and restart it." + "\n" + " Ende gut, alles gut!" + "\n" +
           "Auf Wiedersehen!";
}

namespace {

constexpr int kBlackRule = platform::ColourBlack;

// A horizontal rule of a three-rule table.
Control rule(const std::string& name, int left, int top, int width) {
    // An empty label only 30 high, coloured black, shows as a thin horizontal line.
    return colours(label(name, "", left, top, width, 30), platform::DefaultColour, kBlackRule);
}

Control cell(const std::string& name, const std::string& caption, int left, int top, int width) {
    // Cells are 360 high, in bold 12 point, centred; the row pitch of 390 leaves a 30 gap between
    // rows.
    return centred(font(label(name, caption, left, top, width, 360), 12, true));
}

// Stage means: the mean duration of every stage with its S.E.
namespace stagmean {

constexpr const char* kForm = "stagmean";
constexpr int kWidth = 8400, kRowsTop = 2400, kRowHeight = 390;

void Form_Load(AppContext& c) {
    const lifetabl& s = c.s;
    platform::FormState& f = c.form(kForm);
    const auto r = results_to_show(s);
    const int m = r->NumStages;
    const int rows = stage_mean_rows(m);
    // The window grows with the row count: 9 rows end the table at 2400 + 9*390 = 5910, giving a
    // height of 7110 instead of the 6300 registered.
    const int table_end = kRowsTop + rows * kRowHeight;
    f.height = table_end + 1200;

    f.add(centred(
        font(label("Label2", "Table of stage means and SEs", 240, 240, kWidth - 480, 420), 12, true)));
    f.add(font(label("Label6", "", 240, 780, kWidth - 480, 1020), 12, true));
    f.add(rule("Line1", 600, 1860, kWidth - 1200));
    f.add(cell("Label3", "Stage", 600, 1950, 2200));
    f.add(cell("Label4", "Mean", 3100, 1950, 2200));
    f.add(cell("Label5", "SE", 5600, 1950, 2200));
    f.add(rule("Line2", 600, 2340, kWidth - 1200));
    // Every row gets all three cells, named by row index, before any caption is set.
    for (int row = 0; row < rows; ++row) {
        const int top = kRowsTop + row * kRowHeight;
        f.add(cell(stage_cell(row), "", 600, top, 2200));
        f.add(cell(mean_cell(row), "", 3100, top, 2200));
        f.add(cell(se_cell(row), "", 5600, top, 2200));
    }
    f.add(rule("Line3", 600, table_end + 30, kWidth - 1200));
    f.add(window_button("Command1", "OK", 1200, table_end + 360, 2760));
    f.add(window_button("Command2", "Print this page", 4440, table_end + 360, 2760));

    f.at("Label6").caption =
        plain_form(s.Project) + " (detailed results see " + s.BaseName + "_00_Basic_Output.txt" + ").";
    for (int j = 1; j <= m; ++j) {
        const int row = j - 1;
        // Stage j sits in row j-1; the last stage m is shown as Adult rather than its StageName(1,
        // m).
        f.at(stage_cell(row)).caption = j == m ? "Adult" : r->StageName(1, j);
        f.at(mean_cell(row)).caption = display_rounded(r->DurMean(j), 2);
        // The S.E. text is computed from the stage's SD and its count, to 2 decimals.
        f.at(se_cell(row)).caption = standard_error_text(r->DurSD(j), r->DurN(j), 2);
    }
    // Rows past the last stage are blanked; with m = 5, rows 5 to 8 stay empty.
    for (int row = m; row < rows; ++row)
        f.at(stage_cell(row)).caption = f.at(mean_cell(row)).caption = f.at(se_cell(row)).caption = "";
}

void register_window(Bindings& app) {
    // 6300 is only the registered height, because the load step resets it from the row count.
    add_window(app, kForm, "Mean of stage", kWidth, 6300, platform::ColourWhite, "Command1", Form_Load);
    bind_back(app, kForm, "Command1");
    bind_print(app, kForm, "Command2");
    bind_close_to_main(app, kForm);
}

}  // namespace stagmean

// The mean and S.E. of C0 from the bootstrap or the jackknife.
namespace jackboot {

constexpr const char* kForm = "JackBootform";
constexpr int kWidth = 9600;

void Form_Load(AppContext& c) {
    const lifetabl& s = c.s;
    platform::FormState& f = c.form(kForm);
    f.add(centred(font(label("Label1", "The net consumption rate", 240, 240, kWidth - 480, 480), 14, true)));
    f.add(font(label("Label5", "Project:", 480, 960, 1200, 420), 12, true));
    f.add(font(label("Label6", "", 1800, 960, kWidth - 2280, 1020), 12));
    f.add(rule("Line1", 480, 2100, kWidth - 960));
    f.add(cell("Label2", "Parameter", 480, 2190, 4200));
    f.add(cell("Label3", "Mean", 4800, 2190, 2000));
    f.add(cell("Label4", "SE", 7000, 2190, 2000));
    f.add(rule("Line2", 480, 2580, kWidth - 960));
    f.add(cell("Label7(0)", "The net consumption rate (C0)", 480, 2670, 4200));
    f.add(cell("Label7(3)", "", 4800, 2670, 2000));
    f.add(cell("Label7(7)", "", 7000, 2670, 2000));
    f.add(rule("Line3", 480, 3060, kWidth - 960));
    f.add(font(label("Label9", "Date:", 480, 3360, 900, 300), 10));
    f.add(font(label("Label10", "", 1440, 3360, 2400, 300), 10));
    f.add(font(label("Label11", "Time:", 4200, 3360, 900, 300), 10));
    f.add(font(label("Label12", "", 5160, 3360, 2400, 300), 10));
    f.add(window_button("Command1", "Go back to mainform", 720, 3960, 3840));
    f.add(window_button("Command2", "Print this page", 5040, 3960, 3840));

    f.at("Label6").caption = plain_form(s.Project);
    // Only run modes "j" and "b" fill the mean and SE; any other mode leaves both cells empty.
    if (s.RunMode == "j") {
        f.at("Label7(3)").caption = display_rounded(s.JackMeanC0, 2);
        f.at("Label7(7)").caption = display_rounded(s.JackSEC0, 2);
    } else if (s.RunMode == "b") {
        f.at("Label7(3)").caption = display_rounded(s.BootMeanC0, 2);
        f.at("Label7(7)").caption = display_rounded(s.BootSEC0, 2);
    }
    // The date and time are those of the page's load, since a hidden page keeps its content and
    // its load step runs only while it is unloaded.
    const platform::DateTime now = c.p.clock.now();
    f.at("Label10").caption = platform::short_date_text(now);
    f.at("Label12").caption = platform::time_text(now);
    c.p.machine.beep();
}

// Back to the main window with the farewell: the analysis is over for this
// start of the program.
void Command1_Click(AppContext& c) {
    // The main window is shown first and then changed: Label14 gets the farewell in 24 point, and
    // cmdOpenDataFile is disabled so that no further data file is opened from it.
    back_to_main(c, kForm);
    platform::FormState& main = c.form(kMainWindow);
    main.at("Label13").visible = true;
    main.at("Label14").visible = true;
    main.at("cmdOpenDataFile").enabled = false;
    main.at("Label14").font_size = 24;
    main.at("Label14").caption = farewell_text();
}

void register_window(Bindings& app) {
    add_window(app, kForm, "Jackknife form", kWidth, 4800, platform::ColourWhite, "Command1", Form_Load);
    app.bind(kForm, "Command1", EventKind::Click, Command1_Click);
    bind_print(app, kForm, "Command2");
    bind_close_to_main(app, kForm);
}

}  // namespace jackboot

// The report and the figure-data and resampling files beside the data file.
namespace done {

constexpr const char* kForm = "doneform";
constexpr int kWidth = 12240, kRowsTop = 2820, kRowHeight = 420;

std::string text_box_name(int k) {
    return "Text1(" + std::to_string(k) + ")";
}

void Form_Load(AppContext& c) {
    const lifetabl& s = c.s;
    platform::FormState& f = c.form(kForm);
    f.add(centred(
        colours(font(label("Label1", "You can find all results in the output file. Please read it carefully.",
                           120, 120, kWidth - 240, 1020),
                     20, true),
                platform::ColourYellow, platform::ColourBlue)));
    f.add(colours(font(text_box(text_box_name(0), "", 120, 1260, kWidth - 240, 420), 11, true),
                  platform::ColourBlue, platform::DefaultColour));
    f.add(colours(
        font(label("Label3", "Followings are the graphic data files:", 6360, 1800, kWidth - 6480, 900), 18),
        platform::ColourYellow, platform::ColourRed));
    // Rows k = 1..14 start at 2820 and are 420 apart, each a right-aligned label with its
    // file-name box beside it.
    for (int k = 1; k <= 14; ++k) {
        const int top = kRowsTop + (k - 1) * kRowHeight;
        Control row_label = font(
            label("Label2(" + std::to_string(k) + ")", kOutputFileRows[k - 1].label, 120, top, 6120, 375),
            12);
        row_label.right_aligned = true;
        f.add(row_label);
        f.add(font(text_box(text_box_name(k), "", 6360, top, kWidth - 6480, 375), 12));
    }
    // The buttons sit 180 below the last row: 2820 + 14*420 + 180 = 8880.
    const int buttons_top = kRowsTop + 14 * kRowHeight + 180;
    f.add(window_button("Command1", "Print page", 120, buttons_top, 2040));
    f.add(window_button("Command2", "What you should know about these files", 2280, buttons_top, 6840));
    f.add(window_button("Command3", "OK", 9240, buttons_top, 1320));
    f.add(window_button("Command4", "Quit", 10680, buttons_top, 1440));

    f.at(text_box_name(0)).caption = s.OutputFileName;
    // Each box shows BaseName followed by its row's suffix; box 0 shows the output file name.
    for (int k = 1; k <= 14; ++k) f.at(text_box_name(k)).caption = s.BaseName + kOutputFileRows[k - 1].suffix;
}

void register_window(Bindings& app) {
    // A height of 2820 + 5880 + 900 = 9600 leaves room for the buttons placed at 8880.
    add_window(app, kForm, "Well done!", kWidth, kRowsTop + 14 * kRowHeight + 900, platform::ColourWhite,
               "Command3", Form_Load);
    bind_print(app, kForm, "Command1");
    app.bind(kForm, "Command2", EventKind::Click, [](AppContext& c) {
        // Druckaus is shown before doneform is hidden; doneform is hidden rather than discarded,
        // so it keeps its content.
        show_form(c, "Druckaus");
        hide_form(c, kForm);
    });
    bind_back(app, kForm, "Command3");
    bind_end(app, kForm, "Command4");
    bind_close_to_main(app, kForm);
}

}  // namespace done

}  // namespace

void register_result_pages(Bindings& app) {
    stagmean::register_window(app);
    jackboot::register_window(app);
    done::register_window(app);
}
