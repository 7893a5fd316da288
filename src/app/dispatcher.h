#pragma once
// Runs every event of the program (click, double click, close box, timer
// tick) the same way, under Qt and under the scripted runner:
// - a timer tick that arrives while a command runs (inside one of its modal
//   boxes) waits until the command has finished;
// - a deliberate end of the program (platform::ProgramEnd) closes every file
//   and ends the program;
// - a data-file error shows its box, closes every file and ends the program;
// - any other error shows a box naming what failed, flushes and closes every
//   open file and ends the program.
#include <functional>
#include <string>

#include "platform/dialogs.h"
#include "store/lifetabl.h"

class Dispatcher {
   public:
    Dispatcher(lifetabl& s, platform::Dialogs& dialogs) : s_(s), dialogs_(dialogs) {}

    // Runs `handler` for the event described by `what` (e.g. "Form1.Command12 click").
    void run(const std::string& what, const std::function<void()>& handler);
    // Runs a timer tick now, or after the running command when one is running.
    void tick(const std::function<void()>& handler);

    bool ended() const { return ended_; }
    bool busy() const { return busy_; }

   private:
    void end_program();
    lifetabl& s_;
    platform::Dialogs& dialogs_;
    bool busy_ = false;
    bool ended_ = false;
    std::function<void()> pending_tick_;
};
