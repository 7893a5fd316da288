/*
 * Builds and registers the two windows of the ordinary way out: the notice with the terms of use,
 * a citation request and a pointer to the documentation, then the dedication window. The notice's
 * OK button hides it and shows the dedication window, while its close box returns to the main
 * window. The dedication loader places a picture and a quotation button, reseeds the random source
 * from the clock's second and picks the quotation. Its button and its close box both end the
 * program by throwing ProgramEnd.
 */
#include "windows/exit_windows.h"

#include <cstdint>

#include "platform/program_end.h"
#include "ui/bindings.h"
#include "windows/navigation.h"
#include "windows/window_parts.h"

using namespace window_parts;

// dedication_quote returns only 1..4, so it never picks slot 0. The loader uses slot 1 as the
// button's placeholder until the random choice replaces it.
const char* const kDedicationQuotes[5] = {
    "",
    "A good teacher opens the door; you walk through it. (proverb)",
    "What is learned with care is never a burden. (proverb)",
    "Every expert was once a beginner who kept asking. (saying)",
    "The best lessons let us find the answer ourselves. (saying)",
};

// The bounds are tested in rising order, so r = 0.2 fails the first test and returns 2, and r =
// 0.9 falls through to 4. Negative values give 1 and values at or above 1 give 4, so every input
// maps to a valid index.
int dedication_quote(float r) {
    if (r < 0.15f) return 1;
    if (r < 0.3f) return 2;
    if (r < 0.8f) return 3;
    return 4;
}

std::string citation_request(int year, const std::string& version_label) {
    return std::string("If you use this program in your research, please cite it in your papers:") + "\n\n" +
           "The Pradamo project " + std::to_string(year) + ". PRADAMO (" + version_label +
           "): a computer program for the age-stage, two-sex consumption rate analysis. The Pradamo project.";
}

std::string documentation_note() {
    return std::string(
               "The documentation comes with the program: README.md and the folder docs/ beside it.") +
           "\n" + "docs/data-file.md: how to prepare a data file." + "\n" +
           "docs/output-files.md: what every output file holds.";
}

namespace {

constexpr int kBlueText = platform::ColourBlue;

// The exit notice.
namespace notice {

constexpr const char* kForm = "copyrigh";
// The registration and the layout share this width. The wide labels take kWidth - 480, which
// leaves 240 on each side.
constexpr int kWidth = 10800;

Control blue_text(const std::string& name, const std::string& text, int left, int top, int width,
                  int height) {
    return centred(
        colours(font(label(name, text, left, top, width, height), 12), kBlueText, platform::DefaultColour));
}

void Form_Load(AppContext& c) {
    platform::FormState& f = c.form(kForm);
    f.add(blue_text("Label1", "You may use this program freely for your own research and teaching.", 240, 120,
                    kWidth - 480, 420));
    f.add(blue_text("Label2",
                    "You may copy it and pass it on unchanged and free of charge. You may not sell it, nor "
                    "change it and pass the changed program on under its name.",
                    240, 600, kWidth - 480, 720));
    f.add(bordered(centred(colours(font(label("Label3",
                                              "This program comes without any warranty. The results are "
                                              "yours to check; no one who made or passed on the program is "
                                              "liable for any loss that its use may cause.",
                                              240, 1440, kWidth - 480, 900),
                                        12, true),
                                   platform::ColourYellow, platform::ColourRed))));
    f.add(colours(font(label("Label4", "All rights reserved.", 240, 2520, 7440, 420), 12), kBlueText,
                  platform::DefaultColour));
    f.add(colours(font(label("Label5", "(c) 2024-2026 The Pradamo project", 240, 2940, 7440, 420), 12),
                  kBlueText, platform::DefaultColour));
    // The picture's left edge is 10800 - 2760 = 8040, right of the 7440-wide labels that end at
    // 7680. Its right edge lies 360 inside the window.
    f.add(picture("Image1", "emblem", kWidth - 2760, 2400, 2400, 1800));
    f.add(bordered(colours(font(label("Label7", "", 240, 4320, kWidth - 480, 1560), 12),
                           platform::ColourYellow, platform::ColourBlue)));
    f.add(bordered(centred(colours(font(label("Label6", "", 240, 6000, kWidth - 480, 1080), 10),
                                   platform::DefaultColour, kCyan))));
    f.add(window_button("Command1", "OK", (kWidth - 2400) / 2, 7260, 2400, 600));
    f.at("Command1").font_size = 14;

    // Both boxes are added empty and get their captions once all controls exist. The citation
    // takes the year from the clock and the label from the program's state.
    f.at("Label7").caption = citation_request(c.p.clock.now().year, c.s.VersionLabel);
    f.at("Label6").caption = documentation_note();
}

void register_window(Bindings& app) {
    add_window(app, kForm, "Notice of rights", kWidth, 8040, kLightGrey, "Command1", Form_Load);
    app.bind(kForm, "Command1", EventKind::Click, [](AppContext& c) {
        hide_form(c, kForm);
        show_form(c, "Vater");
    });
    // Back to the main window; the program goes on.
    bind_close_to_main(app, kForm);
}

}  // namespace notice

// The dedication window: a picture and a quotation chosen at random.
namespace dedication {

constexpr const char* kForm = "Vater";

void Form_Load(AppContext& c) {
    platform::FormState& f = c.form(kForm);
    Control image = picture("Picture2", "dedication", 0, 0, 7200, 4800);
    // With a form of 11400 by 7200, the picture sits at left (11400 - 7200) / 2 = 2100 and top
    // (7200 - 4800) / 4 = 600, a quarter of the free height above it.
    image.top = (f.height - image.height) / 4;
    image.left = (f.width - image.width) / 2;
    f.add(image);
    // The button inside the window, below the picture.
    Control quote = colours(font(button("Command1", kDedicationQuotes[1], 0, 0, 10800, 900), 14),
                            platform::DefaultColour, platform::ColourYellow);
    quote.left = (f.width - quote.width) / 2;
    // Continuing that example, the button runs from 600 + 4800 + 240 = 5640 to 6540, inside the
    // 7200 height, and its left is (11400 - 10800) / 2 = 300.
    quote.top = image.top + image.height + 240;
    f.add(quote);

    // Seeding from the current second ties the choice to the moment of loading. Loads that see the
    // same second value start from the same seed.
    c.p.random.reseed(static_cast<std::uint64_t>(c.p.clock.now().second));
    f.at("Command1").caption = kDedicationQuotes[dedication_quote(c.p.random.next())];
}

void register_window(Bindings& app) {
    add_window(app, kForm, "Dedication", 11400, 7200, platform::ColourWhite, "Command1", Form_Load);
    // No handler of this window returns to the main window, so leaving it either way ends the
    // program. The message names where it ended.
    const auto end_program = [](AppContext&) { throw platform::ProgramEnd{"dedication window left"}; };
    app.bind(kForm, "Command1", EventKind::Click, end_program);
    app.bind(kForm, "", EventKind::CloseBox, end_program);
}

}  // namespace dedication

}  // namespace

void register_exit_windows(Bindings& app) {
    notice::register_window(app);
    dedication::register_window(app);
}
