#include "app/basic_run.h"

#include <exception>
#include <span>
#include <stdexcept>
#include <string>

#include "cohort/command_outputs.h"
#include "cohort/data_error.h"
#include "cohort/input_data_a.h"
#include "cohort/kept_cohort.h"
#include "consumption/basic_run_steps.h"
#include "textout/number_text.h"
#include "windows/after_run_quiz.h"
#include "windows/basic_results.h"
#include "windows/chart_loaders.h"

namespace {

// Runs the steps in order. A failure that is not a data error names the step
// it stopped in around the fault it met, for the flow record (the box shows
// the fault in the window's words).
void run_steps(AppContext& c, std::span<const BasicRunStep> steps) {
    platform::FormState& form1 = c.form("Form1");
    for (const BasicRunStep& step : steps) {
        try {
            step.run(c.s, form1);
        } catch (const DataError&) {
            throw;
        } catch (const std::exception&) {
            std::throw_with_nested(std::runtime_error(std::string("Basic Run stopped in ") + step.name));
        }
    }
}

// Every name the run writes, for the cohort the store holds: the report, the
// figure files and the export files of every stage and sex code.
OutputPlan basic_run_plan(const lifetabl& s) {
    OutputPlan plan{"The Basic Run", {}};
    for (const std::string& tail : basic_run_file_tails(s)) plan.written.push_back(s.BaseName + tail);
    return plan;
}

// InputData as the command runs it, untraced until the names are checked.
const BasicRunStep basic_reading_step{"InputData",
                                      [](lifetabl& s, platform::FormState&) { read_basic_run_cohort(s); }};

std::string box_text(double v) {
    return display_text(round_decimals(v, 4));
}

}  // namespace

void fill_result_boxes(AppContext& c) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    f.at("txtC0").caption = box_text(s.OriginalC0);
    f.at("txtMeanEffectivePredation").caption = box_text(s.Pbar);
    f.at("txtCohortSize").caption = plain_form(s.NumIndividuals);
    f.at("txtEffectivePredator").caption = plain_form(s.Np);
    f.at("txtFemaleAdults").caption = plain_form(s.NumF);
    f.at("txtMaleAdults").caption = plain_form(s.NumM);
}

void cmdBasicRun_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    if (s.BasicRunDone != "yes") {
        // The names of the run's files follow the stage names of the data
        // file as the run reads it, which may have changed since Open data
        // file: the cohort is read first, without the reader's trace line,
        // and every name is checked before anything is written. A refusal
        // puts the cohort Open data file read back and leaves the program
        // as it was.
        KeptCohort opened(s);
        run_steps(c, std::span<const BasicRunStep>(&basic_reading_step, 1));
        if (!outputs_may_be_written(s, c.p.dialogs, "Basic Run", basic_run_plan(s))) return;
        opened.keep_read();
        trace_data_file_read(s);
        f.at("cmdOpenDataFile").enabled = false;
        s.RunMode = "j";
        run_steps(c, basic_steps_after_reading());
        // The result windows show the basic run even after a bootstrap has
        // overwritten the shared tables with its last replicate.
        take_result_snapshot(s);

        for (const char* name : {"Command4", "cmdJackknife", "Command23", "Command27", "Command28"})
            f.at(name).enabled = true;
        f.at("cmdBootstrap").enabled = true;
        f.at("cmdBootstrap").visible = true;
        f.at("cmdCompare2boots").visible = true;
        f.give_focus("Command16");

        c.p.random.reseed_from_clock(c.p.clock);
        if (c.p.random.next() > 0.5f) {
            ShowCij(c);
            s.SmallChartNo = 1;
        } else {
            ShowStageNetPredationRate(c);
            s.SmallChartNo = 2;
        }
        run_steps(c, basic_export_steps());
        s.OriginalC0 = s.NetConsumptionTotal;
        fill_result_boxes(c);
    }
    s.BasicRunDone = "yes";
    f.at("Command6").enabled = true;
    f.at("Command17").enabled = true;
    s.files.close(files::Report);
    show_after_run_quiz(c);
    f.at("cmdGroup").enabled = true;
}
