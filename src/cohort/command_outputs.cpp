#include "cohort/command_outputs.h"

#include <optional>
#include <variant>

#include "cohort/message_box.h"

std::vector<SessionInput> session_inputs(const lifetabl& s) {
    return {
        {"the data file", s.DataFile}, {"the SASD file", s.SASDFile}, {"file no. 11", s.LifeTableBootFile}};
}

std::optional<std::string> output_refusal(const lifetabl& s, const OutputPlan& plan,
                                          const std::vector<SessionInput>& more) {
    std::vector<SessionInput> inputs = session_inputs(s);
    inputs.insert(inputs.end(), more.begin(), more.end());
    const auto checked = check_outputs(plan, inputs);
    if (const auto* refused = std::get_if<OutputRefusal>(&checked)) return refused->message;
    return std::nullopt;
}

bool outputs_may_be_written(lifetabl& s, platform::Dialogs& dialogs, const std::string& title,
                            const OutputPlan& plan, const std::vector<SessionInput>& more) {
    const std::optional<std::string> refusal = output_refusal(s, plan, more);
    if (!refusal) return true;
    show_msg_box(s, dialogs, *refusal + NoFileWritten, platform::ButtonsOk, title);
    return false;
}
