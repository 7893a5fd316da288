/*
 * Runs the comparison of two bootstraps. It refuses without a finished bootstrap, then asks for
 * the second treatment's file, reads it, checks that the output may be written and compares,
 * before writing the comparison file and showing t. Each refusal shows its reason in one box under
 * the command's title; Cancel returns silently.
 */
#include "app/compare_boots_command.h"

#include <optional>
#include <string>

#include "cohort/command_outputs.h"
#include "cohort/message_box.h"
#include "resampling/compare_boots.h"
#include "textout/number_text.h"

namespace {

constexpr const char* kTitle = "Compare two bootstraps";

void refuse(AppContext& c, const std::string& why) {
    show_msg_box(c.s, c.p.dialogs, why, platform::ButtonsOk, kTitle);
}

}  // namespace

void cmdCompare2boots_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::Control& button = c.control("Form1", "cmdCompare2boots");
    if (const std::optional<std::string> why = missing_bootstrap(s)) return refuse(c, *why);

    const std::string path = c.p.dialogs.open_file("Open the bootstrap file of treatment 2 (B values of C0)",
                                                   "Text files (*.txt);;All files (*)");
    // An empty path means the file dialog was cancelled, so nothing has changed yet.
    if (path.empty()) return;
    SecondBootstrap second;
    if (const std::optional<std::string> why = read_second_bootstrap(s, path, second)) return refuse(c, *why);
    if (!outputs_may_be_written(s, c.p.dialogs, kTitle,
                                OutputPlan{"The comparison", {s.BaseName + ComparisonFileTail}},
                                {{"the second bootstrap", path}}))
        return;
    if (const std::optional<std::string> why = compare_two_bootstraps(s, path, second))
        return refuse(c, *why);

    // Reached only once every check has passed, so any refusal above leaves the button enabled for
    // another try.
    button.enabled = false;
    write_comparison_file(s);
    show_msg_box(s, c.p.dialogs, "The t-value = " + display_text(s.Compare2TValue), platform::ButtonsOk,
                 "t-test");
    button.enabled = false;
}
