#include "app/bootstrap_run.h"

#include <chrono>
#include <optional>

#include "cohort/resampling_readers.h"
#include "resampling/bootstrap_engine.h"
#include "resampling/bootstrap_result_files.h"
#include "resampling/bootstrap_summary.h"
#include "resampling/samples_file_writer.h"
#include "resampling/sasd_tables.h"
#include "resampling/stable_distribution.h"
#include "store/replicate_tables.h"
#include "textout/number_text.h"

namespace {

constexpr const char* kRunning = "Bootstrap is running.  Please wait!";

// The chart buttons: the store's tables hold replicates from now on.
constexpr const char* kChartButtons[] = {"Command3",  "Command5",  "Command7",  "Command13",
                                         "Command14", "Command15", "Command16", "Command18"};

// Seconds since the run began.
struct PhaseClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Every 1000 replicates: the count in the labels, the clock label's colour
// toggled, and the window repainted.
void show_progress(AppContext& c, int b) {
    platform::FormState& f = c.form("Form1");
    platform::Control& running = f.at("Label9");
    platform::Control& clock = f.at("Label6");
    running.caption = std::string(kRunning) + "\n" + plain_form(b);
    clock.caption = platform::general_text(c.p.clock.now()) + "\nB=" + plain_form(b);
    if (clock.back_colour == platform::ColourYellow) {
        clock.back_colour = platform::ColourGreen;
        running.fore_colour = platform::ColourBlue;
    } else if (clock.back_colour == platform::ColourGreen) {
        clock.back_colour = platform::ColourYellow;
        running.fore_colour = platform::ColourRed;
    }
    c.p.machine.repaint(f);
}

// The store and the buttons as a run begins.
void begin_run(AppContext& c, const BootstrapAnswers& a) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    s.TableNo = 0;
    s.PageNo = 0;
    s.DetailedResults = a.detailed ? "Yes" : "No";
    if (a.same_samples) {
        s.SameBootSamples = "Yes";
        f.at("cmdJackknife").enabled = false;
        f.at("cmdOpenDataFile").enabled = false;
        f.at("Label2").enabled = true;
        s.OriginalQp = s.C0 / s.OriginalR0;
    } else {
        s.SameBootSamples = "No";
        s.BootSamplesFileName = s.BaseName + SamplesFileTail;
    }
    for (const char* name : {"Command6", "Command17", "cmdBasicRun", "cmdJackknife"})
        f.at(name).enabled = false;
}

// The replicate loop with its progress display; the replicates leave their
// values in the replicate tables and the store holds replicate B. In random
// mode the samples file is written meanwhile by `samples`, which goes on
// writing after the loop until its owner finishes it.
void run_replicates(AppContext& c, const BootstrapAnswers& a, SamplesFileWriter* samples,
                    const PhaseClock& clock, BootstrapPhaseTimes& times) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    f.at("MSChart1").visible = false;
    f.at("Label14").visible = true;
    platform::Control& running = f.at("Label9");
    running.visible = true;
    running.caption = kRunning;
    running.fore_colour = platform::ColourRed;
    running.back_colour = platform::ColourWhite;
    f.at("Label6").height = 615;
    f.at("Label14").visible = false;
    s.BootBeginText = "Bootstrap begins at:\n" + platform::general_text(c.p.clock.now());
    f.at("lblBootBegin").caption = s.BootBeginText;
    f.at("lblBootBegin").visible = true;
    c.p.machine.repaint(f);

    size_replicate_tables(s, s.BootCount, s.BootSampleSize, a.same_samples);
    BootstrapRun run;
    run.replicates = s.BootCount;
    run.members = s.BootSampleSize;
    run.same_samples = a.same_samples;
    run.seed = c.p.random.clock_seed(c.p.clock);
    run.threads = a.threads;
    if (a.same_samples && s.SASDRead == "Yes") {
        run.growth_tables = true;
        run.extra_step = [](ReplicateWorkspace& w, const ReplicateInputs& in, const lifetabl& store,
                            SasdReplicateRows& rows) {
            CalculateSASD2(w, in, store.BootLambdaLT(w.BootNo), rows);
        };
        run.extra_trace_name = "CalculateSASD2";
    }
    run.samples = samples;
    run.progress = [&c](int b) { show_progress(c, b); };
    times.preparation = clock.now();
    run_bootstrap_replicates(s, run);
    times.replicates = clock.now();
    // Nothing after the replicates reads the samples' members: the store
    // keeps the last sample's, the one it holds, and gives the rest back
    // before the result files take their memory.
    if (a.same_samples) s.LifeTableBootSample.keep_only_row(s.BootCount);
}

// The summary and every result file; in random mode the samples file is
// finished and closed after them. A failed write of the samples file fails
// the run with its own message, even when a later file failed too.
void write_run_files(AppContext& c, const BootstrapAnswers& a, SamplesFileWriter* samples,
                     const PhaseClock& clock, BootstrapPhaseTimes& times) {
    lifetabl& s = c.s;
    try {
        if (samples) samples->throw_if_failed();
        if (a.same_samples)
            Boot01Same(s, c.p.clock);
        else
            Boot01(s, c.p.clock);
        times.summary = clock.now();
        WriteBootstrapResultFiles(s, a.threads, [&s] { Boot1StageMean(s); });
        times.result_files = clock.now();
    } catch (...) {
        if (samples) samples->throw_if_failed();
        throw;
    }
    if (samples) {
        samples->finish(s.BootCount);
        s.files.count_closed(samples->path());
        times.samples_file = clock.now();
    }
}

}  // namespace

std::variant<BootstrapReport, BootstrapFilesRefused> run_bootstrap(AppContext& c, const BootstrapAnswers& a) {
    lifetabl& s = c.s;
    platform::FormState& f = c.form("Form1");
    const PhaseClock clock;
    BootstrapReport report;
    const std::size_t closed_before = s.files.closed_outputs().size();

    // Every check before the first file is removed or written: the data file
    // must still hold the cohort of the Basic Run, and the files of the run
    // must all be writable.
    const bool compute = s.ResamplingDone != "yes";
    if (compute) ReadObservedCohort(s);
    const auto checked = check_bootstrap_files(s, BootstrapMode{a.same_samples, s.SASDRead == "Yes"});
    if (const auto* refused = std::get_if<BootstrapFilesRefused>(&checked)) return *refused;

    begin_run(c, a);
    // Without a computation (a resampling done already) the run writes only
    // its tables and the frequency file anew, so it removes nothing: the
    // earlier run's results stay.
    if (compute) remove_bootstrap_files(std::get<BootstrapFiles>(checked));
    PrintSASD(s);
    if (s.SASDRead == "Yes") PrintProductOfSASDandCxj(s);

    if (compute) {
        f.at("cmdOpenDataFile").enabled = true;
        for (const char* name : kChartButtons) f.at(name).enabled = false;
        s.RunMode = "b";
        InputDataForBootstrap(s, ObservedCohort::ReadBefore);
        if (!a.same_samples) {
            s.BootCount = a.replicates;
            s.BootSampleSize = a.members;
            s.NumIndividuals = a.members;
        }
        // Random mode: the samples file, written while the replicates run.
        std::optional<SamplesFileWriter> samples;
        if (!a.same_samples) samples.emplace(s.BootSamplesFileName, s.files.plan());
        SamplesFileWriter* writer = samples ? &*samples : nullptr;
        run_replicates(c, a, writer, clock, report.times);
        write_run_files(c, a, writer, clock, report.times);
        f.at("Command4").enabled = false;
    }
    WriteBootstrapFrequency(s);
    report.times.end = clock.now();
    const std::vector<std::string>& closed = s.files.closed_outputs();
    report.written.assign(closed.begin() + static_cast<std::ptrdiff_t>(closed_before), closed.end());
    return report;
}
