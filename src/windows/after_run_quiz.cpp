/*
 * Builds and runs the quiz window frmTest4, which asks for the total number of preys killed and
 * grades a typed answer. register_after_run_quiz adds the window, anchors it over the main
 * window's Frame3 when that frame exists, and binds its buttons and close box. Form_Load fills in
 * the controls. Command1_Click parses txtAnswer with quiz_answer_value, grades it with
 * grade_answer against NumIndividuals times OriginalC0, then enlarges the window and shows the
 * verdict. show_after_run_quiz resets the window to the small height before each showing.
 */
#include "windows/after_run_quiz.h"

#include <cmath>

#include "textout/leading_number.h"
#include "textout/number_text.h"
#include "ui/bindings.h"
#include "windows/navigation.h"
#include "windows/window_parts.h"

using namespace window_parts;

namespace {

constexpr const char* kForm = "frmTest4";
constexpr int kWidth = 10200, kSmallHeight = 3000, kLargeHeight = 9885;

const char* const kSaying = "Theories come and go; a careful count of what was eaten stays. (field saying)";

// At the opening height only the question, the answer line, "Submit" and
// the place of the missing-answer note lie inside the window; Submit
// enlarges it to show the rest.
void Form_Load(AppContext& c) {
    platform::FormState& f = c.form(kForm);
    f.add(centred(font(label("Label3", "What is the total number of preys killed by the predators?", 240, 120,
                             kWidth - 480, 1020),
                       20)));
    Control prompt = font(label("Label2", "Your answer = ", 240, 1260, 3000, 480), 16);
    prompt.right_aligned = true;
    f.add(prompt);
    Control answer = font(text_box("txtAnswer", "", 3360, 1260, 2640, 480), 16);
    answer.editable = true;
    f.add(answer);
    f.add(hidden(centred(colours(font(label("Label6", "Answer needed!", 6240, 1260, 3000, 480), 16),
                                 platform::DefaultColour, kMagenta))));
    f.add(font(button("Command1", "Submit", 3360, 1860, 2640, 495), 14, true));

    f.add(hidden(bordered(centred(colours(font(label("Label4", "", 240, 3120, 6600, 960), 22),
                                          platform::DefaultColour, platform::ColourYellow)))));
    f.add(font(button("cmdContinue", "Continue", 7200, 3120, 2640, 495), 14, true));
    f.add(font(button("Command2", "End", 7200, 3720, 2640, 495), 14, true));
    Control correct = font(label("Label5", "The correct answer is =", 240, 4320, 3840, 480), 16);
    correct.right_aligned = true;
    f.add(correct);
    f.add(font(text_box("txtCorrectAnswer", "", 4200, 4320, 2640, 480), 16));
    f.add(bordered(centred(colours(font(label("lblQuotation", kSaying, 240, 4980, kWidth - 480, 1140), 18),
                                   platform::DefaultColour, platform::ColourYellow))));
    f.add(picture("Picture1", "formula", 240, 6300, kWidth - 480, 3240));
}

void Command1_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form(kForm);
    const std::string answer = f.at("txtAnswer").caption;
    // An empty answer only shows the Label6 note and leaves the window small. An answer of blanks
    // only is not empty here, so it is graded as 0.
    if (answer.empty()) {
        f.at("Label6").visible = true;
        return;
    }
    f.at("Label6").visible = false;
    // The exact product is graded; only its display in txtCorrectAnswer is rounded to three
    // decimals.
    const double total = s.NumIndividuals * s.OriginalC0;
    f.at("txtCorrectAnswer").caption = display_rounded(total, 3);
    f.height = kLargeHeight;
    // Centres the enlarged window vertically: on an 11520-twip screen, top = (11520 - 9885) / 2 =
    // 817.
    f.top = (c.p.machine.screen_height_twips() - kLargeHeight) / 2;
    platform::Control& verdict = f.at("Label4");
    verdict.visible = true;
    const QuizVerdict v = grade_answer(quiz_answer_value(answer), total);
    verdict.caption = verdict_text(v);
    // A Wrong verdict shows yellow text on red; both other grades show blue text on yellow.
    if (v == QuizVerdict::Wrong) {
        verdict.back_colour = platform::rgb(255, 0, 0);
        verdict.fore_colour = platform::rgb(255, 255, 0);
    } else {
        verdict.back_colour = platform::rgb(255, 255, 0);
        verdict.fore_colour = platform::rgb(0, 0, 255);
    }
    // Submit grades only once while it stays disabled; a changed answer is not graded again.
    f.at("Command1").enabled = false;
}

// Reads one hexadecimal digit of either case into value. Any other character returns false, which
// ends an &H or &O number.
bool hex_digit(char ch, int& value) {
    if (ch >= '0' && ch <= '9')
        value = ch - '0';
    else if (ch >= 'a' && ch <= 'f')
        value = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F')
        value = ch - 'A' + 10;
    else
        return false;
    return true;
}

}  // namespace

double quiz_answer_value(std::string_view answer) {
    std::string t;
    for (char ch : answer)
        if (ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n') t.push_back(ch);
    // &H or &O, in either case, begins a whole number in base 16 or 8. For example, "&H1F" gives
    // 1*16 + 15 = 31.
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        double v = 0;
        int digit = 0;
        // Digits are read until one is not a hex digit or is too large for the base: "&O78" stops
        // at the 8 and gives 7, and "&H" alone gives 0.
        for (std::size_t i = 2; i < t.size() && hex_digit(t[i], digit) && digit < base; ++i)
            v = v * base + digit;
        return v;
    }
    // Every other answer goes to leading_number. Blanks were already removed, so "1 2" reads as
    // 12.
    return leading_number(t);
}

QuizVerdict grade_answer(double a, double total) {
    // Requires exact equality with the rounded total: for a total of 70.12345, only 70.123 is
    // Excellent.
    if (a == round_decimals(total, 3)) return QuizVerdict::Excellent;
    // Requires a strictly smaller difference than 5 % of the exact total: for a total of 70 the
    // band is 66.5 < a < 73.5. A total of 0 or below makes the band empty.
    if (std::fabs(a - total) < 0.05 * total) return QuizVerdict::NotBad;
    return QuizVerdict::Wrong;
}

const char* verdict_text(QuizVerdict v) {
    switch (v) {
        case QuizVerdict::Excellent:
            return "Excellent!";
        case QuizVerdict::NotBad:
            return "Not bad at all!";
        case QuizVerdict::Wrong:
            break;
    }
    // Wrong reaches this line through the break, as does any value outside the three cases.
    return "Wrong!";
}

void show_after_run_quiz(AppContext& c) {
    // Every showing starts small, even after an earlier Submit enlarged the window.
    c.form(kForm).height = kSmallHeight;
    show_form(c, kForm);
}

void register_after_run_quiz(Bindings& app) {
    platform::FormState& f = add_window(app, kForm, "A question on your results", kWidth, kSmallHeight,
                                        kLightYellow, "Command1", Form_Load);
    // Beside the main window's results: over its chart frame, so that the
    // result boxes the question is about and the buttons stay in view.
    f.placement = platform::Placement::OverWindow;
    f.anchor = kMainWindow;
    // Without the main window or its Frame3, the anchor offsets are not set here.
    if (app.forms().has(kMainWindow) && app.forms().get(kMainWindow).has("Frame3")) {
        const platform::Control& chart_frame = app.forms().get(kMainWindow).at("Frame3");
        f.anchor_left = chart_frame.left;
        f.anchor_top = chart_frame.top;
    }
    app.bind(kForm, "Command1", EventKind::Click, Command1_Click);
    // Continue only hides the window, while the close box discards it, so its load step rebuilds
    // it on the next showing.
    app.bind(kForm, "cmdContinue", EventKind::Click, [](AppContext& c) { hide_form(c, kForm); });
    bind_end(app, kForm, "Command2");
    app.bind(kForm, "", EventKind::CloseBox, [](AppContext& c) { discard_form(c, kForm); });
}
