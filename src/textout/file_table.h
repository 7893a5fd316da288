#pragma once
// Files by role number. Each role (the raw data file, the current report, the
// flow record, ...) has a fixed number; a number is bound to one file from its
// open to its close. Written files are created anew in binary mode; lines end
// with CR LF, written by the writers; bytes are never re-encoded. Files are
// read only when they are regular files (or links to one).
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "textout/file_error.h"
#include "textout/file_kinds.h"
#include "textout/file_lock.h"
#include "textout/input_file.h"
#include "textout/output_file.h"

namespace files {
// Role numbers.
inline constexpr int Figure = 1;         // figure, exchange and statistics files; one at a time
inline constexpr int DataFile = 2;       // the raw data file being read; the split file being written
inline constexpr int Report = 3;         // the current report
inline constexpr int BootSample = 4;     // a bootstrap-sample record read; the samples file written
inline constexpr int Sasd = 6;           // the companion SASD file, then its result file
inline constexpr int CompanionBoot = 7;  // the companion program's bootstrap file
inline constexpr int Grouped = 9;        // the grouped data file
inline constexpr int OneSample = 10;     // the one-sample data file
inline constexpr int Flow = 11;          // the program-flow record
inline constexpr int Print = 12;         // a window saved as a PDF file by Print; written and closed at once
}  // namespace files

class FileTable {
   public:
    // The paths the plan of the running command writes (OutputPlan::written,
    // textout/output_check.h), shared with the plan that was checked.
    using Plan = std::shared_ptr<const std::vector<std::string>>;

    // Creates (or replaces) the file at `path` for writing under `number`,
    // whole on its close or in place. Throws FileError naming `path` when it
    // cannot be created: a folder, a named pipe, a socket or a device under
    // the name or its temporary name too. A number already in use is closed
    // first. A path the plan (below) does not write is refused before
    // anything happens.
    OutputFile& open_output(int number, const std::string& path, OutputMode mode = OutputMode::WholeOnClose);
    // Takes `f`, a stream opened elsewhere, as the output file under
    // `number`, written in place and named `path`. The tests hand it a
    // stream on /dev/full, which refuses every write as a full disk does.
    // A path the plan (below) does not write is refused as open_output
    // refuses it, before anything happens to the table; `f` is closed
    // unwritten then, as the table owns it from the call on.
    OutputFile& adopt_output(int number, std::FILE* f, const std::string& path);
    // Opens an existing file for reading under `number`; throws FileError, and
    // NotRegularFile for anything but a regular file (or a link to one): the
    // file is opened without waiting and looked at before a byte is read, so
    // that a named pipe cannot hold the reader up.
    InputFile& open_input(int number, const std::string& path);
    // Closes the file open under `number` (nothing when none is). An output
    // file is flushed and closed with its result checked: when what was
    // written did not all reach it, the number is free all the same and
    // FileError (Step::Write) names the file. Every command that writes
    // through the table therefore fails, instead of reporting success, when
    // it closes a file that was not written completely.
    void close(int number);
    // Closes the output file under `number`, as close() does; throws when no
    // output file is open under it (a writer closing what it never opened).
    void close_output(int number);
    // Closes the output file under `number` without giving a WholeOnClose
    // file its name (its temporary file is removed; the earlier file of the
    // name stays as it was): a writer that failed half way. Nothing when no
    // output file is open under it.
    void discard(int number);
    // Closes every open file, each one even when another fails; then throws
    // FileError for the failures (FileError::several when more than one). A
    // WholeOnClose file still open was not finished by its writer: it is
    // dropped, never given its name. The lock is released too: this is the
    // end of the program.
    void close_all();
    // Hands what was written to every open output file to the system, so it
    // is complete on disk while the files stay open. Flushes every file even
    // when one fails; then throws as close_all does.
    void flush_all();
    bool is_open(int number) const;
    bool is_open_for_output(int number) const { return outputs_.count(number) != 0; }
    // The file open under `number`; throws std::runtime_error when that
    // number is not open in that direction.
    OutputFile& out(int number);
    InputFile& in(int number);

    // The session's lock on its output names, held until close_all; a lock
    // kept later replaces it.
    void keep_lock(FileLock lock) { lock_.emplace(std::move(lock)); }
    bool holds_lock_on(const std::string& path) const { return lock_ && lock_->is_on(path); }

    // Every output file closed with its result checked, in the order of the
    // closes: what a command wrote is what it added here.
    const std::vector<std::string>& closed_outputs() const { return closed_; }
    // Counts a file that a writer with a table of its own (on a thread of
    // its own) wrote and closed with its result checked, once that writer
    // is done, as if this table had closed it.
    void count_closed(const std::string& path) { closed_.push_back(path); }

    // The plan of the running command, set once its names have been
    // checked: while a plan is set, open_output and adopt_output take only
    // a path it writes and throw std::logic_error for any other, a fault of
    // the program that no user's file can cause. The dispatcher gives every
    // event an empty plan and takes the plan away when the event ends;
    // without one (a writer driven alone) any path is taken.
    void set_plan(Plan plan) { plan_ = std::move(plan); }
    const Plan& plan() const { return plan_; }

   private:
    // Throws std::logic_error when a plan is set and does not write `path`.
    void check_planned(const std::string& path) const;

    std::map<int, std::unique_ptr<OutputFile>> outputs_;
    std::map<int, std::unique_ptr<InputFile>> inputs_;
    std::optional<FileLock> lock_;
    std::vector<std::string> closed_;
    Plan plan_;
};
