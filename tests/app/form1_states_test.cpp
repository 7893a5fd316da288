// The control states of the main window over the commands, on the models.
//
// Each moment lists the states the window must have then.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/form1.h"
#include "support/app_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/sasd_files.h"
#include "support/temp_dir.h"

namespace {

// One row of a moment's table: a control of the main window and the states it must have; an unset
// optional means that state is not compared.
struct Expected {
    const char* control;
    std::optional<bool> enabled;
    std::optional<bool> visible;
};

// `any` is std::nullopt, so check skips that state for the row, while `on` and `off` demand true
// and false.
constexpr std::optional<bool> on = true, off = false, any = std::nullopt;

// The start table: what start-up leaves enabled, disabled, shown and hidden.
const std::vector<Expected> kStart = {
    {"cmdOpenDataFile", on, on}, {"cmd1TtoXt", on, on},
    {"Command12", on, on},       {"Command16", on, on},
    {"Command13", on, on},       {"Command14", on, on},
    {"Command15", on, on},       {"Command3", on, on},
    {"Command5", on, on},        {"Command7", on, on},
    {"Command25", on, on},       {"Command24", on, on},
    {"Command9", on, on},        {"Command26", on, on},
    {"Command11", on, on},       {"Command1", on, on},
    {"Image2", any, on},         {"Label13", any, on},
    {"Label3", any, on},         {"cmdBasicRun", off, on},
    {"Command4", off, any},      {"Command27", off, any},
    {"Command23", off, any},     {"Command28", off, any},
    {"Command2", off, any},      {"Command18", off, any},
    {"cmdGroup", off, any},      {"cmdBootstrap", off, any},
    {"Command6", off, any},      {"Command17", off, any},
    {"cmdJackknife", off, off},  {"cmdCompare2boots", off, off},
    {"MSChart1", any, off},      {"MSChart2", any, off},
    {"Label14", any, off},       {"Label9", any, off},
    {"lblBootBegin", any, off},  {"lblBootEnd", any, off},
    {"Label4", any, off},
};

// A scenario: `act` drives a new session, then `expected` is compared with Form1's controls and
// `form_visible` with whole windows, of which only the visible field is read.
struct Moment {
    const char* name;
    std::function<void(AppSession&)> act;
    std::vector<Expected> expected;
    std::vector<Expected> form_visible;  // windows: {name, -, visible}
};

// Each test works on its own copy of the small cohort in a temporary directory, not on the file
// under PRADAMO_TEST_DATA.
class Form1States : public AppFixture {
   protected:
    TempDir dir;
    // Members are initialised in declaration order, so `dir` must stay declared before `data`,
    // which asks it for a path.
    std::string data = dir.file("cohort.txt");
    void SetUp() override {
        // copy_file with default options throws if `data` already exists, so this relies on `dir`
        // being new for each test.
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
    }
    // Basic Run of the mixed cohort, then `button` with its SASD file chosen
    // (or the dialog cancelled).
    void read_sasd_file(AppSession& f, const char* button, bool chosen);
};

// Open data file answered: no flow record, time unit 1, `path` (or Cancel
// when empty), no bootstrap sample.
void open_data_file(AppSession& f, const std::string& path) {
    // Answers, inputs and file choices are set as separate lists; the two AnswerNo entries stand
    // for the flow-record and bootstrap-sample questions.
    f.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    f.dialogs.inputs = {std::string("1")};
    // Assignment replaces the list, so a file choice left over from an earlier command in the
    // session is dropped.
    f.dialogs.opens = {path};
    f.app.click("Form1", "cmdOpenDataFile");
}

// The mixed cohort gets its own file rather than `data`, because the SASD text below is built from
// the same cohort and its egg counts, so the two files describe the same individuals.
void Form1States::read_sasd_file(AppSession& f, const char* button, bool chosen) {
    const cohort_fixture::Cohort cohort = cohort_fixture::mixed_fixture();
    const std::string mixed = dir.file("mixed.txt");
    write_bytes(mixed, cohort_fixture::data_file_text(cohort));
    open_data_file(f, mixed);
    f.app.click("Form1", "cmdBasicRun");
    const std::string sasd = dir.file("mixed_10_SASD.txt");
    write_bytes(sasd, sasd_fixture::sasd10_text(cohort, sasd_fixture::mixed_fixture_eggs(), "In Row"));
    // Set only after Basic Run, so this choice is the one waiting when `button` opens its dialog;
    // the empty string cancels it.
    f.dialogs.opens = {chosen ? sasd : ""};
    f.app.click("Form1", button);
}

// Mismatches are reported with EXPECT and the loops go on, so one run lists every wrong state of a
// moment, each tagged with its name and control.
void check(AppSession& f, const Moment& m) {
    for (const Expected& e : m.expected) {
        const platform::Control& c = f.control(e.control);
        if (e.enabled) {
            EXPECT_EQ(c.enabled, *e.enabled) << m.name << ": " << e.control << " enabled";
        }
        if (e.visible) {
            EXPECT_EQ(c.visible, *e.visible) << m.name << ": " << e.control << " visible";
        }
    }
    // Only visibility is compared for windows; `*w.visible` requires every form_visible row to set
    // it, as each row below does.
    for (const Expected& w : m.form_visible)
        EXPECT_EQ(f.form(w.control).visible, *w.visible) << m.name << ": window " << w.control;
}

// Each moment is replayed from its own AppSession, so none inherits another's state; that is why
// several acts repeat steps such as opening the file before Basic Run.
TEST_F(Form1States, OverTheCommands) {
    const Moment moments[] = {
        {"start", [](AppSession&) {}, kStart, {{"Form1", any, on}}},
        {"15 s after start the splash is still shown",
         [](AppSession& f) { f.tick(31); },  // 15.5 s: 15 whole seconds
         {{"Image2", any, on}, {"Label14", any, off}, {"Label4", any, off}, {"Label13", any, on}},
         {}},
        {"the first tick after more than 15 s ends the splash",
         [](AppSession& f) { f.tick(32); },
         {{"Image2", any, off},
          {"Label14", any, on},
          {"Label4", any, on},
          {"Label13", any, on},
          {"cmdOpenDataFile", on, on}},
         {}},
        {"a click on the splash ends it",
         [](AppSession& f) { f.app.click("Form1", "Image2"); },
         {{"Image2", any, off}, {"Label13", any, on}, {"Label14", any, on}, {"Label4", any, off}},
         {}},
        {"a click on the title while the splash is hidden shows it again",
         [](AppSession& f) {
             // 32 ticks of the 500 ms timer make 16 s, past the 15 s limit, so the splash is
             // already hidden when the title is clicked.
             f.tick(32);
             f.app.click("Form1", "Label12");
         },
         {{"Image2", any, on}, {"Label13", any, off}, {"Label14", any, off}},
         {{"Form1", any, on}}},
        {"a click on the title while the splash is shown opens the basic introduction",
         [](AppSession& f) { f.app.click("Form1", "Label12"); },
         {{"Image2", any, on}},
         {{"Form1", any, off}, {"Intro0", any, on}}},
        {"the timer never ends a splash shown again by the title",
         [](AppSession& f) {
             // The timer ends the splash once, then the title shows it again; the 100 later ticks
             // (50 s) must leave it shown.
             f.tick(32);
             f.app.click("Form1", "Label12");
             f.tick(100);
         },
         {{"Image2", any, on}, {"Label14", any, off}},
         {}},
        {"Open data file cancelled in the file dialog leaves the buttons",
         [](AppSession& f) { open_data_file(f, ""); },
         {{"cmdOpenDataFile", on, on},
          {"cmdBasicRun", off, on},
          {"Image2", any, off},
          {"Label13", any, on},
          {"Label14", any, on},
          {"Label2", off, on}},
         {}},
        {"Open data file",
         [this](AppSession& f) { open_data_file(f, data); },
         {{"cmdOpenDataFile", off, on},
          {"cmdBasicRun", on, on},
          {"cmdJackknife", off, off},
          {"Label2", on, on},
          {"Image2", any, off},
          {"Label13", any, on},
          {"Label14", any, on},
          {"Command4", off, any},
          {"Command16", on, on},
          {"MSChart1", any, off}},
         {}},
        {"Basic Run, first click",
         [this](AppSession& f) {
             // Basic Run starts disabled (kStart has it off), so the data file is opened first in
             // the same session.
             open_data_file(f, data);
             f.app.click("Form1", "cmdBasicRun");
         },
         {{"cmdOpenDataFile", off, on},
          {"cmdBasicRun", on, on},
          {"Command4", on, any},
          {"cmdJackknife", on, off},
          {"Command23", on, any},
          {"Command27", on, any},
          {"Command28", on, any},
          {"cmdBootstrap", on, on},
          {"cmdCompare2boots", off, on},
          {"Command6", on, any},
          {"Command17", on, any},
          {"cmdGroup", on, any},
          {"MSChart1", any, on}},
         {{"Form1", any, on}, {"frmTest4", any, on}}},
        {"Basic Run, second click after the quiz was left",
         [this](AppSession& f) {
             // Leaving the quiz window frmTest4 through cmdContinue comes between the two Basic
             // Run clicks; the expected windows show frmTest4 visible again after the second.
             open_data_file(f, data);
             f.app.click("Form1", "cmdBasicRun");
             f.app.click("frmTest4", "cmdContinue");
             f.app.click("Form1", "cmdBasicRun");
         },
         {{"cmdOpenDataFile", off, on}, {"cmdBootstrap", on, on}, {"cmdGroup", on, any}},
         {{"Form1", any, on}, {"frmTest4", any, on}}},
        {"an SASD file read after Basic Run enables the P(x) button",
         [this](AppSession& f) { read_sasd_file(f, "Command6", true); },
         {{"Command18", on, any}, {"Command6", on, any}, {"Command17", on, any}, {"cmdBootstrap", on, on}},
         {{"Form1", any, on}}},
        {"a cancelled SASD dialog leaves it disabled",
         [this](AppSession& f) { read_sasd_file(f, "Command17", false); },
         {{"Command18", off, any}, {"Command6", on, any}, {"Command17", on, any}},
         {{"Form1", any, on}}},
        {"a chart button shows its view",
         [](AppSession& f) { f.app.click("Form1", "Command16"); },
         {{"MSChart1", any, on}, {"Label13", any, on}, {"MSChart2", any, off}},
         {}},
        {"l(x)c(x) fills the chart and leaves it hidden",
         [](AppSession& f) { f.app.click("Form1", "Command7"); },
         {{"MSChart1", any, off}},
         {}},
        {"a click on the shown chart rotates it; some views hide the greeting and the guide",
         [](AppSession& f) {
             // The chart must already be shown for its clicks to rotate it, which is why l(x)
             // comes first and not l(x)c(x), which leaves it hidden.
             f.app.click("Form1", "Command3");                              // l(x) shows the chart
             for (int k = 0; k < 5; ++k) f.app.click("Form1", "MSChart1");  // views 1..5, 5 = g(x,j)
         },
         {{"MSChart1", any, on}, {"Label13", any, off}, {"Label14", any, off}},
         {}},
    };
    for (const Moment& m : moments) {
        // Making the session runs start-up, so the "start" moment with its empty act checks
        // start-up against kStart.
        AppSession f;
        m.act(f);
        check(f, m);
    }
}

// Every button of the main window does what it says: no tool tip speaks of a
// command still to come.
TEST_F(Form1States, NoButtonSaysItIsNotAvailable) {
    // Every control of Form1 is scanned, not only buttons; an empty tool tip passes, since find
    // then returns npos.
    for (const auto& [name, c] : form().controls)
        EXPECT_EQ(c.tooltip.find("not yet"), std::string::npos) << name;
}

// LoadTime is expected at 9:30, the time the fixture's clock gives when the window loads.
TEST_F(Form1States, StartUpSetsTheStoreAndTheLabels) {
    EXPECT_EQ(s.TimeUnit, 1);
    EXPECT_EQ(s.SplashPending, "Yes");
    EXPECT_EQ(s.VersionLabel, std::string("Ver. ") + kReleaseDate);
    EXPECT_EQ(control("lblVersion").caption, s.VersionLabel);
    EXPECT_EQ(control("Label1").fore_colour, platform::ColourRed);
    EXPECT_FALSE(control("Label1").caption.empty());
    EXPECT_EQ(control("Label12").caption, "Age-Stage, Two-Sex\nConsumption Analysis");
    EXPECT_EQ(control("Timer1").interval_ms, 500);
    EXPECT_EQ(s.LoadTime.hour, 9);
    EXPECT_EQ(s.LoadTime.minute, 30);

    // The splash picture: centred across the frame, 600 twips below its
    // centre, in front of everything.
    const platform::Control& frame = control("Frame3");
    const platform::Control& splash = control("Image2");
    EXPECT_EQ(splash.left, (frame.width - splash.width) / 2);
    EXPECT_EQ(splash.top, (frame.height - splash.height) / 2 + 600);
    // The comparison is strict, so a control sharing the splash's z-order fails as much as one
    // above it.
    for (const auto& [name, c] : form().controls)
        if (name != "Image2") {
            EXPECT_LT(c.z_order, splash.z_order) << name;
        }

    // The guide holds the usage guide, two line feeds and a quotation.
    const std::string& guide = control("Label14").caption;
    // rfind from position 0 matches only at the start, so the guide must begin with entry 53 and
    // two line feeds; ASSERT stops the test before substr could cut a guide without that prefix.
    ASSERT_EQ(guide.rfind(s.Quote(53) + "\n\n", 0), 0u);
    const std::string shown = guide.substr(s.Quote(53).size() + 2);
    bool is_quotation = false;
    // The rest must equal one of entries 0 to 52 exactly, the ones the drawn quotation can be;
    // entry 53 is the usage guide itself.
    for (int k = 0; k <= 52; ++k) is_quotation = is_quotation || shown == s.Quote(k);
    EXPECT_TRUE(is_quotation) << shown;
    // Ties entry 53 to the usage guide through a sentence it must contain.
    EXPECT_NE(s.Quote(53).find("crucial for biological control. "), std::string::npos);
}

}  // namespace
