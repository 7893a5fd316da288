/*
 * Builds the main window's model, binds its events and sets its start state. register_form1 adds
 * the design-state controls, then binds a table of control, event kind and handler, plus the close
 * box and the timer. Form_Load changes that design state into what start-up shows: the splash over
 * the graph frame, the filled quotation table with its first draws, and an armed timer. The
 * splash, title and quotation labels toggle or redraw what the frame shows, and most other buttons
 * open another window through open_from_main.
 */
#include "app/form1.h"

#include "app/app.h"
#include "app/basic_run.h"
#include "app/bootstrap_command.h"
#include "app/compare_boots_command.h"
#include "app/finite_predation_rate_command.h"
#include "app/jackknife_command.h"
#include "app/open_data_file.h"
#include "app/quotations.h"
#include "app/stage_grouping_command.h"
#include "app/time_unit_split_command.h"
#include "cohort/message_box.h"
#include "platform/program_end.h"
#include "windows/navigation.h"
#include "windows/print_window.h"

namespace {

// The splash picture centred in the frame "Graph", `down` twips below the centre.
void place_splash(platform::FormState& f, int down) {
    // Integer halving: with the design sizes, a 7920 by 6360 frame and a 4320 by 3240 picture,
    // left is 1800 and top is 1560 plus `down`, so 2160 for the 600 that Form_Load passes.
    const platform::Control& frame = f.at("Frame3");
    platform::Control& splash = f.at("Image2");
    splash.left = (frame.width - splash.width) / 2;
    splash.top = (frame.height - splash.height) / 2 + down;
}

void show_quotation(AppContext& c, const std::string& control) {
    // Each call takes a fresh draw, so successive calls may pick different quotations; the Quote
    // table must already be filled, which Form_Load does before its first call.
    const int k = quotation_index(c.p.random.next());
    c.control("Form1", control).caption = c.s.Quote(k);
}

}  // namespace

void register_form1(App& app) {
    platform::FormState& f = app.forms().add("Form1");
    add_form1_controls(f);

    struct Binding {
        const char* control;
        EventKind kind;
        App::Handler handler;
    };
    // A control may appear twice with different event kinds, as Image1, Label12, Label13 and
    // Label14 do for click and double click.
    const Binding bindings[] = {
        {"cmdOpenDataFile", EventKind::Click, cmdOpenDataFile_Click},
        {"cmdBasicRun", EventKind::Click, cmdBasicRun_Click},
        {"cmdBootstrap", EventKind::Click, cmdBootstrap_Click},
        {"cmd1TtoXt", EventKind::Click, cmd1TtoXt_Click},
        {"cmdGroup", EventKind::Click, cmdGroup_Click},
        {"cmdJackknife", EventKind::Click, cmdJackknife_Click},
        {"cmdCompare2boots", EventKind::Click, cmdCompare2boots_Click},
        {"Command6", EventKind::Click, Command6_Click},
        {"Command17", EventKind::Click, Command17_Click},
        {"Image2", EventKind::Click, Image2_Click},
        {"Label12", EventKind::Click, Label12_Click},
        {"Label3", EventKind::Click, Label3_Click},
        {"Command1", EventKind::Click, Command1_Click},
        {"Command11", EventKind::Click, Command11_Click},
        {"Command12", EventKind::Click, Command12_Click},
        {"Command4", EventKind::Click, Command4_Click},
        {"Command27", EventKind::Click, Command27_Click},
        {"Command23", EventKind::Click, Command23_Click},
        {"Command28", EventKind::Click, Command28_Click},
        {"Command2", EventKind::Click, Command2_Click},
        {"Command25", EventKind::Click, Command25_Click},
        {"Command24", EventKind::Click, Command24_Click},
        {"Command26", EventKind::Click, Command26_Click},
        {"Command9", EventKind::Click, Command9_Click},
        {"Image1", EventKind::Click, Image1_Click},
        {"Image1", EventKind::DoubleClick, Image1_DblClick},
        {"Label12", EventKind::DoubleClick, Label12_DblClick},
        {"Label13", EventKind::Click, Label13_Click},
        {"Label13", EventKind::DoubleClick, Label13_DblClick},
        {"Label14", EventKind::Click, Label14_Click},
        {"Label14", EventKind::DoubleClick, Label14_DblClick},
        {"Label1", EventKind::Click, Label1_Click},
        {"Label10", EventKind::Click, Label10_Click},
        {"Label6", EventKind::Click, Label6_Click},
        {"Command16", EventKind::Click, Command16_Click},
        {"Command13", EventKind::Click, Command13_Click},
        {"Command14", EventKind::Click, Command14_Click},
        {"Command15", EventKind::Click, Command15_Click},
        {"Command3", EventKind::Click, Command3_Click},
        {"Command5", EventKind::Click, Command5_Click},
        {"Command7", EventKind::Click, Command7_Click},
        {"Command18", EventKind::Click, Command18_Click},
        {"MSChart1", EventKind::Click, MSChart1_Click},
    };
    for (const Binding& b : bindings) app.bind("Form1", b.control, b.kind, b.handler);
    // The close box belongs to no control, hence the empty name.
    app.bind("Form1", "", EventKind::CloseBox, Form_Unload);
    app.bind_timer("Form1", Timer1_Timer);
}

void Form_Load(AppContext& c) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    // The lines below change the design state that add_form1_controls laid out.
    f.loaded = true;
    f.visible = true;
    s.TimeUnit = 1;
    s.VersionLabel = std::string("Ver. ") + kReleaseDate;

    f.at("Label1").fore_colour = platform::ColourRed;
    f.at("Label1").caption = kNoticeLine;
    f.at("lblVersion").caption = s.VersionLabel;

    // The splash is centred first and placed again 600 twips lower once the greeting is shown,
    // which keeps it clear of the greeting's band at the top of the frame.
    place_splash(f, 0);
    f.at("Image2").visible = true;
    f.bring_to_front("Image2");

    f.at("Label13").visible = false;
    f.at("Label14").visible = false;
    f.at("MSChart1").visible = false;
    f.at("MSChart2").visible = false;

    // The same instant is kept as the load time and later seeds the quotation draws.
    const platform::DateTime now = c.p.clock.now();
    s.LoadTime = now;
    s.SplashPending = "Yes";
    f.at("Timer1").interval_ms = 500;
    f.at("Label12").caption = "Age-Stage, Two-Sex\nConsumption Analysis";

    f.at("cmdBasicRun").enabled = false;
    f.at("cmdBasicRun").visible = true;
    f.at("Command3").enabled = true;
    f.at("Command4").enabled = false;
    f.at("cmdJackknife").enabled = false;

    f.at("Label13").visible = true;
    f.at("Image2").visible = true;
    place_splash(f, 600);
    f.bring_to_front("Image2");
    f.at("Label14").visible = true;

    // The table must be filled before the first draw below reads from it.
    for (int k = 0; k < kQuotationCount; ++k) s.Quote(k) = quotation(k);
    s.Quote(kUsageGuideEntry) = usage_guide();

    // Reseeding from the clock's second makes the two draws below vary between starts.
    c.p.random.reseed(static_cast<std::uint64_t>(now.second));
    // Label14 gets the usage guide, a blank line and one quotation; Label3 then gets its own draw,
    // which may differ.
    const int k = quotation_index(c.p.random.next());
    f.at("Label14").caption = s.Quote(kUsageGuideEntry) + "\n\n" + s.Quote(k);
    f.at("Label14").visible = false;
    show_quotation(c, "Label3");
}

// The splash stands in front, with z-order 4, so hiding it uncovers the greeting and the guide,
// which have z-order 1.
void Image2_Click(AppContext& c) {
    platform::FormState& f = c.form("Form1");
    f.at("Image2").visible = false;
    f.at("Label13").visible = true;
    f.at("Label14").visible = true;
}

// When the splash is hidden, a click restores it; only while the splash is shown does a click open
// Intro0, with the main window hidden first.
void Label12_Click(AppContext& c) {
    platform::FormState& f = c.form("Form1");
    if (!f.at("Image2").visible) {
        f.at("Image2").visible = true;
        f.at("Label13").visible = false;
        f.at("Label14").visible = false;
        return;
    }
    open_from_main(c, "Intro0", OpenOrder::HideMainThenShow);
}

// Every click draws again, so the same quotation can come back.
void Label3_Click(AppContext& c) {
    show_quotation(c, "Label3");
}

// The dispatcher catches ProgramEnd, closes every file, shows a box only if a close fails, and
// marks the program ended.
void Form_Unload(AppContext&) {
    throw platform::ProgramEnd{"main window closed"};
}

// Quit. What was written is handed to the disk now, so the files are complete
// while the exit notice shows; they stay open, so that returning to the main
// window through the notice's close box leaves every command working, and
// they are closed when the program really ends.
void Command1_Click(AppContext& c) {
    c.s.files.flush_all();
    open_from_main(c, "copyrigh", OpenOrder::HideMainThenShow);
}

// Print: the window as shown, or saved as a PDF file without a printer.
void Command11_Click(AppContext& c) {
    print_window(c, "Form1");
}

// Only points the user to BISSANT; no test runs here.
void Command12_Click(AppContext& c) {
    show_msg_box(c.s, c.p.dialogs, "Please use BISSANT to run paired bootstrap test.", platform::ButtonsOk,
                 "Paired bootstrap test");
}

// The order is chosen per window: grafform, ResultFm, stagmean, Quiz and Intro1 show before the
// main window hides, and the rest hide it first.
void Command4_Click(AppContext& c) {
    open_from_main(c, "grafform", OpenOrder::ShowThenHideMain);
}
void Command27_Click(AppContext& c) {
    open_from_main(c, "ResultFm", OpenOrder::ShowThenHideMain);
}
void Command23_Click(AppContext& c) {
    open_from_main(c, "stagmean", OpenOrder::ShowThenHideMain);
}
void Command28_Click(AppContext& c) {
    open_from_main(c, "doneform", OpenOrder::HideMainThenShow);
}
void Command2_Click(AppContext& c) {
    open_from_main(c, "JackBootform", OpenOrder::HideMainThenShow);
}
void Command25_Click(AppContext& c) {
    open_from_main(c, "Referenc", OpenOrder::HideMainThenShow);
}
void Command24_Click(AppContext& c) {
    open_from_main(c, "dataform", OpenOrder::HideMainThenShow);
}
void Command26_Click(AppContext& c) {
    open_from_main(c, "Quiz", OpenOrder::ShowThenHideMain);
}
void Command9_Click(AppContext& c) {
    open_from_main(c, "Howto", OpenOrder::HideMainThenShow);
}
// Image1, Label12's double click, Label13 and Label14 all route to Command9_Click, so each opens
// Howto the same way the Note button does.
void Image1_Click(AppContext& c) {
    Command9_Click(c);
}
void Image1_DblClick(AppContext& c) {
    Command9_Click(c);
}
void Label12_DblClick(AppContext& c) {
    Command9_Click(c);
}
void Label13_Click(AppContext& c) {
    Command9_Click(c);
}
void Label13_DblClick(AppContext& c) {
    Command9_Click(c);
}
void Label14_Click(AppContext& c) {
    Command9_Click(c);
}
void Label14_DblClick(AppContext& c) {
    Command9_Click(c);
}
void Label1_Click(AppContext& c) {
    open_from_main(c, "Intro1", OpenOrder::ShowThenHideMain);
}
// Label10 and Label6 open the same window, Introfrm, in the same order.
void Label10_Click(AppContext& c) {
    open_from_main(c, "Introfrm", OpenOrder::HideMainThenShow);
}
void Label6_Click(AppContext& c) {
    open_from_main(c, "Introfrm", OpenOrder::HideMainThenShow);
}
