// The window-navigation rule: opening from the main window, back buttons,
// close boxes, and a window's content built on its first showing.
#include "windows/navigation.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "windows/after_run_quiz.h"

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
        // Every opener made usable for the rule itself.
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

// Every window that goes back to the main window, with the way it is opened
// and its back button: opening hides the main window; the back button hides
// the window and shows the main window, keeping the content; the close box
// does the same and discards the window, whose next opening builds it anew.
TEST_F(Navigation, EveryWindowGoesBackToTheMainWindow) {
    const struct {
        const char* window;
        const char* opener_form;
        const char* opener;
        EventKind kind;
        const char* back;
    } cases[] = {
        {"grafform", "Form1", "Command4", EventKind::Click, "Command4"},
        {"ResultFm", "Form1", "Command27", EventKind::Click, "Command1"},
        {"stagmean", "Form1", "Command23", EventKind::Click, "Command1"},
        {"JackBootform", "Form1", "Command2", EventKind::Click, "Command1"},
        {"doneform", "Form1", "Command28", EventKind::Click, "Command3"},
        {"dataform", "Form1", "Command24", EventKind::Click, "Command1"},
        {"Druckaus", "doneform", "Command2", EventKind::Click, "Command1"},
        {"Howto", "Form1", "Command9", EventKind::Click, "Command1"},
        {"Intro0", "Form1", "Label12", EventKind::Click, "Command1"},
        {"Intro1", "Form1", "Label1", EventKind::Click, "Command1"},
        {"Introfrm", "Form1", "Label6", EventKind::Click, "Command1"},
        {"Quiz", "Form1", "Command26", EventKind::Click, "Command1"},
        {"Referenc", "Form1", "Command25", EventKind::Click, "Command1"},
    };
    for (const auto& c : cases) {
        AppSession a;
        // The result buttons are enabled by the analysis runs.
        for (const char* opener : {"Command4", "Command27", "Command23", "Command28", "Command2"})
            a.control(opener).enabled = true;
        auto open = [&] {
            if (std::string(c.opener_form) == "doneform") a.app.click("Form1", "Command28");
            a.app.click(c.opener_form, c.opener);
        };
        platform::FormState& w = a.form(c.window);

        open();
        EXPECT_TRUE(w.visible) << c.window;
        EXPECT_FALSE(a.form("Form1").visible) << c.window;
        ASSERT_FALSE(w.order.empty()) << c.window;
        const std::string first = w.order.front();
        const std::string built = w.at(first).caption;
        w.at(first).caption = "changed after loading";

        a.app.click(c.window, c.back);
        EXPECT_FALSE(w.visible) << c.window;
        EXPECT_TRUE(w.loaded) << c.window;
        EXPECT_TRUE(a.form("Form1").visible) << c.window;
        if (std::string(c.opener_form) == "doneform") {
            EXPECT_FALSE(a.form("doneform").visible) << "Go Back leads to the main window";
        }
        open();
        EXPECT_EQ(w.at(first).caption, "changed after loading") << c.window << ": kept while hidden";

        a.app.close_box(c.window);
        EXPECT_FALSE(w.visible) << c.window;
        EXPECT_FALSE(w.loaded) << c.window;
        EXPECT_TRUE(a.form("Form1").visible) << c.window;
        EXPECT_FALSE(a.app.ended()) << c.window;
        open();
        EXPECT_TRUE(w.loaded) << c.window;
        EXPECT_EQ(w.at(first).caption, built) << c.window << ": built anew";
    }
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
    app.click("grafform", "Command4");
    control("Command28").enabled = true;
    app.click("Form1", "Command28");  // hides the main window, then shows doneform
    EXPECT_EQ(seen, (std::vector<std::string>{"grafform: main shown", "doneform: main hidden"}));
}

TEST_F(Navigation, TheAfterRunQuizLeavesTheMainWindowShown) {
    AppContext& c = app.context();
    show_after_run_quiz(c);
    EXPECT_TRUE(form("frmTest4").visible);
    EXPECT_TRUE(form("Form1").visible);
    app.click("frmTest4", "cmdContinue");
    EXPECT_FALSE(form("frmTest4").visible);
    EXPECT_TRUE(form("frmTest4").loaded);
    EXPECT_TRUE(form("Form1").visible);
    show_after_run_quiz(c);
    app.close_box("frmTest4");
    EXPECT_FALSE(form("frmTest4").loaded);
    EXPECT_TRUE(form("Form1").visible);
}

TEST_F(Navigation, HelpWindowsOpenAtAnyTime) {
    // "DF", "References", "Note" and the quiz picture are usable from the start.
    for (const char* opener : {"Command24", "Command25", "Command9", "Command26"}) {
        EXPECT_TRUE(control(opener).enabled) << opener;
    }
    // "Results" before Basic Run cannot be clicked.
    app.click("Form1", "Command27");
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_FALSE(form("ResultFm").visible);
}

TEST_F(Navigation, ClosingTheMainWindowEndsAtOnce) {
    app.click("Form1", "Command9");
    app.click("Howto", "Command1");
    app.close_box("Form1");
    EXPECT_TRUE(app.ended());
}

}  // namespace
