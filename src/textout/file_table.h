#pragma once
// Files by role number. Each role (the raw data file, the current report, the
// flow record, ...) has a fixed number; a number is bound to one file from its
// open to its close. Written files are created anew in binary mode; lines end
// with CR LF, written by the writers; bytes are never re-encoded.
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
                    (step == Step::Open ? "cannot open " : "cannot write to ") + path + ": " + why) {}
    const std::string& path() const { return path_; }
    Step step() const { return step_; }
    // One error for several failures: the first one's path and step, every
    // one's message, one line each.
    static FileError several(const std::vector<FileError>& failures);

   private:
    FileError(std::string path, Step step, const std::string& message)
        : std::runtime_error(message), path_(std::move(path)), step_(step) {}
    std::string path_;
    Step step_;
};

class OutputFile {
   public:
    OutputFile(std::FILE* f, std::string path) : f_(f), path_(std::move(path)) {}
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
    // did not all reach the file; the file is closed all the same.
    void close();

   private:
    [[noreturn]] void fail();
    std::FILE* f_;  // null once closed
    std::string path_;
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
    // Bytes are read in blocks: a 100 MB companion file reads in a second.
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

class FileTable {
   public:
    // Creates (or replaces) the file at `path` for writing under `number`.
    // Throws FileError when it cannot be created. A number already in use is
    // closed first.
    OutputFile& open_output(int number, const std::string& path);
    // Opens an existing file for reading under `number`; throws FileError.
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
    // Closes every open file, each one even when another fails; then throws
    // FileError for the failures (FileError::several when more than one).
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

   private:
    std::map<int, std::unique_ptr<OutputFile>> outputs_;
    std::map<int, std::unique_ptr<InputFile>> inputs_;
};
