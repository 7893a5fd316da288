#include "app/dispatcher.h"

#include <exception>

#include "cohort/data_error.h"
#include "cohort/message_box.h"
#include "platform/program_end.h"

void Dispatcher::end_program() {
    s_.files.close_all();
    ended_ = true;
}

void Dispatcher::run(const std::string& what, const std::function<void()>& handler) {
    if (ended_) return;
    busy_ = true;
    try {
        handler();
    } catch (const platform::ProgramEnd&) {
        end_program();
    } catch (const DataError& e) {
        // Flush what was written before the box, so the files hold it even if
        // the box is never answered.
        s_.files.close_all();
        ShowMsgBox(s_, dialogs_, e.text(), platform::ButtonsOk, e.title());
        end_program();
    } catch (const std::exception& e) {
        s_.files.close_all();
        dialogs_.message(
            what + " failed:\n" + e.what() + "\n\nEvery open file has been closed; the program ends.",
            platform::ButtonsOk, "Program error");
        end_program();
    }
    busy_ = false;
    if (pending_tick_ && !ended_) {
        auto t = std::move(pending_tick_);
        pending_tick_ = nullptr;
        run("timer tick", t);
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
