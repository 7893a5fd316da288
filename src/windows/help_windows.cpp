/*
 * Builds and registers the help and information windows. Each window is registered through
 * add_window with a loader that adds its controls and then fills their texts from the help texts.
 * Its buttons and close box are bound afterwards, mostly to go back to the main window or to
 * print. Intro0 leads on to Intro1, whose End button ends the program directly, while the Quit
 * handlers and the references window's Quit go to the exit notice. add_text_window serves the two
 * windows whose whole content is one scrolling text.
 */
#include "windows/help_windows.h"

#include <string>

#include "platform/program_end.h"
#include "ui/bindings.h"
#include "windows/help_texts.h"
#include "windows/navigation.h"
#include "windows/window_parts.h"

using namespace window_parts;

namespace {

constexpr int kDarkGreen = platform::rgb(0, 128, 0);

// A window whose content is one long text in a scrolling box, with a way
// back to the main window by its button and its close box.
void add_text_window(Bindings& app, const std::string& name, const std::string& caption, int back_colour,
                     const std::string& back_caption, std::string (*text)(), int font_size,
                     const std::string& font_name = kTimes) {
    // The loader runs later, when the window is loaded. The lambda therefore copies the name,
    // captions, text function and font settings instead of referring to this call's parameters.
    add_window(app, name, caption, 10800, 8400, back_colour, "Command1",
               [name, back_caption, text, font_size, font_name](AppContext& c) {
                   platform::FormState& f = c.form(name);
                   f.add(font(text_area("Text1", "", 240, 240, 10320, 7200), font_size, false, font_name));
                   f.add(window_button("Command1", back_caption, 240, 7680, 4200));
                   f.at("Text1").caption = text();
               });
    bind_back(app, name, "Command1");
    bind_close_to_main(app, name);
}

// Fifteen labels, one per example line, stacked 360 apart from 600: the last starts at 600 + 14 *
// 360 = 5640 and ends at 6000, above the buttons at 6240. Their names "Label1(k)" form an indexed
// set.
void dataform_load(AppContext& c) {
    platform::FormState& f = c.form("dataform");
    f.add(font(label("Label2", " Write your data file in pure text format (txt file) in the following order:",
                     120, 120, 14160, 420),
               12, true));
    for (int k = 0; k < 15; ++k) {
        const int back = k <= 8 ? kDarkGreen : platform::ColourBlue;
        f.add(colours(font(label("Label1(" + std::to_string(k) + ")", kExampleDataLines[k], 120,
                                 600 + k * 360, 7200, 360),
                           12),
                      platform::ColourYellow, back));
    }
    // The two explanations stand one above the other, right of the example lines. They span 600 to
    // 3240 and 3360 to 6000, the same height as the example.
    f.add(font(text_area("Text1", "", 7440, 600, 6840, 2640), 12));
    f.add(font(text_area("Text2", "", 7440, 3360, 6840, 2640), 12));
    f.add(window_button("Command1", "Back to Main form", 7440, 6240, 3360));
    f.add(window_button("Command2", "Print this page", 10920, 6240, 3360));
    f.at("Text1").caption = data_format_text();
    f.at("Text2").caption = data_records_text();
}

void druckaus_load(AppContext& c) {
    platform::FormState& f = c.form("Druckaus");
    f.add(text_area("Text1", "", 240, 240, 9120, 5400));
    f.add(window_button("Command1", "Go Back", 240, 5880, 3000));
    f.add(window_button("Command2", "Print this page", 6360, 5880, 3000));
    platform::Control& text = f.at("Text1");
    text.font = "Times new roman";
    text.font_size = 14;
    text.caption = printing_advice_text();
}

// The life histories of twenty example individuals as bars of their stages.
constexpr int kRowsTop = 600, kRowHeight = 300, kDayWidth = 240, kBarsLeft = 600;

// A stage bar is its days times kDayWidth wide, so 5 days give 1200. Its height of 270 leaves a
// gap of 30 to the next row.
Control bar(const std::string& name, const std::string& text, int left, int top, int days, int fore,
            int back) {
    return centred(colours(
        font(label(name, text, left, top, days * kDayWidth, kRowHeight - 30), 8, true, "MS Sans Serif"), fore,
        back));
}

void intro0_load(AppContext& c) {
    platform::FormState& f = c.form("Intro0");
    const struct {
        const char* heading;
        int fore, back;
    } stages[] = {{"Egg", platform::ColourWhite, platform::ColourBlue},
                  {"Larva", platform::ColourBlack, platform::ColourGreen},
                  {"Pupa", platform::ColourWhite, platform::ColourRed},
                  {"Adult", platform::ColourBlack, platform::ColourYellow}};
    // The headings over the bars of the first individual.
    const DiagramRow& first = kDiagramRows[0];
    int left = kBarsLeft;
    const char* first_days[] = {first.egg, first.larva, first.pupa, first.adult};
    // The headings take their widths from the first individual. Its 2, 5, 6 and 2 days place them
    // at 600, 1080, 2280 and 3720, 330 above the first row.
    for (int k = 0; k < 4; ++k) {
        const int days = std::stoi(first_days[k]);
        f.add(font(label("Heading" + std::to_string(k), stages[k].heading, left, kRowsTop - 330,
                         days * kDayWidth, 300),
                   8, true, "MS Sans Serif"));
        left += days * kDayWidth;
    }
    for (int i = 0; i < 20; ++i) {
        const DiagramRow& row = kDiagramRows[i];
        const int top = kRowsTop + i * kRowHeight;
        const std::string n = std::to_string(i + 1);
        f.add(font(label("Row" + n, n, 120, top, 420, kRowHeight), 8, true, "MS Sans Serif"));
        const char* durations[] = {row.egg, row.larva, row.pupa, row.adult};
        left = kBarsLeft;
        // The loop stops at the first empty duration. std::stoi reads only the leading digits, so
        // "3d" gives 3 days.
        for (int k = 0; k < 4 && *durations[k]; ++k) {
            const std::string text = durations[k];
            const int days = std::stoi(text);
            f.add(bar("Bar" + n + "_" + std::to_string(k), text, left, top, days, stages[k].fore,
                      stages[k].back));
            left += days * kDayWidth;
            // The stage that ends in 'd' is drawn, then the row stops even if later durations are
            // filled.
            if (text.back() == 'd') break;  // died in this stage
        }
        f.add(
            font(bordered(colours(label("Consumption" + n, row.consumption, 5520, top, 6240, kRowHeight - 30),
                                  platform::DefaultColour, platform::ColourWhite)),
                 8, true, "MS Sans Serif"));
    }
    // 600 + 20 * 300 + 180 = 6780, and the buttons sit 1440 lower, at 8220.
    const int text_top = kRowsTop + 20 * kRowHeight + 180;
    f.add(font(text_area("Text1", "", 120, text_top, 11640, 1320), 12));
    f.add(window_button("Command1", "Go to mainform", 120, text_top + 1440, 3600));
    f.add(window_button("Command2", "More introduction", 3960, text_top + 1440, 3600));
    f.at("Text1").caption = diagram_text();
}

void intro1_load(AppContext& c) {
    platform::FormState& f = c.form("Intro1");
    f.add(bordered(
        centred(colours(font(label("Label2", "Critical roles of age, stage and sex in life table analysis",
                                   240, 120, 11520, 600),
                             20),
                        platform::ColourYellow, platform::ColourRed))));
    f.add(font(label("Label1", "", 240, 840, 11520, 7320), 16));
    const char* const pictures[] = {"moth_egg", "moth_larva", "moth_pupa", "moth_adult"};
    for (int k = 0; k < 4; ++k)
        f.add(picture("Image" + std::to_string(k + 1), pictures[k], 240 + k * 2940, 8280, 2700, 1500));
    f.add(window_button("Command1", "Go to Mainform", 240, 9900, 3000));
    f.add(window_button("Command2", "End", 3480, 9900, 3000));
    // The text is stored in the shared state first, overwriting any earlier MessageText, and the
    // label takes it from there.
    c.s.MessageText = stages_text();
    f.at("Label1").caption = c.s.MessageText;
}

// The study questions on a page placed a little above the centre.
void quiz_load(AppContext& c) {
    platform::FormState& f = c.form("Quiz");
    Control page = bordered(colours(font(label("Picture1", study_questions_text(), 0, 0, 9600, 6840), 14),
                                    platform::ColourBlack, platform::ColourWhite));
    // The page is centred across and sits 400 above the vertical centre. The button below is
    // centred and kept 720 above the form's bottom.
    page.left = (f.width - page.width) / 2;
    page.top = (f.height - page.height) / 2 - 400;
    f.add(page);
    f.add(window_button("Command1", "Back to the mainform", (f.width - 4200) / 2, f.height - 720, 4200));
}

void referenc_load(AppContext& c) {
    platform::FormState& f = c.form("Referenc");
    f.add(font(label("Label1", "References", 240, 120, 3000, 420), 12, true));
    f.add(font(text_area("Text1", "", 240, 600, 10320, 6240), 12));
    f.add(window_button("Command1", "Back to main form", 240, 7080, 3600));
    f.add(window_button("Command2", "Quit", 6960, 7080, 3600));
    f.at("Text1").caption = reading_guide_text();
}

}  // namespace

// All three Quit handlers lead to the exit notice and pass the name of the window they leave.
void dataform::Quit(AppContext& c) {
    to_exit_notice(c, "dataform");
}
void Howto::Quit(AppContext& c) {
    to_exit_notice(c, "Howto");
}
void Druckaus::Quit(AppContext& c) {
    to_exit_notice(c, "Druckaus");
}

void register_help_windows(Bindings& app) {
    add_window(app, "dataform", "Dataform", 14400, 6960, platform::ColourWhite, "Command1", dataform_load);
    bind_back(app, "dataform", "Command1");
    bind_print(app, "dataform", "Command2");
    bind_close_to_main(app, "dataform");

    // "Go Back" leads to the main window, not to the output-file list it was
    // opened from.
    add_window(app, "Druckaus", "How to print", 9600, 6600, platform::ColourWhite, "Command1", druckaus_load);
    bind_back(app, "Druckaus", "Command1");
    bind_print(app, "Druckaus", "Command2");
    bind_close_to_main(app, "Druckaus");

    add_text_window(app, "Howto", "Note well!", kLightGrey, "Back to the main form", note_text, 14);

    // The height follows the diagram constants, 600 + 20 * 300 + 2400 = 9000, which leaves 2400
    // below the rows for the text and the buttons.
    add_window(app, "Intro0", "Introduction", 12000, kRowsTop + 20 * kRowHeight + 2400, platform::ColourWhite,
               "Command1", intro0_load);
    bind_back(app, "Intro0", "Command1");
    // Hide before show, so that only Intro1 stays in view.
    app.bind("Intro0", "Command2", EventKind::Click, [](AppContext& c) {
        hide_form(c, "Intro0");
        show_form(c, "Intro1");
    });
    bind_close_to_main(app, "Intro0");

    add_window(app, "Intro1", "Introduction I: The importance of age, stage and sex in life table analysis",
               12000, 10560, platform::ColourWhite, "Command1", intro1_load);
    bind_back(app, "Intro1", "Command1");
    app.bind("Intro1", "Command2", EventKind::Click, [](AppContext& c) {
        hide_form(c, "Intro1");
        // End hides the window and ends the program at once through ProgramEnd, without the exit
        // notice that the Quit buttons, such as the references window's, pass through.
        throw platform::ProgramEnd{"Intro1.End"};
    });
    bind_close_to_main(app, "Intro1");

    add_text_window(app, "Introfrm", "Introduction", kLightGrey, "OK", essay_text, 14);

    add_window(app, "Quiz", "Quiz", 10800, 8640, kLightGreen, "Command1", quiz_load);
    bind_back(app, "Quiz", "Command1");
    bind_close_to_main(app, "Quiz");

    add_window(app, "Referenc", "References", 10800, 7800, platform::ColourWhite, "Command1", referenc_load);
    bind_back(app, "Referenc", "Command1");
    app.bind("Referenc", "Command2", EventKind::Click, [](AppContext& c) { to_exit_notice(c, "Referenc"); });
    bind_close_to_main(app, "Referenc");
}
