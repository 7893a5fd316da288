// The window-navigation rule: opening from the main window, back buttons,
// close boxes, and a window's content built on its first showing.
#include "windows/navigation.h"

#include <gtest/gtest.h>

#include "app/pending_commands.h"
#include "support/app_fixture.h"

namespace {

class Navigation : public AppFixture {};

TEST_F(Navigation, EveryOpenerShowsItsWindowInPlaceOfTheMainWindow) {
    const struct {
        const char* control;
        EventKind kind;
        const char* window;
    } cases[] = {
        {"Command4", EventKind::Click, "grafform"},     {"Command27", EventKind::Click, "ResultFm"},
        {"Command23", EventKind::Click, "stagmean"},    {"Command28", EventKind::Click, "doneform"},
        {"Command2", EventKind::Click, "JackBootform"}, {"Command25", EventKind::Click, "Referenc"},
        {"Command24", EventKind::Click, "dataform"},    {"Command26", EventKind::Click, "Quiz"},
        {"Command9", EventKind::Click, "Howto"},        {"Image1", EventKind::Click, "Howto"},
        {"Image1", EventKind::DoubleClick, "Howto"},    {"Label12", EventKind::DoubleClick, "Howto"},
        {"Label13", EventKind::Click, "Howto"},         {"Label13", EventKind::DoubleClick, "Howto"},
        {"Label14", EventKind::Click, "Howto"},         {"Label14", EventKind::DoubleClick, "Howto"},
        {"Label1", EventKind::Click, "Intro1"},         {"Label10", EventKind::Click, "Introfrm"},
        {"Label6", EventKind::Click, "Introfrm"},       {"Label12", EventKind::Click, "Intro0"},
    };
    for (const auto& c : cases) {
        AppSession a;
        platform::Control& opener = a.control(c.control);
        // Every opener made usable for the rule itself, pending or not.
        opener.enabled = true;
        opener.visible = true;
        EXPECT_FALSE(a.form(c.window).loaded) << c.window;
        if (c.kind == EventKind::Click)
            a.app.click("Form1", c.control);
        else
            a.app.double_click("Form1", c.control);
        EXPECT_FALSE(a.form("Form1").visible) << c.control;
        EXPECT_TRUE(a.form(c.window).visible) << c.control;
        EXPECT_TRUE(a.form(c.window).loaded) << c.control;
        EXPECT_FALSE(a.form(c.window).controls.empty()) << c.control;
    }
}

TEST_F(Navigation, BackButtonKeepsTheContentAndCloseBoxDiscardsIt) {
    app.click("Form1", "Command25");
    platform::FormState& refs = form("Referenc");
    refs.at("lblHeading").caption = "computed at the first loading";

    app.click("Referenc", "cmdBack");
    EXPECT_FALSE(refs.visible);
    EXPECT_TRUE(form("Form1").visible);
    app.click("Form1", "Command25");
    EXPECT_EQ(form("Referenc").at("lblHeading").caption, "computed at the first loading");

    app.close_box("Referenc");
    EXPECT_FALSE(form("Referenc").visible);
    EXPECT_FALSE(form("Referenc").loaded);
    EXPECT_TRUE(form("Form1").visible);
    app.click("Form1", "Command25");
    EXPECT_EQ(form("Referenc").at("lblHeading").caption, "References");  // built anew
    EXPECT_EQ(form("Referenc").caption, "References");
}

TEST_F(Navigation, TheOrderOfShowingAndHidingFollowsTheCommand) {
    // A load step sees whether the main window was hidden before it ran.
    std::vector<std::string> seen;
    for (const char* window : {"grafform", "doneform"}) {
        const Forms::LoadStep original = *app.forms().load_step(window);
        app.forms().set_load_step(window, [&seen, window, original](AppContext& c) {
            seen.push_back(std::string(window) +
                           (c.form("Form1").visible ? ": main shown" : ": main hidden"));
            original(c);
        });
    }
    control("Command4").enabled = true;
    control("Command28").enabled = true;
    app.click("Form1", "Command4");  // shows grafform, then hides the main window
    app.click("grafform", "cmdBack");
    control("Command28").enabled = true;
    app.click("Form1", "Command28");  // hides the main window, then shows doneform
    EXPECT_EQ(seen, (std::vector<std::string>{"grafform: main shown", "doneform: main hidden"}));
}

TEST_F(Navigation, TheAfterRunQuizLeavesTheMainWindowShown) {
    AppContext& c = app.context();
    show_form(c, "frmTest4");
    EXPECT_TRUE(form("frmTest4").visible);
    EXPECT_TRUE(form("Form1").visible);
    app.click("frmTest4", "cmdContinue");
    EXPECT_FALSE(form("frmTest4").visible);
    EXPECT_TRUE(form("frmTest4").loaded);
    show_form(c, "frmTest4");
    app.close_box("frmTest4");
    EXPECT_FALSE(form("frmTest4").loaded);
    EXPECT_TRUE(form("Form1").visible);
}

TEST_F(Navigation, HelpWindowsOpenAtAnyTime) {
    // "DF", "References", "Note" and the quiz picture are usable from the start.
    for (const char* opener : {"Command24", "Command25", "Command9", "Command26"}) {
        EXPECT_TRUE(control(opener).enabled) << opener;
        EXPECT_FALSE(is_pending(opener)) << opener;
    }
    // "Results" before Basic Run cannot be clicked.
    app.click("Form1", "Command27");
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_FALSE(form("ResultFm").visible);
}

TEST_F(Navigation, ClosingTheMainWindowEndsAtOnce) {
    app.click("Form1", "Command9");
    app.click("Howto", "cmdBack");
    app.close_box("Form1");
    EXPECT_TRUE(app.ended());
}

}  // namespace
