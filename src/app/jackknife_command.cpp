#include "app/jackknife_command.h"

#include "cohort/command_outputs.h"
#include "cohort/message_box.h"
#include "resampling/jackknife.h"
#include "resampling/sasd_tables.h"
#include "textout/number_text.h"
#include "windows/frequency_chart.h"

namespace {

// The chart buttons of the basic run's tables, which no longer hold them.
constexpr const char* kChartButtons[] = {"Command3",  "Command5",  "Command7", "Command13",
                                         "Command14", "Command15", "Command16"};

}  // namespace

void cmdJackknife_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    // Leaving one out of a single individual leaves nobody, and the variance
    // of one pseudo-value divides by 0.
    if (s.JackN < 2) {
        show_msg_box(s, c.p.dialogs,
                     "The jackknife leaves out one individual at a time and needs a cohort of at least two "
                     "individuals.\nThis cohort has " +
                         plain_form(s.JackN) + ".",
                     platform::ButtonsOk, "Jackknife");
        return;
    }

    // Every name the run writes, checked before it writes any.
    OutputPlan plan{"The jackknife", {s.BaseName + JackFrequencyFileTail}};
    if (s.ResamplingDone != "yes") {
        for (const char* tail : {SasdTableTail, JackReportTail, PseudoValueFileTail})
            plan.written.push_back(s.BaseName + tail);
        if (s.SASDRead == "Yes") plan.written.push_back(s.BaseName + SasdPredationTableTail);
    }
    if (!outputs_may_be_written(s, c.p.dialogs, "Jackknife", plan)) return;

    // Command17 too: an SASD file read after the run would be checked against
    // the reduced cohort.
    for (const char* name : {"Command6", "Command17", "cmdBasicRun", "cmdBootstrap"})
        f.at(name).enabled = false;

    if (s.ResamplingDone != "yes") {
        PrintSASD(s);
        if (s.SASDRead == "Yes") PrintProductOfSASDandCxj(s);
        s.OutputFileName = s.BaseName + JackReportTail;
        s.files.open_output(files::Report, s.OutputFileName);
        f.at("cmdOpenDataFile").enabled = true;
        for (const char* name : kChartButtons) f.at(name).enabled = false;
        s.RunMode = "j";

        run_jackknife_omissions(s, f);

        jack01(s);
        s.files.close(files::DataFile);
        s.files.close_output(files::Report);
        WritePseudoValueForTtest(s);
        f.at("Command4").enabled = false;
    }

    f.at("MSChart1").visible = false;
    f.at("MSChart2").visible = true;
    ShowFreqC0(c);
    WriteJackknifeFrequency(s);
    s.ResamplingDone = "yes";
}
