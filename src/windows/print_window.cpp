/*
 * Prints a window's form state on the machine's printer when there is one. Otherwise it renders
 * the window to PDF bytes and writes them under a derived path. Every outcome without a printer is
 * reported in a message box titled Print.
 */
#include "windows/print_window.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "cohort/command_outputs.h"
#include "textout/file_table.h"

std::string print_pdf_path(const lifetabl& s, const std::string& form_name) {
    // With BaseName "run" and form "stagmean", this gives run_print_stagmean.pdf beside the data
    // file.
    if (!s.BaseName.empty()) return s.BaseName + "_print_" + form_name + ".pdf";
    const char* home = std::getenv("HOME");
    // HOME is tried first, then USERPROFILE, and an empty value counts as unset; if neither is
    // set, the current folder is used.
    if (!home || !*home) home = std::getenv("USERPROFILE");
    const std::filesystem::path folder = home && *home ? home : ".";
    return (folder / ("pradamo_print_" + form_name + ".pdf")).string();
}

void print_window(AppContext& c, const std::string& form) {
    const platform::FormState& f = c.form(form);
    if (c.p.machine.has_printer()) {
        c.p.machine.print_form(f);
        return;
    }
    const std::string path = print_pdf_path(c.s, f.name);
    auto not_saved = [&](const std::string& why) {
        c.p.dialogs.message(
            "No printer was found, and the window could not be saved as\n" + path + "\n\n" + why,
            platform::ButtonsOk, "Print");
    };
    // The path goes through the same output check as other commands' files, and its refusal text
    // becomes the reason shown.
    if (const std::optional<std::string> refusal = output_refusal(c.s, OutputPlan{"Print", {path}})) {
        not_saved(*refusal);
        return;
    }
    const std::optional<std::string> pdf = c.p.machine.form_pdf(f);
    if (!pdf) {
        not_saved("The window could not be drawn.");
        return;
    }
    // Written as every result file is: whole under its name on a checked
    // close, or not at all, the earlier file of the name kept. The box of
    // success comes only after that close.
    std::error_code unknown;
    // This is recorded before writing so that a failure message can say an older PDF remains; the
    // error_code form never throws, and symlink_status counts a dangling link as existing.
    const bool earlier = std::filesystem::exists(std::filesystem::symlink_status(path, unknown));
    try {
        c.s.files.open_output(files::Print, path, OutputMode::WholeOnClose).write(*pdf);
        c.s.files.close_output(files::Print);
    } catch (const FileError& e) {
        // The unfinished output is dropped before the failure message is shown.
        c.s.files.discard(files::Print);
        c.p.dialogs.message(
            file_failure_text("No printer was found, and the window could not be saved as", path, e.why()) +
                (earlier ? " The PDF saved there before is kept." : ""),
            platform::ButtonsOk, "Print");
        return;
    }
    c.p.dialogs.message("No printer was found. The window was saved as\n" + path, platform::ButtonsOk,
                        "Print");
}
