#pragma once
// A file being written: created anew in binary mode, whole on its close or
// in place, its text handed over as bytes that are never re-encoded.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "textout/file_error.h"

// How a written file reaches its name. Either way the file is created anew
// in the folder: never opened through a link or into a name another link
// shares, and never onto a folder, a named pipe, a socket or a device
// standing under the name (refused with a FileError naming it).
enum class OutputMode {
    // Written under its temporary name (temporary_name), in the same folder,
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

// A file name of `lead`, `name` and `suffix` that fits in MaxFileNameBytes:
// the three as they are where they fit, otherwise `lead`, the first bytes of
// `name` (whole UTF-8 characters), "~", 16 lowercase hexadecimal digits of a
// 64-bit hash (FNV-1a) of the whole of `name`, and `suffix`, so that names
// that share their first bytes still get names of their own. The temporary
// names below and the lock files' names are made so.
std::string name_within_limit(std::string_view lead, std::string_view name, std::string_view suffix);

// The path a WholeOnClose file at `path` is written under until its close, in
// the same folder: "." and the file's name followed by TemporarySuffix, or,
// where that would not fit in MaxFileNameBytes, "." and the first bytes of the
// name (whole UTF-8 characters), "~", 16 hexadecimal digits of a hash of the
// whole name and TemporarySuffix. The leading dot hides it, so that file
// dialogs do not offer a part left by a killed run. Either way it begins with
// the dot and the start of the file's name, is the same for the same path
// every time (so a later run finds what a killed one left), and fits whenever
// the name itself does.
std::string temporary_name(const std::string& path);
// The temporary name earlier versions of the program wrote a file at `path`
// under: the same without the leading dot.
std::string earlier_temporary_name(const std::string& path);
// Whether the last name of `path` is a temporary name, of either form.
bool is_temporary_name(std::string_view path);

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
