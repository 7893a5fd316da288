#include "app/bootstrap_command.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "app/bootstrap_run.h"
#include "cohort/message_box.h"
#include "platform/program_end.h"
#include "resampling/bootstrap_engine.h"
#include "resampling/companion_messages.h"
#include "resampling/companion_samples.h"
#include "resampling/normal_density_curves.h"
#include "store/flow_record.h"
#include "textout/leading_number.h"
#include "textout/number_text.h"
#include "windows/frequency_chart.h"

namespace {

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
        show_msg_box(s, c.p.dialogs, file11_messages::not_read(e.what()), platform::ButtonsOk,
                     kCompanionFileTitle);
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

namespace {

// The questions: the detailed table, the mode, then B and n in random mode or
// file no. 11 (read into the store) on the companion program's samples.
// nullopt, with nothing changed, on Cancel or a refused file no. 11.
std::optional<BootstrapAnswers> ask_bootstrap(AppContext& c) {
    lifetabl& s = c.s;
    platform::Dialogs& d = c.p.dialogs;
    BootstrapAnswers a;
    a.detailed = show_msg_box(s, d, "Do you need the table of all bootstrap results?", platform::ButtonsYesNo,
                              "Detailed results?") == platform::AnswerYes;
    const std::optional<std::string> mode_answer = d.input(
        "Do you want to use the same bootstrap samples (1=Yes, 2=No)\n"
        "If you choose \"Yes\", you must open the file no.. 11 from your life table folder\n\n"
        "If you went through step 3, you will be suggested to use the same bootstrap samples (even you enter "
        "2).",
        "Same bootstrap samples =?", s.SASDRead == "Yes" ? "1" : "2");
    // After an SASD file the replicates must carry the companion program's
    // lambda, so its samples are used whatever the answer.
    a.same_samples = (mode_answer && leading_number(*mode_answer) == 1) || s.SASDRead == "Yes";
    // Asked once: a refused PRADAMO_THREADS is said once.
    a.threads = bootstrap_threads();
    if (a.same_samples) {
        if (!read_file_no_11(c, a.threads)) return std::nullopt;
        return a;
    }
    const std::optional<BootstrapSize> size = BeginBootstrap(c);
    if (!size) return std::nullopt;
    a.replicates = size->replicates;
    a.members = size->members;
    return a;
}

}  // namespace

void cmdBootstrap_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::Dialogs& d = c.p.dialogs;
    platform::FormState& f = c.form("Form1");
    // Until every question is answered and every check has passed, nothing
    // changes: a Cancel or a refusal leaves the store, the buttons and the
    // files as they were.
    const std::optional<BootstrapAnswers> answers = ask_bootstrap(c);
    if (!answers) return;
    const auto ran = run_bootstrap(c, *answers);
    if (const auto* refused = std::get_if<BootstrapFilesRefused>(&ran)) {
        show_msg_box(s, d, refused->message, platform::ButtonsOk, "Bootstrap");
        return;
    }

    f.at("MSChart1").visible = false;
    f.at("MSChart2").visible = true;
    ShowFreqC0(c);
    f.at("cmdJackknife").enabled = false;
    c.p.machine.repaint(f);
    s.ResamplingDone = "yes";
    f.at("cmdBootstrap").enabled = false;
    s.BootEndText = "Bootstrap ended at:\n" + platform::general_text(c.p.clock.now());
    f.at("lblBootEnd").caption = s.BootEndText;
    f.at("lblBootEnd").visible = true;
    f.at("Label9").visible = false;  // beside "ended at:" it would say the run goes on
    if (s.SASDRead == "Yes" &&
        show_msg_box(
            s, d,
            "Do you need normal density curve for each developmental stage, consumption, and longevity?",
            platform::ButtonsYesNo, "Normal density curve.") == platform::AnswerYes)
        WriteNormalDensityCurveBegin(s, d);
    show_msg_box(
        s, d,
        "Congratulation!  Analysis completed.  You can find all output and figure files in the folder where "
        "you save your predation/consumption data.",
        platform::ButtonsOkCancel, "Good job!");
    f.at("Command2").enabled = true;
}
