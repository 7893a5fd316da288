/*
 * Keeps the output and input files in maps keyed by role number, each owned through a unique_ptr,
 * so erasing or replacing an entry destroys its file. Every open under a number first closes what
 * that number held. A closed output file is moved out of its map before it is closed, and its path
 * is added to closed_ afterwards. close_all and flush_all collect the files first and run each
 * step through on_every_file, so one failure does not stop the others.
 */
#include "textout/file_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

void FileTable::check_planned(const std::string& path) const {
    if (plan_ && std::find(plan_->begin(), plan_->end(), path) == plan_->end())
        throw std::logic_error(path +
                               " is opened for writing, but is not among the names its command checked");
}

OutputFile& FileTable::open_output(int number, const std::string& path, OutputMode mode) {
    check_planned(path);
    // The previous file under the number is closed first: should that close throw, nothing new has
    // been created yet.
    close(number);
    const bool whole = mode == OutputMode::WholeOnClose;
    // Only WholeOnClose writes under a temporary name; an in-place file is created under `path`
    // itself and gets an empty temporary.
    const std::string temporary = whole ? temporary_name(path) : std::string();
    // The rename at the close replaces what stands under the name; only a
    // regular file or a link may be replaced.
    if (const std::string kind = special_kind_at(path); whole && !kind.empty())
        throw FileError(path, kind + " stands under the name");
    const int fd = create_anew(whole ? temporary : path, path);
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        const int error = errno;
        ::close(fd);
        // The temporary file was just created and has no other owner, so it is removed here; an
        // in-place file is left standing.
        if (whole) ::unlink(temporary.c_str());
        throw FileError(path, std::strerror(error));
    }
    auto& slot = outputs_[number];
    slot = std::make_unique<OutputFile>(f, path, temporary);
    return *slot;
}

OutputFile& FileTable::adopt_output(int number, std::FILE* f, const std::string& path) {
    try {
        check_planned(path);
    } catch (...) {
        if (f) std::fclose(f);
        throw;
    }
    close(number);
    auto& slot = outputs_[number];
    slot = std::make_unique<OutputFile>(f, path);
    return *slot;
}

InputFile& FileTable::open_input(int number, const std::string& path) {
    close(number);
    struct stat st;
    const int fd = open_regular(path, st);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int error = errno;
        ::close(fd);
        throw FileError(path, std::strerror(error));
    }
    auto& slot = inputs_[number];
    slot = std::make_unique<InputFile>(f, path);
    return *slot;
}

void FileTable::close(int number) {
    inputs_.erase(number);
    auto it = outputs_.find(number);
    if (it == outputs_.end()) return;
    // The number is free before the result is known.
    const std::unique_ptr<OutputFile> file = std::move(it->second);
    outputs_.erase(it);
    file->close();
    // This is reached only when file->close() returned, so a file whose close threw is missing
    // from closed_, while its number is free either way.
    closed_.push_back(file->path());
}

void FileTable::discard(int number) {
    auto it = outputs_.find(number);
    if (it == outputs_.end()) return;
    const std::unique_ptr<OutputFile> file = std::move(it->second);
    outputs_.erase(it);
    // A discarded file is not added to closed_, so it never counts as written.
    file->discard();
}

void FileTable::close_output(int number) {
    if (!outputs_.count(number))
        throw std::runtime_error("file number " + std::to_string(number) + " is not open for writing");
    close(number);
}

namespace {

// Runs `step` on every file; the failures are thrown together at the end.
template <class Files, class Step>
void on_every_file(Files& files, Step step) {
    std::vector<FileError> failures;
    for (auto& f : files) {
        try {
            step(*f);
        } catch (const FileError& e) {
            failures.push_back(e);
        }
    }
    // A single failure is rethrown as it was caught; two or more are combined by
    // FileError::several.
    if (failures.size() == 1) throw failures.front();
    if (failures.size() > 1) throw FileError::several(failures);
}

}  // namespace

void FileTable::close_all() {
    inputs_.clear();
    lock_.reset();
    std::vector<std::unique_ptr<OutputFile>> closing;
    // The outputs are moved out and the map cleared before any close runs, so the table is empty
    // even when closes throw.
    for (auto& [n, f] : outputs_) closing.push_back(std::move(f));
    outputs_.clear();
    on_every_file(closing, [](OutputFile& f) {
        if (f.whole_on_close())
            f.discard();
        else
            f.close();
    });
}

void FileTable::flush_all() {
    std::vector<OutputFile*> open;
    // These are raw pointers: unlike close_all, this leaves the files owned by the table and open.
    for (auto& [n, f] : outputs_) open.push_back(f.get());
    on_every_file(open, [](OutputFile& f) { f.flush(); });
}

bool FileTable::is_open(int number) const {
    return outputs_.count(number) || inputs_.count(number);
}

OutputFile& FileTable::out(int number) {
    auto it = outputs_.find(number);
    if (it == outputs_.end())
        throw std::runtime_error("file number " + std::to_string(number) + " is not open for writing");
    return *it->second;
}

InputFile& FileTable::in(int number) {
    auto it = inputs_.find(number);
    if (it == inputs_.end())
        throw std::runtime_error("file number " + std::to_string(number) + " is not open for reading");
    return *it->second;
}
