#include "app/bootstrap_command.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "cohort/message_box.h"
#include "cohort/resampling_readers.h"
#include "platform/program_end.h"
#include "resampling/bootstrap_engine.h"
#include "resampling/bootstrap_files.h"
#include "resampling/bootstrap_replicates.h"
#include "resampling/bootstrap_result_files.h"
#include "resampling/bootstrap_summary.h"
#include "resampling/companion_samples.h"
#include "resampling/normal_density_curves.h"
#include "resampling/samples_file_writer.h"
#include "resampling/sasd_tables.h"
#include "resampling/stable_distribution.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"
#include "textout/leading_number.h"
#include "textout/number_text.h"
#include "windows/frequency_chart.h"

namespace {

constexpr const char* kRunning = "Bootstrap is running.  Please wait!";

// Seconds since the click, for BootTimes.
struct PhaseClock {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    double now() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// The chart buttons: the store's tables hold replicates from now on.
constexpr const char* kChartButtons[] = {"Command3",  "Command5",  "Command7",  "Command13",
                                         "Command14", "Command15", "Command16", "Command18"};

// The answer's number rounded to whole with ties to even, when it lies in
// first..last.
std::optional<int> whole_in(const std::string& answer, int first, int last) {
    const double v = std::nearbyint(leading_number(answer));
    if (!(v >= first && v <= last)) return std::nullopt;
    return static_cast<int>(v);
}

// Asks until the answer is in range; nullopt on Cancel.
std::optional<int> ask_whole(AppContext& c, const std::string& prompt, const std::string& title,
                             const std::string& default_text, int first, int last) {
    for (;;) {
        const std::optional<std::string> answer = c.p.dialogs.input(prompt, title, default_text);
        if (!answer) return std::nullopt;
        if (std::optional<int> v = whole_in(*answer, first, last)) return v;
    }
}

// Same-samples mode: file no. 11 into the store. False when the command ends
// here with nothing changed (Cancel, a file that cannot be read or is not a
// bootstrap file of this cohort).
bool read_file_no_11(AppContext& c, int threads) {
    lifetabl& s = c.s;
    const std::string path =
        c.p.dialogs.open_file("Open file no. 11 from life table folder", "Text files (*.txt);;All files (*)");
    if (path.empty()) return false;
    CompanionSamplesResult result;
    try {
        SamplesReading how;
        how.threads = threads;
        result = read_companion_samples(s, path, s.NumIndividuals, how);
    } catch (const FileError& e) {
        show_msg_box(s, c.p.dialogs,
                     std::string(e.what()) + "\n\nThe bootstrap was not run; nothing was changed.",
                     platform::ButtonsOk, kCompanionFileTitle);
        return false;
    }
    if (const auto* refused = std::get_if<CompanionSamplesRefused>(&result)) {
        show_msg_box(s, c.p.dialogs, refused->message, platform::ButtonsOk, kCompanionFileTitle);
        return false;
    }
    if (const auto* zero = std::get_if<CompanionSampleWithoutR0>(&result)) {
        show_msg_box(s, c.p.dialogs, zero_r0_text(zero->sample), platform::ButtonsOk, kZeroR0Title);
        throw platform::ProgramEnd{"a bootstrap sample with R0 = 0"};
    }
    return true;
}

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

// The replicate loop with its progress display; the replicates leave their
// values in the replicate tables and the store holds replicate B. In random
// mode the samples file is written meanwhile by `samples`, which goes on
// writing after the loop until its owner finishes it.
void run_replicates(AppContext& c, bool same_samples, int threads, SamplesFileWriter* samples,
                    const PhaseClock& clock) {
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

    size_replicate_tables(s, s.BootCount, s.BootSampleSize, same_samples);
    BootstrapRun run;
    run.replicates = s.BootCount;
    run.members = s.BootSampleSize;
    run.same_samples = same_samples;
    run.seed = c.p.random.clock_seed(c.p.clock);
    run.threads = threads;
    if (same_samples && s.SASDRead == "Yes") {
        run.growth_tables = true;
        run.extra_step = [](ReplicateWorkspace& w, const ReplicateInputs& in, const lifetabl& store,
                            SasdReplicateRows& rows) {
            CalculateSASD2(w, in, store.BootLambdaLT(w.BootNo), rows);
        };
        run.extra_trace_name = "CalculateSASD2";
    }
    run.samples = samples;
    run.progress = [&c](int b) { show_progress(c, b); };
    s.BootTimes.preparation = clock.now();
    run_bootstrap_replicates(s, run);
    s.BootTimes.replicates = clock.now();
    // Nothing after the replicates reads the samples' members: the store
    // keeps the last sample's, the one it holds, and gives the rest back
    // before the result files take their memory.
    if (same_samples) s.LifeTableBootSample.keep_only_row(s.BootCount);
}

// The summary and every result file; in random mode the samples file is
// finished and closed after them. A failed write of the samples file fails
// the command with its own message, even when a later file failed too.
void write_run_files(AppContext& c, bool same_samples, int threads, SamplesFileWriter* samples,
                     const PhaseClock& clock) {
    lifetabl& s = c.s;
    try {
        if (samples) samples->throw_if_failed();
        if (same_samples)
            Boot01Same(s, c.p.clock);
        else
            Boot01(s, c.p.clock);
        s.BootTimes.summary = clock.now();
        WriteBootstrapResultFiles(s, threads, [&s] { Boot1StageMean(s); });
        s.BootTimes.result_files = clock.now();
    } catch (...) {
        if (samples) samples->throw_if_failed();
        throw;
    }
    if (samples) {
        samples->finish(s.BootCount);
        s.files.close(files::BootSample);
        s.BootTimes.samples_file = clock.now();
    }
}

}  // namespace

std::optional<BootstrapSize> BeginBootstrap(AppContext& c) {
    lifetabl& s = c.s;
    Trace(s, "BeginBootstrap");
    BootstrapSize size;
    std::optional<int> b = ask_whole(c, "Enter the number of bootstarp (B <= 100000) ", "Bootstrap", "100000",
                                     2, cap::Replicates);
    if (!b) return std::nullopt;
    size.replicates = *b;
    std::optional<int> n = ask_whole(c, "Enter the sample size (n) of bootstrap", "Sample size =?",
                                     plain_form(s.NumIndividuals), 1, cap::Individual);
    if (!n) return std::nullopt;
    size.members = *n;
    return size;
}

void cmdBootstrap_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::Dialogs& d = c.p.dialogs;
    platform::FormState& f = c.form("Form1");
    const PhaseClock clock;

    // The questions come first: until they are answered nothing changes, so
    // a Cancel leaves the store, the buttons and the files as they were.
    const int detailed = show_msg_box(s, d, "Do you need the table of all bootstrap results?",
                                      platform::ButtonsYesNo, "Detailed results?");
    const std::optional<std::string> mode_answer = d.input(
        "Do you want to use the same bootstrap samples (1=Yes, 2=No)\n"
        "If you choose \"Yes\", you must open the file no.. 11 from your life table folder\n\n"
        "If you went through step 3, you will be suggested to use the same bootstrap samples (even you enter "
        "2).",
        "Same bootstrap samples =?", s.SASDRead == "Yes" ? "1" : "2");
    // After an SASD file the replicates must carry the companion program's
    // lambda, so its samples are used whatever the answer.
    const bool same_samples = (mode_answer && leading_number(*mode_answer) == 1) || s.SASDRead == "Yes";
    // Asked once: a refused PRADAMO_THREADS is said once.
    const int threads = bootstrap_threads();
    BootstrapSize size;
    if (same_samples) {
        if (!read_file_no_11(c, threads)) return;
    } else {
        const std::optional<BootstrapSize> asked = BeginBootstrap(c);
        if (!asked) return;
        size = *asked;
    }

    // Every check before the first file is removed or written: the data file
    // must still hold the cohort of the Basic Run (a data error otherwise,
    // which ends the program with the earlier files where they were), and
    // the files of the run must all be writable.
    const bool run = s.ResamplingDone != "yes";
    if (run) ReadObservedCohort(s);
    const auto checked = check_bootstrap_files(s, BootstrapMode{same_samples, s.SASDRead == "Yes"});
    if (const auto* refused = std::get_if<BootstrapFilesRefused>(&checked)) {
        show_msg_box(s, d, refused->message, platform::ButtonsOk, "Bootstrap");
        return;
    }

    s.TableNo = 0;
    s.PageNo = 0;
    s.DetailedResults = detailed == platform::AnswerYes ? "Yes" : "No";
    if (same_samples) {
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

    // Every answer is in and every check passed: the files of an earlier run
    // go before this run writes its first file.
    remove_bootstrap_files(std::get<BootstrapFiles>(checked));
    PrintSASD(s);
    if (s.SASDRead == "Yes") PrintProductOfSASDandCxj(s);

    if (run) {
        f.at("cmdOpenDataFile").enabled = true;
        for (const char* name : kChartButtons) f.at(name).enabled = false;
        s.RunMode = "b";
        InputDataForBootstrap(s, ObservedCohort::ReadBefore);
        if (!same_samples) {
            s.BootCount = size.replicates;
            s.BootSampleSize = size.members;
            s.NumIndividuals = size.members;
        }
        s.BootTimes = {};
        // Random mode: the samples file, written while the replicates run.
        std::optional<SamplesFileWriter> samples;
        if (!same_samples)
            samples.emplace(
                s.files.open_output(files::BootSample, s.BootSamplesFileName, OutputMode::WholeOnClose));
        SamplesFileWriter* writer = samples ? &*samples : nullptr;
        run_replicates(c, same_samples, threads, writer, clock);
        write_run_files(c, same_samples, threads, writer, clock);
        f.at("Command4").enabled = false;
    }

    f.at("MSChart1").visible = false;
    f.at("MSChart2").visible = true;
    ShowFreqC0(c);
    WriteBootstrapFrequency(s);
    f.at("cmdJackknife").enabled = false;
    c.p.machine.repaint(f);
    s.ResamplingDone = "yes";
    f.at("cmdBootstrap").enabled = false;
    s.BootEndText = "Bootstrap ended at:\n" + platform::general_text(c.p.clock.now());
    f.at("lblBootEnd").caption = s.BootEndText;
    f.at("lblBootEnd").visible = true;
    f.at("Label9").visible = false;  // beside "ended at:" it would say the run goes on
    s.BootTimes.command = clock.now();
    if (s.SASDRead == "Yes") {
        const int curves = show_msg_box(
            s, d,
            "Do you need normal density curve for each developmental stage, consumption, and longevity?",
            platform::ButtonsYesNo, "Normal density curve.");
        if (curves == platform::AnswerYes) WriteNormalDensityCurveBegin(s, d);
    }

    show_msg_box(
        s, d,
        "Congratulation!  Analysis completed.  You can find all output and figure files in the folder where "
        "you save your predation/consumption data.",
        platform::ButtonsOkCancel, "Good job!");
    f.at("Command2").enabled = true;
}
