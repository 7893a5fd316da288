#include "app/dispatcher.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cohort/data_error.h"
#include "cohort/message_box.h"
#include "platform/program_end.h"
#include "textout/file_error.h"
#include "textout/flow_record.h"

namespace {

const char* const EveryFileClosed = "\n\nEvery open file has been closed; the program ends.";

// The lines of a text.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// `why` and the lines of `more` it does not hold already: a file whose write
// failed fails again when it is closed, and is named once.
std::string joined(std::string why, const std::string& more) {
    for (const std::string& line : lines_of(more))
        if (why.find(line) == std::string::npos) why += "\n" + line;
    return why;
}

// What `e` says, and what the exceptions nested in it say (a Basic Run step
// names itself around the fault it met), the outermost first.
std::vector<std::string> chain_of(const std::exception& e) {
    std::vector<std::string> texts{e.what()};
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
        std::vector<std::string> more = chain_of(inner);
        texts.insert(texts.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    } catch (...) {
    }
    return texts;
}

// A line of a failure in the window's words, led by what the user did
// (`doing`, "Basic Run"): a file the system refused ("cannot write to PATH:
// why") becomes "Basic Run could not write the file", the path on a line of
// its own and "(why).", a full disk said as such; any other fault "Basic Run
// stopped: fault.".
std::string in_window_words(const std::string& doing, const std::string& line) {
    static const std::pair<std::string_view, const char*> kFileFaults[] = {
        {"cannot write to ", " could not write the file"},
        {"cannot open ", " could not open the file"},
        {"cannot read ", " could not read the file"},
        {"cannot remove ", " could not remove the file"},
    };
    for (const auto& [fault, words] : kFileFaults) {
        // The system's words for the cause hold no ": ", a path may.
        const std::size_t why = line.rfind(": ");
        if (line.starts_with(fault) && why != std::string::npos && why >= fault.size())
            return file_failure_text(doing + words, line.substr(fault.size(), why - fault.size()),
                                     line.substr(why + 2));
    }
    const std::string said = doing + " stopped: " + line;
    return said.ends_with(".") ? said : said + ".";
}

// Nothing may be written in an event until its command has checked the names
// and made them its plan; the plan ends with the event, however it ends.
class PlanScope {
   public:
    explicit PlanScope(FileTable& files) : files_(files) {
        files_.set_plan(std::make_shared<const std::vector<std::string>>());
    }
    ~PlanScope() { files_.set_plan(nullptr); }
    PlanScope(const PlanScope&) = delete;
    PlanScope& operator=(const PlanScope&) = delete;

   private:
    FileTable& files_;
};

}  // namespace

std::optional<std::string> Dispatcher::close_every_file() {
    try {
        s_.files.close_all();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void Dispatcher::show_failure(const std::string& doing, const std::string& why) {
    std::string text;
    for (const std::string& line : lines_of(why))
        text += (text.empty() ? "" : "\n") + in_window_words(doing, line);
    dialogs_.message(text + EveryFileClosed, platform::ButtonsOk, "Program error");
}

void Dispatcher::record_failure(const std::string& what, const std::exception& e) {
    std::string chain;
    for (const std::string& text : chain_of(e)) chain += (chain.empty() ? "" : ": ") + text;
    try {
        for (const std::string& line : lines_of(what + " failed: " + chain))
            write_record_line(s_.FlowRecord, s_.files, line);
    } catch (const std::exception&) {
        // The flow record may be the file that failed; the box names it.
    }
}

namespace {

// Marks the dispatcher busy for a scope, however it is left: an exception
// of any kind (the scripted runner's own faults among them) must not leave
// the program busy for good.
class BusyScope {
   public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    bool& busy_;
};

}  // namespace

void Dispatcher::run(const std::string& what, const std::function<void()>& handler,
                     const std::string& doing) {
    if (ended_) return;
    run_busy(what, doing, handler);
    if (pending_tick_ && !ended_) {
        auto t = std::move(pending_tick_);
        pending_tick_ = nullptr;
        run("timer tick", t);
    }
}

void Dispatcher::run_busy(const std::string& what, const std::string& doing,
                          const std::function<void()>& handler) {
    const BusyScope busy(busy_);
    const PlanScope plan(s_.files);
    try {
        handler();
        // The files still open (the flow record, the report Open data file
        // began) handed to the system: a file written in place keeps its
        // lines if the program is killed later, and a write that fails is
        // known now, not at the end of the program.
        s_.files.flush_all();
    } catch (const platform::ProgramEnd&) {
        if (const auto failure = close_every_file()) show_failure(doing, *failure);
        ended_ = true;
    } catch (const DataError& e) {
        // Every file is closed before the box, which may never be answered:
        // a file left unfinished is dropped (the earlier file of its name
        // stays whole), and what the flow record holds reaches the disk.
        const auto failure = close_every_file();
        show_msg_box(s_, dialogs_, e.text(), platform::ButtonsOk, e.title());
        if (failure) show_failure(doing, *failure);
        ended_ = true;
    } catch (const std::exception& e) {
        record_failure(what, e);
        const auto failure = close_every_file();
        show_failure(doing, joined(chain_of(e).back(), failure.value_or("")));
        ended_ = true;
    }
}

void Dispatcher::tick(const std::function<void()>& handler) {
    if (ended_) return;
    if (busy_) {
        pending_tick_ = handler;
        return;
    }
    run("timer tick", handler);
}
