#pragma once
// Files by role number. Each role (the raw data file, the current report, the
// flow record, ...) has a fixed number; a number is bound to one file from its
// open to its close. Written files are created anew in binary mode; lines end
// with CR LF, written by the writers; bytes are never re-encoded. Files are
// read only when they are regular files (or links to one).
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "textout/file_naming.h"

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
}  // namespace files

// A file could not be opened or created, or what was written to it did not
// reach the disk completely (a failed write, flush or close: a full disk, a
// device that refuses writes). The message names the file.
class FileError : public std::runtime_error {
   public:
    enum class Step { Open, Write };
    FileError(const std::string& path, const std::string& why, Step step = Step::Open)
        : FileError(path, step,
                    (step == Step::Open ? "cannot open " : "cannot write to ") + path + ": " + why) {
        why_ = why;
    }
    const std::string& path() const { return path_; }
    // The cause alone, as the system words it ("Permission denied"); the
    // whole message for an error of several files.
    const std::string& why() const { return why_.empty() ? message_ : why_; }
    Step step() const { return step_; }
    // One error for several failures: the first one's path and step, every
    // one's message, one line each.
    static FileError several(const std::vector<FileError>& failures);
    // A file that could not be removed before it is written anew ("cannot
    // remove PATH: why"); it counts as a failed write.
    static FileError cannot_remove(const std::string& path, const std::string& why) {
        return FileError(path, Step::Write, "cannot remove " + path + ": " + why);
    }

   protected:
    FileError(std::string path, Step step, const std::string& message)
        : std::runtime_error(message), path_(std::move(path)), step_(step), message_(message) {}

   private:
    std::string path_;
    Step step_;
    std::string message_, why_;
};

// A file chosen for reading that is not a regular file: a named pipe, which
// may never answer or never end, a device such as /dev/zero, which never
// ends, a folder, a socket, or a link that leads to no file. No reader takes
// one. The message names the file and
// says what it is, in one sentence for the user.
class NotRegularFile : public FileError {
   public:
    NotRegularFile(const std::string& path, const std::string& kind)
        : FileError(path, Step::Open,
                    "The file " + path + " is not a regular file but " + kind +
                        ": only a regular file (or a link to one) can be read.") {}
};

// How a written file reaches its name. Either way the file is created anew
// in the folder: never opened through a link or into a name another link
// shares, and never onto a folder, a named pipe, a socket or a device
// standing under the name (refused with a FileError naming it).
enum class OutputMode {
    // Written under its name followed by TemporarySuffix, in the same folder,
    // and renamed over its name by a checked close only: no file is ever half
    // written under its name, and what stood there (an earlier file, a link)
    // is replaced whole, the file a link led to or a hard link shared left as
    // it was. A program killed meanwhile leaves the temporary file, which the
    // name makes recognisable and the next write of the name removes. Every
    // result file is written so.
    WholeOnClose,
    // Created under its name at once and written there: whatever regular
    // file or link stood there is removed first (never followed), and the
    // file is created exclusively. Only for a trace that must keep what it
    // holds when the program is killed half way (the flow record).
    InPlace,
};
inline constexpr std::string_view TemporarySuffix = ".pradamo-part";

// The longest name of one file (without its folder) the file systems take, in
// bytes.
inline constexpr std::size_t MaxFileNameBytes = 255;
// The longest path the system takes in one call, in bytes (its limit of 4096
// holds the closing NUL byte).
inline constexpr std::size_t MaxPathBytes = 4095;

// The path a WholeOnClose file at `path` is written under until its close, in
// the same folder: the file's name followed by TemporarySuffix, or, where that
// would not fit in MaxFileNameBytes, the first bytes of the name (whole UTF-8
// characters), "~", 16 hexadecimal digits of a hash of the whole name and
// TemporarySuffix. Either way it begins with the start of the file's name,
// is the same for the same path every time (so a later run finds what a
// killed one left), and fits whenever the name itself does.
std::string temporary_name(const std::string& path);

class OutputFile {
   public:
    // `temporary`: where a WholeOnClose file is written until its close ("" for
    // a file written in place).
    OutputFile(std::FILE* f, std::string path, std::string temporary = "")
        : f_(f), path_(std::move(path)), temporary_(std::move(temporary)) {}
    // A file still open (only after a failure) is closed; a WholeOnClose file
    // is then dropped, its temporary file removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes bytes; the current column advances by their count. Throws
    // FileError when they cannot be written.
    void write(std::string_view bytes);
    // Writes whole lines built elsewhere (the text ends with CR LF, or is
    // empty); the column is 1 afterwards.
    void write_lines(std::string_view lines);
    // Ends the line: CR LF; the column returns to 1.
    void end_line();
    // 1 at the start of a line.
    int column() const { return column_; }
    const std::string& path() const { return path_; }
    // Hands what was written to the system. Throws FileError when it fails.
    void flush();
    // Flushes and closes the file. Throws FileError when what was written
    // did not all reach the file; the file is closed all the same. A
    // WholeOnClose file is then renamed over its name; when anything failed
    // (the rename too), its temporary file is removed and the error names the
    // file's own name.
    void close();
    // Closes a WholeOnClose file without giving it its name, removing its
    // temporary file: what was written is dropped. A file written in place
    // is closed as it stands.
    void discard();
    bool whole_on_close() const { return !temporary_.empty(); }

   private:
    [[noreturn]] void fail();
    // Removes the temporary file of a WholeOnClose file.
    void remove_temporary() const;
    std::FILE* f_;  // null once closed
    std::string path_;
    std::string temporary_;
    int column_ = 1;
    int failure_ = 0;  // errno of a failed write or flush (-1 when none was set)
};

// A file being read byte by byte, or a stretch of one already in memory.
class InputFile {
   public:
    // Where a reader stands: the offset of the next byte, the line (1, 2,
    // ...) it stands on, and the byte read last (-1 for none), which decides
    // whether a line feed there still ends the line of a carriage return.
    struct Position {
        long long offset = 0;
        long line = 1;
        int last = -1;
        bool operator==(const Position&) const = default;
    };

    InputFile(std::FILE* f, std::string path) : f_(f), path_(std::move(path)), buffer_(kBufferSize) {}
    // The bytes of `stretch`, as they stand from `at` in the file `path`; the
    // end of the stretch is the end of what this file gives.
    InputFile(std::string_view stretch, const Position& at, std::string path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The next byte (0..255), or -1 at the end of the file.
    int get() {
        if (pos_ == end_ && !fill()) {
            last_ = -1;
            return -1;
        }
        const int c = static_cast<unsigned char>(data_[pos_++]);
        // CR LF, LF and a lone CR each end one line.
        if (c == '\r' || (c == '\n' && last_ != '\r')) ++line_;
        last_ = c;
        return c;
    }
    int peek() {
        if (pos_ == end_ && !fill()) return -1;
        return static_cast<unsigned char>(data_[pos_]);
    }
    bool at_end() { return peek() < 0; }
    const std::string& path() const { return path_; }
    // The line (1, 2, ...) the next byte stands on: the line a reader is in.
    long line() const { return line_; }
    Position position() const { return {start_ + static_cast<long long>(pos_), line_, last_}; }
    // A move to where position() stood before (the line count and the byte
    // read last come along). Throws std::runtime_error when the file cannot
    // be read there.
    void seek(const Position& at);
    // Up to `size` bytes of the file from `offset` into `out`, whatever
    // was read so far and without moving the position; fewer only at the
    // end of the file. Throws std::runtime_error when the file cannot be read.
    std::size_t read_at(long long offset, char* out, std::size_t size) const;

   private:
    // Bytes are read in blocks, not with a call to the system per byte.
    static constexpr std::size_t kBufferSize = 64 * 1024;
    // The next block into the buffer; false at the end of the file (or of
    // the stretch in memory).
    bool fill();
    std::FILE* f_;  // null for a stretch in memory
    std::string path_;
    std::vector<char> buffer_;
    const char* data_ = buffer_.data();  // the buffer, or the stretch in memory
    std::size_t pos_ = 0, end_ = 0;      // the next byte and the end of what data_ holds
    long long start_ = 0;                // the file offset of data_[0]
    bool at_eof_ = false;
    int last_ = -1;
    long line_ = 1;
};

// What stands under a name, in words for the user ("a folder", "a named pipe
// (FIFO)", "a socket", "a device", "a special file"), when it is none of a
// regular file, a link and nothing; "" for those.
std::string special_kind_at(const std::string& path);

// Throws NotRegularFile when `path` is not a regular file (or a link to one):
// a named pipe, a device, a folder, a socket, a link that leads to no file or
// a loop of links; FileError when it cannot be looked at otherwise (it does
// not exist, a folder on its way cannot be entered). Nothing is opened.
void check_regular_file(const std::string& path);

// An exclusive advisory lock (flock) held through a lock file, a small empty
// file that stands for something the lock guards (the output names of a data
// file: see lock_file_of). The lock is held through a descriptor of its own
// until the FileLock is destroyed; two descriptors opened apart conflict even
// in one process, and the system drops the lock when the process ends,
// however it ends. The lock file is created when it is missing and removed
// again on release when this lock created it; one a killed run left stays,
// empty, and serves the next run. Nothing is ever written into it.
class FileLock {
   public:
    // Opens (creating it when missing) the lock file `path` and takes the
    // lock without waiting. nullopt when another descriptor holds it. Throws
    // NotRegularFile when `path` is something else than a regular file (a
    // link included), FileError when it can be neither opened nor created
    // (a folder that cannot be written, say).
    static std::optional<FileLock> try_take(const std::string& path);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();
    // Whether `path` names the lock file of this lock.
    bool is_on(const std::string& path) const;

   private:
    FileLock(int fd, std::string path, bool created, std::uint64_t device, std::uint64_t inode)
        : fd_(fd), path_(std::move(path)), created_(created), device_(device), inode_(inode) {}
    void release();
    int fd_ = -1;
    std::string path_;
    bool created_ = false;
    std::uint64_t device_ = 0, inode_ = 0;
};

// The lock file of the output names of the data file whose BaseName (its
// path without its last four characters) is `base_name`: "." and base_name's
// name followed by LockSuffix, in the data file's folder. Data files whose
// names differ only in their last four characters (x.txt, x.dat) write the
// same output names, and so share it. The leading dot hides it, as other
// programs' lock files are hidden: file dialogs do not list it.
inline constexpr std::string_view LockSuffix = ".pradamo-lock";
inline std::string lock_file_of(const std::string& base_name) {
    const std::size_t name = name_start(base_name);
    return base_name.substr(0, name) + "." + base_name.substr(name) + std::string(LockSuffix);
}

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
    // checked: while a plan is set, open_output takes only a path it writes
    // and throws std::logic_error for any other, a fault of the program that
    // no user's file can cause. The dispatcher gives every event an empty
    // plan and takes the plan away when the event ends; without one (a
    // writer driven alone) any path is taken.
    void set_plan(Plan plan) { plan_ = std::move(plan); }
    const Plan& plan() const { return plan_; }

   private:
    std::map<int, std::unique_ptr<OutputFile>> outputs_;
    std::map<int, std::unique_ptr<InputFile>> inputs_;
    std::optional<FileLock> lock_;
    std::vector<std::string> closed_;
    Plan plan_;
};
