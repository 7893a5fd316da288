/*
 * Runs the time-unit split command. It stops with a box when no data file is chosen, then asks a
 * yes/no question and reads the data file anew under KeptCohort. After that it asks for the factor
 * and writes the split file only when both split_limit_fault and the output check let it through.
 * TimeUnitFactor is stored before the limit check and the writer run.
 */
#include "app/time_unit_split_command.h"

#include <cmath>
#include <optional>

#include "cohort/command_outputs.h"
#include "cohort/kept_cohort.h"
#include "cohort/message_box.h"
#include "cohort/time_unit_split.h"
#include "store/flow_record.h"
#include "textout/leading_number.h"
#include "textout/number_text.h"

namespace {

const char* const QuestionTitle = "One time unit to 2, 4, or 5 units?";
const char* const Question =
    "If the original one time unit is 2, 4 or 5d,"
    "you can use this button to split your data file to 1 d time unit. "
    "Choose Yes to continue.  Choose No to go back to main form.";
const char* const FactorTitle = "Modify the time unit of your data =?";
const char* const FactorPrompt =
    "Enter the time units of your new data (2, 4, or 5).\n"
    "(For any other time unit, enter 1.)";

// F: the leading number of the answer rounded to a whole number, ties to
// even. 2, 4 and 5 are taken; Cancel and 1 leave the question without a
// factor; anything else asks again.
std::optional<int> ask_factor(AppContext& c) {
    lifetabl& s = c.s;
    for (;;) {
        s.Msg = FactorPrompt;
        s.Title = FactorTitle;
        const std::optional<std::string> answer = c.p.dialogs.input(FactorPrompt, FactorTitle, "2");
        if (!answer) return std::nullopt;
        // Ties go to even: "4.6" gives 5 and is taken, "2.5" gives 2, and "3" asks again. An
        // answer of 1 also stores 1 in TimeUnitFactor, which Cancel leaves unchanged.
        const double factor = std::nearbyint(leading_number(*answer));
        if (factor == 1) {
            s.TimeUnitFactor = 1;
            return std::nullopt;
        }
        if (factor == 2 || factor == 4 || factor == 5) return static_cast<int>(factor);
    }
}

}  // namespace

void cmd1TtoXt_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::Dialogs& dialogs = c.p.dialogs;
    Trace(s, "Sub cmd1TtoXt_Click");
    if (s.DataFile.empty()) {
        show_msg_box(s, dialogs,
                     "Please open a data file first.\n"
                     "\"Open data file\" chooses the data file to split to a finer time unit.",
                     platform::ButtonsOk, QuestionTitle);
        return;
    }
    if (show_msg_box(s, dialogs, Question, platform::ButtonsYesNo, QuestionTitle) != platform::AnswerYes)
        return;

    // The analysed cohort comes back when the command ends.
    const KeptCohort kept(s);
    // The read comes before the factor question, so the store holds the file as it is now when the
    // factor is checked against the limits.
    read_data_file_anew(s);
    const std::optional<int> factor = ask_factor(c);
    if (!factor) return;
    s.TimeUnitFactor = *factor;
    // The refusal text gets the note that nothing was written, and the command ends without the
    // output check.
    if (const std::optional<std::string> fault = split_limit_fault(s, *factor)) {
        show_msg_box(s, dialogs, *fault + "\nNo file was written.", platform::ButtonsOk,
                     "Time unit not split");
        return;
    }
    if (!outputs_may_be_written(s, dialogs, "Time unit not split",
                                OutputPlan{"The time-unit split", {split_data_file_name(s, *factor)}}))
        return;
    WriteOneTimeToXTimeUnit(s, dialogs);
}
