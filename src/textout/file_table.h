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

// A file could not be opened or created.
class FileError : public std::runtime_error {
   public:
    FileError(const std::string& path, const std::string& why)
        : std::runtime_error("cannot open " + path + ": " + why), path_(path) {}
    const std::string& path() const { return path_; }

   private:
    std::string path_;
};

class OutputFile {
   public:
    OutputFile(std::FILE* f, std::string path) : f_(f), path_(std::move(path)) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes bytes; the current column advances by their count.
    void write(std::string_view bytes);
    // Writes whole lines built elsewhere (the text ends with CR LF, or is
    // empty); the column is 1 afterwards.
    void write_lines(std::string_view lines);
    // Ends the line: CR LF; the column returns to 1.
    void end_line();
    // 1 at the start of a line.
    int column() const { return column_; }
    const std::string& path() const { return path_; }
    void flush();
    // Flushes and closes the file; throws std::runtime_error naming it when
    // what was written did not reach the disk whole.
    void close();

   private:
    std::FILE* f_;
    std::string path_;
    int column_ = 1;
};

// A file being read byte by byte.
class InputFile {
   public:
    InputFile(std::FILE* f, std::string path) : f_(f), path_(std::move(path)) {}
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // The next byte (0..255), or -1 at the end of the file.
    int get();
    int peek();
    bool at_end() { return peek() < 0; }
    const std::string& path() const { return path_; }
    // The line (1, 2, ...) the next byte stands on: the line a reader is in.
    long line() const { return line_; }

   private:
    std::FILE* f_;
    std::string path_;
    int peeked_ = -2;  // -2: nothing peeked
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
    void close(int number);
    // Closes the output file under `number` with its result checked: throws
    // std::runtime_error naming the file when it was not written whole (the
    // number is free afterwards either way).
    void close_output(int number);
    // Flushes and closes every open file.
    void close_all();
    // Hands what was written to every open output file to the system, so it
    // is complete on disk while the files stay open.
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
