/*
 * Gathers the session's input files and checks a command's output plan against them plus any extra
 * inputs; a plan that passes is installed in the file table. The two wrappers reduce the result to
 * a refusal text, or to a shown box and a bool.
 */
#include "cohort/command_outputs.h"

#include <memory>
#include <utility>

#include "cohort/message_box.h"

std::vector<SessionInput> session_inputs(const lifetabl& s) {
    return {
        {"the data file", s.DataFile}, {"the SASD file", s.SASDFile}, {"file no. 11", s.LifeTableBootFile}};
}

std::variant<std::vector<std::string>, OutputRefusal> plan_outputs(lifetabl& s, OutputPlan plan,
                                                                   const std::vector<SessionInput>& more) {
    std::vector<SessionInput> inputs = session_inputs(s);
    inputs.insert(inputs.end(), more.begin(), more.end());
    auto checked = check_outputs(plan, inputs);
    if (!std::holds_alternative<OutputRefusal>(checked)) {
        // The table holds the very list that was checked, with its plan.
        const auto kept = std::make_shared<const OutputPlan>(std::move(plan));
        s.files.set_plan(FileTable::Plan(kept, &kept->written));
    }
    return checked;
}

std::optional<std::string> output_refusal(lifetabl& s, OutputPlan plan,
                                          const std::vector<SessionInput>& more) {
    const auto checked = plan_outputs(s, std::move(plan), more);
    if (const auto* refused = std::get_if<OutputRefusal>(&checked)) return refused->message;
    return std::nullopt;
}

bool outputs_may_be_written(lifetabl& s, platform::Dialogs& dialogs, const std::string& title,
                            OutputPlan plan, const std::vector<SessionInput>& more) {
    const std::optional<std::string> refusal = output_refusal(s, std::move(plan), more);
    if (!refusal) return true;
    show_msg_box(s, dialogs, *refusal + NoFileWritten, platform::ButtonsOk, title);
    return false;
}
