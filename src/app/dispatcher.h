#pragma once
// Runs every event of the program (click, double click, close box, timer
// tick) the same way, under Qt and under the scripted runner:
// - a timer tick that arrives while a command runs (inside one of its modal
//   boxes) waits until the command has finished;
// - an event may open no file for writing until its command has checked the
//   names and made them its plan (cohort/command_outputs.h): the event
//   begins with an empty plan, and the plan ends with the event;
// - when an event's handler returns, every output file still open (the flow
//   record, the report Open data file began) is flushed, so that a file
//   written in place keeps its lines if the program is killed later and a
//   failed write is known now (the files stay open);
// - a deliberate end of the program (platform::ProgramEnd) closes every file
//   and ends the program;
// - a data-file error closes every file, shows its box and ends the program;
// - any other error (a file that could not be written included: a failed
//   write, flush or close names the file) closes every open file, shows a
//   box that says, in the window's words, what the user did and what failed,
//   and ends the program; the procedures it stopped in go to the flow
//   record, for a developer.
// A file that fails to close on the way out is named in a box as well, so no
// failed write goes unreported.
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "store/lifetabl.h"

class Dispatcher {
   public:
    Dispatcher(lifetabl& s, platform::Dialogs& dialogs) : s_(s), dialogs_(dialogs) {}

    // Runs `handler` for the event described by `what` (e.g. "Form1.cmdBasicRun
    // click", for the flow record); `doing` is the event as the window names
    // it ("Basic Run"), which leads the box of a failure.
    void run(const std::string& what, const std::function<void()>& handler,
             const std::string& doing = "The program");
    // Runs a timer tick now, or after the running command when one is running.
    void tick(const std::function<void()>& handler);

    bool ended() const { return ended_; }
    bool busy() const { return busy_; }

   private:
    // The event's handler with what follows it, busy meanwhile.
    void run_busy(const std::string& what, const std::string& doing, const std::function<void()>& handler);
    // Closes every file; the text of a failure, if any.
    std::optional<std::string> close_every_file();
    void show_failure(const std::string& doing, const std::string& why);
    // `e` with the procedures it passed through, in the flow record.
    void record_failure(const std::string& what, const std::exception& e);
    lifetabl& s_;
    platform::Dialogs& dialogs_;
    bool busy_ = false;
    bool ended_ = false;
    std::function<void()> pending_tick_;
};
