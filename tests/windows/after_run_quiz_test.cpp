// The after-run quiz: the answer read as a number and graded against N x C0,
// the window enlarged by Submit, and its ways out.
#include "windows/after_run_quiz.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace {

// Each case pairs a raw answer with what quiz_answer_value must return. Spaces, tabs and newlines
// between digits are skipped, so "2 46.912" gives 246.912 and "\t1\n2" gives 12. A comma or letter
// ends the number, and an exponent without digits is dropped ("1e" gives 1). Text with no leading
// number gives 0. The &H and &O prefixes read hexadecimal and octal digits, so "&o78" stops at the
// 8 and gives 7.
TEST(QuizAnswer, ReadAsANumber) {
    const struct {
        const char* answer;
        double value;
    } cases[] = {
        {"246.912", 246.912},
        {"2 46.912", 246.912},
        {"246,912", 246},
        {" 247 ", 247},
        {"1.5e2", 150},
        {"1.5E+2x", 150},
        {"-3.25", -3.25},
        {".5", 0.5},
        {"12 apples", 12},
        {"apples", 0},
        {"   ", 0},
        {"\t1\n2", 12},
        {"&HFF", 255},
        {"&h1a", 26},
        {"&O17", 15},
        {"&o78", 7},
        {"&H", 0},
        {"&", 0},
        {"1e", 1},
        {"--1", 0},
    };
    // The answer is printed in quotes on failure so that leading or trailing blanks in a case can
    // be seen.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(quiz_answer_value(c.answer), c.value) << '"' << c.answer << '"';
}

// N = 20, C0 = 12.3456: T = 246.912, the tolerance 12.3456.
class AfterRunQuiz : public AppFixture {
   protected:
    // N and C0 are set in the store before the window is shown, as each case in AnswersAndGrades
    // also does, so every test here grades against T = 246.912.
    void SetUp() override {
        s.NumIndividuals = 20;
        s.OriginalC0 = 12.3456;
        show_after_run_quiz(app.context());
    }
    platform::FormState& quiz() { return form("frmTest4"); }
    // These are the two steps a user takes: text into txtAnswer, then a click on Command1. An
    // empty string exercises the missing-answer path.
    void submit(const std::string& answer) {
        app.set_text("frmTest4", "txtAnswer", answer);
        app.click("frmTest4", "Command1");
    }
};

// The cases fix the grading. An answer equal to the correct answer as shown is Excellent. One less
// than 5 % of T away is Not bad at all, and anything else is Wrong. For T = 100 the bound is 5, so
// 95.001 (4.999 off) passes and 95 fails. For T = 246.912 the bound is 12.3456, and "246,912" read
// as 246 is 0.912 off. With C0 = 0 the bound is 0, so only an answer read as 0 is right.
TEST_F(AfterRunQuiz, AnswersAndGrades) {
    const struct {
        double n, c0;
        const char* answer;
        const char* correct;
        const char* verdict;
    } cases[] = {
        {20, 12.3456, "246.912", "246.912", "Excellent!"},
        {20, 12.3456, "247", "246.912", "Not bad at all!"},  // 0.088 off, within 12.3456
        // T = 100: 5 off is not below 5 %.
        {10, 10, "95", "100", "Wrong!"},
        {10, 10, "105", "100", "Wrong!"},
        {10, 10, "95.001", "100", "Not bad at all!"},
        {20, 12.3456, "200", "246.912", "Wrong!"},
        {20, 12.3456, "246,912", "246.912", "Not bad at all!"},  // read as 246
        {20, 12.3456, "2 46.912", "246.912", "Excellent!"},
        {20, 12.3456, "letters", "246.912", "Wrong!"},
        {20, 12.3456, "   ", "246.912", "Wrong!"},
        // The exact test compares with the shown (rounded) answer.
        {3, 0.33335, "1.000", "1", "Excellent!"},  // T = 1.00005 shows 1
        {3, 0.33335, "1.00005", "1", "Not bad at all!"},
        // No consumption: only an answer read as 0 is right.
        {10, 0, "0", "0", "Excellent!"},
        {10, 0, "none", "0", "Excellent!"},
        {10, 0, "0.001", "0", "Wrong!"},
        // Beyond 32 bits when scaled: still shown.
        {355, 1e7, "3550000000", "3550000000", "Excellent!"},
    };
    // A fresh AppSession per case stops a disabled Submit or an earlier verdict from carrying into
    // the next case.
    for (const auto& c : cases) {
        AppSession a;
        // The store keeps N as an int, so the cast is exact only because every n in the table is a
        // whole number.
        a.s.NumIndividuals = static_cast<int>(c.n);
        a.s.OriginalC0 = c.c0;
        show_after_run_quiz(a.app.context());
        a.app.set_text("frmTest4", "txtAnswer", c.answer);
        a.app.click("frmTest4", "Command1");
        platform::FormState& q = a.form("frmTest4");
        EXPECT_EQ(q.at("txtCorrectAnswer").caption, c.correct) << c.answer;
        EXPECT_EQ(q.at("Label4").caption, c.verdict) << c.n << " x " << c.c0 << ": " << c.answer;
        // The colours depend on the verdict alone: Wrong is yellow on red, and both passing
        // verdicts are blue on yellow.
        const bool wrong = std::string(c.verdict) == "Wrong!";
        EXPECT_EQ(q.at("Label4").back_colour, wrong ? platform::rgb(255, 0, 0) : platform::rgb(255, 255, 0));
        EXPECT_EQ(q.at("Label4").fore_colour, wrong ? platform::rgb(255, 255, 0) : platform::rgb(0, 0, 255));
    }
}

// Before Submit the window is 3000 high, and only five controls fit inside it. The verdict and the
// correct answer lie below that edge until Submit enlarges the window.
TEST_F(AfterRunQuiz, OpensSmallBesideTheMainWindow) {
    EXPECT_TRUE(quiz().visible);
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_EQ(quiz().height, 3000);
    // Only the question, the answer line and Submit lie inside the window.
    for (const std::string& name : quiz().order) {
        const platform::Control& c = quiz().at(name);
        // A control counts as inside when its bottom edge, top plus height, does not pass the 3000
        // window height.
        const bool inside = c.top + c.height <= 3000;
        const bool expected = name == "Label3" || name == "Label2" || name == "txtAnswer" ||
                              name == "Label6" || name == "Command1";
        EXPECT_EQ(inside, expected) << name;
    }
    // Label6 starts hidden even though it lies inside the small window, and so does Label4 below
    // it.
    EXPECT_FALSE(quiz().at("Label6").visible);
    EXPECT_FALSE(quiz().at("Label4").visible);
    EXPECT_TRUE(quiz().at("txtAnswer").editable);
    EXPECT_NE(quiz().at("lblQuotation").caption.find("("), std::string::npos);  // its origin in parentheses
}

// An empty answer is not graded: the prompt shows, the height stays 3000, Submit stays enabled and
// no correct answer is filled in, so the user can still answer.
TEST_F(AfterRunQuiz, SubmitWithoutAnAnswerOnlyAsksForOne) {
    submit("");
    EXPECT_TRUE(quiz().at("Label6").visible);
    EXPECT_EQ(quiz().at("Label6").caption, "Answer needed!");
    EXPECT_EQ(quiz().height, 3000);
    EXPECT_TRUE(quiz().at("Command1").enabled);
    EXPECT_EQ(quiz().at("txtCorrectAnswer").caption, "");

    submit("246.912");
    EXPECT_FALSE(quiz().at("Label6").visible);
    EXPECT_TRUE(quiz().at("Label4").visible);
    // A real answer grows the window to 9885 and places it at (11520 - 9885) / 2 = 817 in integer
    // division, centred on an 11520-high screen.
    EXPECT_EQ(quiz().height, 9885);
    EXPECT_EQ(quiz().top, (11520 - 9885) / 2);  // centred on the screen
    EXPECT_FALSE(quiz().at("Command1").enabled);
    for (const std::string& name : quiz().order) {
        const platform::Control& c = quiz().at(name);
        EXPECT_LE(c.top + c.height, 9885) << name;
    }
    // The answer 1 would grade Wrong, so an unchanged Excellent shows that the disabled button
    // ignored the click.
    submit("1");  // Submit is disabled: the verdict stays
    EXPECT_EQ(quiz().at("Label4").caption, "Excellent!");
}

// cmdContinue only hides the quiz, so showing it again restores the small height but keeps the
// verdict and the disabled Submit. Closing it with the box unloads it, and the next show starts
// empty.
TEST_F(AfterRunQuiz, ContinueHidesItAndAnotherRunShowsItAgainSmall) {
    submit("247");
    app.click("frmTest4", "cmdContinue");
    EXPECT_FALSE(quiz().visible);
    EXPECT_TRUE(form("Form1").visible);
    show_after_run_quiz(app.context());  // a later click of Basic Run
    EXPECT_EQ(quiz().height, 3000);
    EXPECT_EQ(quiz().at("Label4").caption, "Not bad at all!");
    EXPECT_FALSE(quiz().at("Command1").enabled);
    app.close_box("frmTest4");
    EXPECT_FALSE(quiz().loaded);
    EXPECT_TRUE(form("Form1").visible);
    show_after_run_quiz(app.context());  // a discarded quiz comes back empty
    EXPECT_EQ(quiz().at("txtAnswer").caption, "");
    EXPECT_TRUE(quiz().at("Command1").enabled);
}

// Command2 ends the program directly without showing the exit notice.
TEST_F(AfterRunQuiz, EndEndsTheProgramAtOnce) {
    app.click("frmTest4", "Command2");
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(form("copyrigh").visible);
}

}  // namespace
