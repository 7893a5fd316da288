/*
 * Runs the stage-grouping command: a yes/no box over the stage list, then a fresh read of the data
 * file while KeptCohort holds the analysed cohort, then three input boxes in a fixed order (first
 * stage, last stage, name) whose answers go into the store. Each question loops until an answer
 * passes or Cancel ends the command. The last-stage question reads GroupStartStage, so it must run
 * after the first. The output check and GroupingStages come last.
 */
#include "app/stage_grouping_command.h"

#include <cmath>
#include <optional>

#include "cohort/command_outputs.h"
#include "cohort/kept_cohort.h"
#include "cohort/message_box.h"
#include "cohort/stage_grouping.h"
#include "textout/leading_number.h"
#include "textout/number_text.h"

namespace {

const char* const StageTitle = "Grouping stage";

// The stage list of the first question, from the labels the store holds.
std::string stage_list(const lifetabl& s) {
    // Stages 1..m-1 are listed with their labels from the first sex line, followed by labels m and
    // m+1 as the two adult lines, so m = 4 gives five stage lines below the heading.
    const int m = s.NumStages;
    std::string list = "Life table information: Number of stage = " + plain_form(m) + ": " + "\n";
    for (int j = 1; j <= m - 1; ++j) list += plain_form(j) + ". " + s.StageName(1, j) + ". " + "\n";
    list += plain_form(m) + ". " + s.StageName(1, m) + " adult." + "\n";
    list += plain_form(m) + ". " + s.StageName(1, m + 1) + " adult.";
    return list;
}

// The answer to an input box of the grouping: the typed text, or nullopt
// for Cancel. Msg and Title keep the box's texts.
std::optional<std::string> ask(AppContext& c, const std::string& prompt, const std::string& default_text) {
    c.s.Msg = prompt;
    c.s.Title = StageTitle;
    return c.p.dialogs.input(prompt, StageTitle, default_text);
}

// A stage number typed: the leading number rounded, ties to even.
double stage_number(const std::string& answer) {
    // With the default rounding mode, "2.5" gives 2 and "3.5" gives 4. The result stays a double,
    // so out-of-range answers are compared before any cast.
    return std::nearbyint(leading_number(answer));
}

bool ask_first_stage(AppContext& c) {
    lifetabl& s = c.s;
    const int m = s.NumStages;
    for (;;) {
        const std::optional<std::string> answer =
            ask(c, "Stage grouping starts from stage i (i>=1 and i < " + plain_form(m) + ".", "1");
        if (!answer) return false;
        const double a = stage_number(*answer);
        // The first stage must leave room for a later pre-adult stage. With m = 5, answers 1..3
        // pass, 4 (m-1) gets the message below, and 0 or 5 asks again without one.
        if (a >= 1 && a <= m - 2) {
            s.GroupStartStage = static_cast<int>(a);
            return true;
        }
        if (a == m - 1)
            show_msg_box(s, c.p.dialogs,
                         "Stage " + plain_form(m - 1) +
                             " is the last stage before the adult stage: a group " +
                             "starting there would hold one stage only.\nPlease start the group at stage " +
                             plain_form(m - 2) + " or earlier.",
                         platform::ButtonsOk, StageTitle);
    }
}

bool ask_last_stage(AppContext& c) {
    lifetabl& s = c.s;
    const int m = s.NumStages;
    const int a = s.GroupStartStage;
    for (;;) {
        const std::optional<std::string> answer =
            ask(c, "Stage grouping end at stage i (i <" + plain_form(m) + ".", plain_form(a + 1));
        if (!answer) return false;
        const double b = stage_number(*answer);
        // The last stage lies after GroupStartStage and no later than m-1, so a group spans at
        // least two stages. With m = 5 and a = 2, only 3 and 4 pass.
        if (b > a && b <= m - 1) {
            s.GroupEndStage = static_cast<int>(b);
            return true;
        }
    }
}

bool ask_name(AppContext& c) {
    lifetabl& s = c.s;
    for (;;) {
        const std::optional<std::string> answer = ask(
            c, "What is the name of the grouped stage (it should be different from other stages).", "Larva");
        if (!answer) return false;
        const std::optional<std::string> fault = group_name_fault(s, *answer);
        if (!fault) {
            s.GroupName = *answer;
            return true;
        }
        show_msg_box(s, c.p.dialogs, *fault, platform::ButtonsOk, StageTitle);
    }
}

}  // namespace

void cmdGroup_Click(AppContext& c) {
    lifetabl& s = c.s;
    s.MessageText = stage_list(s);
    const int answer = show_msg_box(
        s, c.p.dialogs,
        "Do you want to group two or more consecutive stages to a single stage?\n" + s.MessageText,
        platform::ButtonsYesNo, "Do you want to group stages?");
    // The button result is kept as text in GroupAnswer whatever it is, before it is tested.
    s.GroupAnswer = plain_form(answer);
    if (answer != platform::AnswerYes) return;

    // The analysed cohort comes back when the command ends.
    const KeptCohort kept(s);
    read_data_file_anew(s);
    // This counts the stages of the file as read just now. Below 3 stages there are fewer than two
    // pre-adult stages to merge.
    if (s.NumStages < 3) {
        show_msg_box(
            s, c.p.dialogs,
            "This cohort has one stage before the adult stage only.\nStage grouping needs two or more "
            "consecutive stages before the adult stage.",
            platform::ButtonsOk, StageTitle);
        return;
    }
    // Short-circuit order: each question runs only after the one before stored its answer, and
    // Cancel in any of them ends the command with nothing written.
    if (!ask_first_stage(c) || !ask_last_stage(c) || !ask_name(c)) return;
    name_grouped_stages(s);
    if (!outputs_may_be_written(s, c.p.dialogs, StageTitle,
                                OutputPlan{"The stage grouping", {s.GroupedDataFileName}}))
        return;
    GroupingStages(s, c.p.dialogs);
}
