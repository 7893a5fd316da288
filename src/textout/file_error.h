#pragma once
// The errors of files: one that could not be opened, created or written
// whole, and one that is not a regular file.
#include <stdexcept>
#include <string>
#include <vector>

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

// A file's failure as a box says it: `lead` ("Basic Run could not write the
// file"), the path on a line of its own (so that no line break falls inside
// it), and the cause in brackets, a full disk said as such.
std::string file_failure_text(const std::string& lead, const std::string& path, const std::string& why);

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
