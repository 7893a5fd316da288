#include "app/dispatcher.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "cohort/data_error.h"
#include "cohort/message_box.h"
#include "platform/program_end.h"
#include "textout/output_check.h"

namespace {

const char* const EveryFileClosed = "\n\nEvery open file has been closed; the program ends.";

// `why` and the lines of `more` it does not hold already: a file whose write
// failed fails again when it is closed, and is named once.
std::string joined(std::string why, const std::string& more) {
    std::size_t start = 0;
    while (start <= more.size()) {
        const std::size_t end = std::min(more.find('\n', start), more.size());
        const std::string line = more.substr(start, end - start);
        if (!line.empty() && why.find(line) == std::string::npos) why += "\n" + line;
        start = end + 1;
    }
    return why;
}

// Nothing may be written in an event until its command has checked the names
// and made them its plan; the plan ends with the event, however it ends.
class PlanScope {
   public:
    explicit PlanScope(FileTable& files) : files_(files) {
        files_.set_plan(std::make_shared<const OutputPlan>());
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

void Dispatcher::show_failure(const std::string& what, const std::string& why) {
    dialogs_.message(what + " failed:\n" + why + EveryFileClosed, platform::ButtonsOk, "Program error");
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

void Dispatcher::run(const std::string& what, const std::function<void()>& handler) {
    if (ended_) return;
    run_busy(what, handler);
    if (pending_tick_ && !ended_) {
        auto t = std::move(pending_tick_);
        pending_tick_ = nullptr;
        run("timer tick", t);
    }
}

void Dispatcher::run_busy(const std::string& what, const std::function<void()>& handler) {
    const BusyScope busy(busy_);
    const PlanScope plan(s_.files);
    try {
        handler();
        // What the command wrote is on disk when it returns, so that a
        // program killed later loses nothing of it.
        s_.files.flush_all();
    } catch (const platform::ProgramEnd&) {
        if (const auto failure = close_every_file()) show_failure(what, *failure);
        ended_ = true;
    } catch (const DataError& e) {
        // Close what was written before the box, so the files hold it even if
        // the box is never answered.
        const auto failure = close_every_file();
        show_msg_box(s_, dialogs_, e.text(), platform::ButtonsOk, e.title());
        if (failure) show_failure(what, *failure);
        ended_ = true;
    } catch (const std::exception& e) {
        const auto failure = close_every_file();
        show_failure(what, joined(e.what(), failure.value_or("")));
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
