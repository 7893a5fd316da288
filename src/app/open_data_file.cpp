#include "app/open_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "cohort/check_data.h"
#include "cohort/command_outputs.h"
#include "cohort/data_errors.h"
#include "cohort/data_file_fields.h"
#include "cohort/message_box.h"
#include "cohort/spec_boot_sample.h"
#include "consumption/basic_run_steps.h"
#include "platform/program_end.h"
#include "store/flow_record.h"
#include "textout/file_naming.h"
#include "textout/leading_number.h"
#include "textout/number_text.h"

namespace {

const char* const BootSampleQuestion =
    "Write predation data for specific bootstrap sample only?\n"
    "\n"
    "If yes, open the bootstrap sample record in your life table folder:\n"
    " \"..._Ka_boot_0.025 lambda-sample_xxxxx.txt\".\n"
    " \"..._Ka_boot_0.975 lambda-sample_xxxxx.txt\".\n"
    " \"..._Kb_boot_0.025 r-sample_xxxxx.txt\".\n"
    " \"..._Kb_boot_0.975 r-sample_xxxxx.txt\".\n"
    " \"..._Kc_boot_0.025 R0-sample_xxxxx.txt\".\n"
    " \"..._Kc_boot_0.975 R0-sample_xxxxx.txt\".\n"
    "Attention! Don't choose the \"life table\" file!";

// What the command changes before it creates its files, so that a file that
// cannot be created leaves the program as it was.
struct StateBefore {
    std::string FlowRecord, FlowAnswer, DataFile, BaseName, OutputFileName;
    int DataFilePathLen = 0;
    double MaxAgeWithData = 0;
    platform::Control txtDatafile, cmdBasicRun, cmdJackknife, cmdOpenDataFile, Label2;
    std::string focus;

    explicit StateBefore(AppContext& c) {
        lifetabl& s = c.s;
        platform::FormState& f = c.form("Form1");
        FlowRecord = s.FlowRecord;
        FlowAnswer = s.FlowAnswer;
        DataFile = s.DataFile;
        BaseName = s.BaseName;
        OutputFileName = s.OutputFileName;
        DataFilePathLen = s.DataFilePathLen;
        MaxAgeWithData = s.MaxAgeWithData;
        txtDatafile = f.at("txtDatafile");
        cmdBasicRun = f.at("cmdBasicRun");
        cmdJackknife = f.at("cmdJackknife");
        cmdOpenDataFile = f.at("cmdOpenDataFile");
        Label2 = f.at("Label2");
        focus = f.focus;
    }

    void restore(AppContext& c) const {
        lifetabl& s = c.s;
        platform::FormState& f = c.form("Form1");
        s.FlowRecord = FlowRecord;
        s.FlowAnswer = FlowAnswer;
        s.DataFile = DataFile;
        s.BaseName = BaseName;
        s.OutputFileName = OutputFileName;
        s.DataFilePathLen = DataFilePathLen;
        s.MaxAgeWithData = MaxAgeWithData;
        f.at("txtDatafile") = txtDatafile;
        f.at("cmdBasicRun") = cmdBasicRun;
        f.at("cmdJackknife") = cmdJackknife;
        f.at("cmdOpenDataFile") = cmdOpenDataFile;
        f.at("Label2") = Label2;
        f.focus = focus;
    }
};

// The time unit: the leading number of the answer, from MinTimeUnit up to
// below the magnitude every number of the data file stays under (so that no
// age or duration it scales overflows, and no consumption divided by it
// does); otherwise the same box asks again. nullopt when the user cancels.
std::optional<double> ask_time_unit(AppContext& c) {
    lifetabl& s = c.s;
    for (;;) {
        s.Msg = "Enter the time unit of your data (1 or 0.5)";
        s.Title = "Each time unit =?";
        const std::optional<std::string> answer = c.p.dialogs.input(plain_form(s.Msg), s.Title, "1");
        if (!answer) return std::nullopt;
        const double unit = leading_number(*answer);
        if (unit >= data_limits::MinTimeUnit && unit < data_limits::MaxMagnitude) return unit;
    }
}

// Creates a file of the command; when it cannot be created, says so, undoes
// the command and returns false. The path is a copy: undoing the command
// clears the cell it may come from.
bool create(AppContext& c, int number, std::string path, OutputMode mode, const StateBefore& before,
            bool opened_flow) {
    try {
        c.s.files.open_output(number, path, mode);
        return true;
    } catch (const FileError& e) {
        // A file already open under that number that fails to close is a
        // failed write, not this file's creation.
        if (e.step() != FileError::Step::Open) throw;
        if (opened_flow) c.s.files.close(files::Flow);
        before.restore(c);
        show_msg_box(c.s, c.p.dialogs, cannot_create_text(path, e.why()), platform::ButtonsOk,
                     "Open data file");
        return false;
    }
}

// Why the file chosen cannot be a data file, before anything is written: a
// lock file of the program, a temporary file of one (an output file being
// written, or the part a killed run left), a file that is not a regular
// file, or one that does not exist or cannot be read.
std::optional<std::string> data_file_refusal(const std::string& path) {
    if (is_lock_file_name(path)) return lock_file_chosen_text(path);
    if (is_temporary_name(path)) return temporary_file_chosen_text(path);
    try {
        check_regular_file(path);
    } catch (const NotRegularFile& e) {
        return std::string(e.what());
    } catch (const FileError& e) {
        return data_file_unreadable_text(path, e.why());
    }
    // Opened without waiting; a regular file never makes it wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return data_file_unreadable_text(path, std::strerror(errno));
    ::close(fd);
    return std::nullopt;
}

// The lock on the output names of the data file chosen, taken before
// anything is written: two runs that write the same names (one data file;
// x.txt and x.dat, whose names drop the same last four characters; x.txt and
// X.dat, one name where the drive does not tell letter case apart) would mix
// their files. The lock file is taken in the data file's folder as the drive
// spells it (stored_spelling): such a drive reached through FUSE gives the
// folder a node for every spelling (Run/x.txt, run/x.txt), and lock files of
// one name in two of them would never meet. The data file and its output
// names keep the spelling given, which the boxes show. A lock the session
// holds already is its own. Returns false, after its box, when another run
// holds the lock or the lock file cannot be made or opened (something else
// under its name, another user's lock file this user may not read, a file
// system that allows no lock).
bool lock_output_names(AppContext& c, const std::string& path, std::optional<FileLock>& lock) {
    const std::string base = base_name_of(path);
    const std::size_t name = name_start(base);
    const std::string lock_path = lock_file_of(stored_spelling(base.substr(0, name)) + base.substr(name));
    if (c.s.files.holds_lock_on(lock_path)) return true;
    std::string refusal;
    try {
        lock = FileLock::try_take(lock_path);
        if (lock) return true;
        refusal = output_names_in_use_text(path, base);
    } catch (const LockNotAllowed& e) {
        refusal = lock_not_allowed_text(folder_of(lock_path), e.why());
    } catch (const FileError& e) {
        struct stat st;
        const bool stands = ::lstat(lock_path.c_str(), &st) == 0;
        if (stands && !S_ISREG(st.st_mode))
            refusal =
                lock_name_taken_text(lock_path, S_ISLNK(st.st_mode) ? "a link" : special_kind_at(lock_path));
        else if (stands && st.st_uid != ::geteuid())
            refusal = lock_of_another_user_text(lock_path);
        else
            refusal = cannot_create_text(lock_path, e.why());
    }
    show_msg_box(c.s, c.p.dialogs, refusal, platform::ButtonsOk, "Open data file");
    return false;
}

// Every name Open data file writes, and those of the Basic Run that depend
// on no cohort (the rest are checked when it runs), checked before the flow
// record is written: a data file whose output names cannot be written is
// refused here, not half way through its Basic Run.
bool output_names_may_be_written(AppContext& c, const std::string& path, bool flow) {
    const std::string base = base_name_of(path);
    OutputPlan plan{"The program", {}};
    if (flow) plan.written.push_back(base + FlowTail);
    for (const std::string& tail : fixed_basic_run_file_tails()) plan.written.push_back(base + tail);
    return outputs_may_be_written(c.s, c.p.dialogs, "Open data file", plan, {{"the data file", path}});
}

}  // namespace

std::string cannot_create_text(const std::string& path, const std::string& why) {
    return "Cannot create the file\n" + path + "\n(" + why + ").";
}

std::string output_names_in_use_text(const std::string& path, const std::string& base) {
    return "Another run of the program is writing the output files of the data file\n" + path +
           "\n(the files named " + base +
           "_...). Two runs would mix their output files. Please wait until the other run has ended, or "
           "choose another data file.";
}

std::string lock_name_taken_text(const std::string& lock, const std::string& kind) {
    return "The lock file\n" + lock +
           "\nthat keeps two runs from writing the same output files cannot be made: " + kind +
           " of that name stands in its place. Please move or rename it.";
}

std::string lock_of_another_user_text(const std::string& lock) {
    return "The lock file\n" + lock +
           "\nthat keeps two runs from writing the same output files belongs to another user, whose run of "
           "the program made it, and cannot be opened. Please wait until that run has ended; if none is "
           "working on this data file any more, ask that user to remove the file.";
}

std::string lock_not_allowed_text(const std::string& folder, const std::string& why) {
    return "The folder\n" + folder +
           "\nis on a drive whose file system does not allow the lock that keeps two runs from writing the "
           "same output files (" +
           why + "). Please copy the data file to a folder on the computer's own disk, and open it there.";
}

std::string lock_file_chosen_text(const std::string& path) {
    return "The file\n" + path +
           "\nis a lock file of this program, which keeps two runs from writing the same output files, not a "
           "data file. Please click Open data file again and choose the data file itself.";
}

std::string temporary_file_chosen_text(const std::string& path) {
    return "The file\n" + path +
           "\nis a temporary file of this program: an output file while it is written, or the part of one "
           "that a run ended before it was complete. It is not a data file. Please click Open data file "
           "again and choose the data file itself.";
}

std::string data_file_unreadable_text(const std::string& path, const std::string& why) {
    return "The data file\n" + path + "\ncannot be read (" + why +
           "). Please click Open data file again and choose another file.";
}

void cmdOpenDataFile_Click(AppContext& c) {
    lifetabl& s = c.s;
    platform::Dialogs& dialogs = c.p.dialogs;
    platform::FormState& f = c.form("Form1");

    // The analysis runs once per start: the report of a finished Basic Run
    // must not be overwritten by a second data file.
    if (s.BasicRunDone == "yes") {
        show_msg_box(s, dialogs,
                     "A data file has been analysed already.\n"
                     "To analyse another data file, please quit and start the program again.",
                     platform::ButtonsOk, "Open data file");
        return;
    }

    f.at("Image2").visible = false;
    f.at("Label13").visible = true;
    f.at("Label14").visible = true;

    const int flow_answer = show_msg_box(s, dialogs, "Do you need the record of program flow?",
                                         platform::ButtonsYesNo, "Do you need flow record?");
    const std::string flow = flow_answer == platform::AnswerYes ? "Yes" : "No";

    const std::optional<double> unit = ask_time_unit(c);
    if (!unit) return;
    s.TimeUnit = *unit;

    const std::string path = dialogs.open_file("", "");
    if (path.empty()) return;
    if (const std::optional<std::string> refusal = data_file_refusal(path)) {
        show_msg_box(s, dialogs, *refusal, platform::ButtonsOk, "Open data file");
        return;
    }
    if (!output_names_may_be_written(c, path, flow == "Yes")) return;
    // Held here until the command has opened its report; then the session
    // keeps it until the end of the program.
    std::optional<FileLock> lock;
    if (!lock_output_names(c, path, lock)) return;

    const StateBefore before(c);
    s.DataFile = path;
    platform::Control& box = f.at("txtDatafile");
    box.caption = path;
    box.back_colour = platform::ColourYellow;
    s.DataFilePathLen = character_count(path);
    s.BaseName = base_name_of(path);

    // The flag is set only once its file is open.
    // The flow record is a trace that must keep what it holds when the
    // program is killed: written in place.
    if (flow == "Yes" && !create(c, files::Flow, s.BaseName + FlowTail, OutputMode::InPlace, before, false))
        return;
    s.FlowRecord = flow;
    s.FlowAnswer = std::to_string(flow_answer);
    Trace(s, "cmdOpenDataFile");

    f.at("cmdBasicRun").enabled = true;
    f.at("cmdJackknife").enabled = false;
    f.give_focus("cmdBasicRun");
    f.at("cmdOpenDataFile").enabled = false;
    f.at("Label2").enabled = true;

    CheckData2005(s);

    const int sample_answer = show_msg_box(s, dialogs, BootSampleQuestion, platform::ButtonsYesNo,
                                           "Write predation data for specific bootstrap sample?");
    s.SpecBootWanted = sample_answer == platform::AnswerYes ? "Yes" : "No";
    std::string record_path;
    if (s.SpecBootWanted == "Yes") {
        record_path = dialogs.open_file("", "");
        // Cancel there is taken as the answer No.
        if (record_path.empty()) s.SpecBootWanted = "No";
    }

    if (s.SpecBootWanted == "Yes") {
        try {
            s.files.open_input(files::BootSample, record_path);
        } catch (const NotRegularFile& e) {
            // Refused as a record of another form is.
            throw data_errors::sample_record_not_regular(e.what());
        }
        InputSpecBootSample(s);
        s.SpecBootFileName = s.BaseName + "_0_data of spec bootsample_" + plain_form(s.SpecSampleNo) + ".txt";
        const std::string refusal = output_refusal(s, OutputPlan{"The program", {s.SpecBootFileName}},
                                                   {{"the bootstrap sample record", record_path}})
                                        .value_or("");
        if (!refusal.empty()) {
            // The name is known only from the record, which is read after
            // the flow record asked for was begun: the box says it stays.
            const std::string written = flow == "Yes"
                                            ? "\n\nNo file was written or removed but the flow record\n" +
                                                  s.BaseName + FlowTail + "\nwhich traces this attempt."
                                            : std::string(NoFileWritten);
            if (flow == "Yes") s.files.close(files::Flow);
            before.restore(c);
            s.SpecBootWanted = "No";
            show_msg_box(s, dialogs, refusal + written, platform::ButtonsOk, "Open data file");
            return;
        }
        s.files.open_output(files::OneSample, s.SpecBootFileName);
        WriteSpecBootSampleFile(s);
        show_msg_box_keep_title(s, dialogs, "Data file ready!", platform::ButtonsOkCancel);
        throw platform::ProgramEnd{"one-sample data file written"};
    }

    InputDataAforCheckingData(s);
    s.OutputFileName = s.BaseName + BasicReportTail;
    if (create(c, files::Report, s.OutputFileName, OutputMode::WholeOnClose, before, flow == "Yes") && lock)
        s.files.keep_lock(std::move(*lock));
}
