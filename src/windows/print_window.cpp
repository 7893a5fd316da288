#include "windows/print_window.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "cohort/command_outputs.h"

std::string print_pdf_path(const lifetabl& s, const std::string& form_name) {
    if (!s.BaseName.empty()) return s.BaseName + "_print_" + form_name + ".pdf";
    const char* home = std::getenv("HOME");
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
    if (const std::optional<std::string> refusal = output_refusal(c.s, OutputPlan{"Print", {path}})) {
        c.p.dialogs.message(
            "No printer was found, and the window could not be saved as\n" + path + "\n\n" + *refusal,
            platform::ButtonsOk, "Print");
        return;
    }
    if (c.p.machine.save_form_pdf(f, path))
        c.p.dialogs.message("No printer was found. The window was saved as\n" + path, platform::ButtonsOk,
                            "Print");
    else
        c.p.dialogs.message("No printer was found, and the window could not be saved as\n" + path,
                            platform::ButtonsOk, "Print");
}
