// The information windows: their texts, the chains between them, and the
// rules every text of the program's windows keeps.
#include "windows/help_windows.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/app_fixture.h"
#include "windows/help_texts.h"
#include "windows/navigation.h"

namespace {

class HelpWindows : public AppFixture {};

TEST_F(HelpWindows, IntroductionLeadsOnAndBackToTheMainWindow) {
    app.click("Form1", "Label12");  // while the splash picture shows
    ASSERT_TRUE(form("Intro0").visible);
    app.click("Intro0", "Command2");  // More introduction
    EXPECT_FALSE(form("Intro0").visible);
    EXPECT_TRUE(form("Intro0").loaded);
    EXPECT_TRUE(form("Intro1").visible);
    EXPECT_FALSE(form("Form1").visible);
    app.click("Intro1", "Command1");  // Go to Mainform
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_FALSE(form("Intro1").visible);
    EXPECT_FALSE(form("Intro0").visible);
}

TEST_F(HelpWindows, TheMothParagraphIsBuiltInTheSharedText) {
    app.click("Form1", "Label1");
    EXPECT_EQ(s.MessageText, stages_text());
    EXPECT_EQ(form("Intro1").at("Label1").caption, s.MessageText);
    EXPECT_EQ(std::count(s.MessageText.begin(), s.MessageText.end(), '\n'), 4);
    app.click("Intro1", "Command2");  // End
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(form("copyrigh").visible);
}

TEST_F(HelpWindows, TheDiagramOfTwentyLifeHistories) {
    app.click("Form1", "Label12");
    platform::FormState& f = form("Intro0");
    // Individual 1: four bars in a line, each as long as its stage.
    EXPECT_EQ(f.at("Bar1_0").caption, "2");
    EXPECT_EQ(f.at("Bar1_1").left, f.at("Bar1_0").left + f.at("Bar1_0").width);
    EXPECT_EQ(f.at("Bar1_1").width, f.at("Bar1_0").width * 5 / 2);
    EXPECT_EQ(f.at("Bar1_2").back_colour, platform::ColourRed);
    EXPECT_EQ(f.at("Bar1_3").back_colour, platform::ColourYellow);
    // Individuals 19 and 20 died: no bar after the stage marked "d".
    EXPECT_EQ(f.at("Bar19_2").caption, "3d");
    EXPECT_FALSE(f.has("Bar19_3"));
    EXPECT_EQ(f.at("Bar20_1").caption, "5d");
    EXPECT_FALSE(f.has("Bar20_2"));
    EXPECT_EQ(f.at("Consumption8").caption, "0, 0,  7, 3, 0, 0");
    EXPECT_EQ(f.at("Text1").caption, diagram_text());
}

TEST_F(HelpWindows, TheDataFormatExample) {
    app.click("Form1", "Command24");
    platform::FormState& f = form("dataform");
    EXPECT_EQ(f.at("Label1(1)").caption, " \"User: A. Example\"");
    EXPECT_EQ(f.at("Label1(2)").caption, " \"Date: 1986.1.17. - 1986.2.28.\"");
    EXPECT_EQ(f.at("Label1(14)").caption, " 6,N,3,2,-4,-1,3,5,-1,-1");
    EXPECT_EQ(f.at("Label1(8)").back_colour, f.at("Label1(0)").back_colour);
    EXPECT_NE(f.at("Label1(9)").back_colour, f.at("Label1(8)").back_colour);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(kExampleDataLines[k][0], ' ') << k;
    EXPECT_TRUE(f.at("Text2").caption.starts_with("    The second part (the blue part)"));
    EXPECT_TRUE(f.at("Text1").multiline);
}

// The fixed sentences of the note run on from one another; only the text
// written for this program adds its own line breaks.
TEST_F(HelpWindows, TheNoteJoinsItsFixedSentencesDirectly) {
    app.click("Form1", "Command9");
    const std::string note = form("Howto").at("Text1").caption;
    EXPECT_NE(note.find(" the non-predatory stages of predator are time-refuges for the prey."
                        " Followings are reasons why the age-stage, two-sex life table is developed"
                        " (they are also important tostage-specific predation and parasitism): "),
              std::string::npos);
    EXPECT_TRUE(
        note.ends_with(" You are welcome to use the BISSANT program to analyze your life table data"
                       " and PRADAMO to analyze predation (or consumption, parasitism) data."));
}

TEST_F(HelpWindows, TheStudyPageSitsAboveTheCentre) {
    app.click("Form1", "Command26");
    platform::FormState& f = form("Quiz");
    const platform::Control& page = f.at("Picture1");
    EXPECT_EQ(page.left, (f.width - page.width) / 2);
    EXPECT_EQ(page.top, (f.height - page.height) / 2 - 400);
    EXPECT_EQ(f.caption, "Quiz");
}

TEST_F(HelpWindows, TheReadingGuideListsTenTopics) {
    app.click("Form1", "Command25");
    const std::string guide = form("Referenc").at("Text1").caption;
    for (int k = 1; k <= 10; ++k)
        EXPECT_NE(guide.find("\n" + std::to_string(k) + ". "), std::string::npos) << k;
    EXPECT_EQ(form("Referenc").at("Label1").caption, "References");
}

// Every text a window shows names no e-mail address, offers no personal help
// and no web address: the program points to the documentation it comes with.
TEST_F(HelpWindows, TextsAreImpersonal) {
    AppContext& c = app.context();
    s.NumIndividuals = 10;
    s.OriginalC0 = 2;
    std::string all;
    for (auto& [name, f] : app.forms().all()) {
        if (name != "Form1") show_form(c, name);
        for (const auto& [control, ctl] : f.controls) all += ctl.caption + "\n";
    }
    EXPECT_EQ(all.find('@'), std::string::npos);
    std::smatch address;
    EXPECT_FALSE(
        std::regex_search(all, address, std::regex(R"((https?://|www\.)\S+|\b[a-z0-9-]+\.(org|net|com)\b)")))
        << address.str();
    EXPECT_NE(all.find("README.md"), std::string::npos);
    // No first person.
    EXPECT_FALSE(std::regex_search(all, std::regex(R"(\b(I|me|my|mine)\b)"))) << "first person";
}

}  // namespace
