#include "textout/file_table.h"

#include <cerrno>
#include <cstring>

namespace {

FileError write_error(const std::string& path, int error) {
    return FileError(path, error ? std::strerror(error) : "the write failed", FileError::Step::Write);
}

}  // namespace

FileError FileError::several(const std::vector<FileError>& failures) {
    std::string message;
    for (const FileError& e : failures) message += (message.empty() ? "" : "\n") + std::string(e.what());
    return FileError(failures.front().path(), failures.front().step(), message);
}

OutputFile::~OutputFile() {
    // Only after a failure: every normal path closes the file itself, checked.
    if (f_) std::fclose(f_);
}

void OutputFile::fail() {
    failure_ = errno ? errno : -1;
    throw write_error(path_, errno);
}

void OutputFile::write(std::string_view bytes) {
    if (bytes.empty()) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) fail();
    column_ += static_cast<int>(bytes.size());
}

void OutputFile::write_lines(std::string_view lines) {
    write(lines);
    column_ = 1;
}

void OutputFile::end_line() {
    errno = 0;
    if (std::fwrite("\r\n", 1, 2, f_) != 2) fail();
    column_ = 1;
}

void OutputFile::flush() {
    errno = 0;
    if (std::fflush(f_) != 0) fail();
}

void OutputFile::close() {
    if (!f_) return;
    std::FILE* f = f_;
    f_ = nullptr;
    errno = 0;
    if (std::fclose(f) != 0) throw write_error(path_, errno);
    // A write that failed earlier leaves the file incomplete even when what
    // came after it reached the disk.
    if (failure_) throw write_error(path_, failure_ > 0 ? failure_ : 0);
}

InputFile::~InputFile() {
    if (f_) std::fclose(f_);
}

int InputFile::get() {
    int c;
    if (peeked_ != -2) {
        c = peeked_;
        peeked_ = -2;
    } else {
        c = std::getc(f_);
        if (c == EOF) c = -1;
    }
    // CR LF, LF and a lone CR each end one line.
    if (c == '\n' && last_ != '\r') ++line_;
    if (c == '\r') ++line_;
    last_ = c;
    return c;
}

int InputFile::peek() {
    if (peeked_ == -2) {
        const int c = std::getc(f_);
        peeked_ = c == EOF ? -1 : c;
    }
    return peeked_;
}

OutputFile& FileTable::open_output(int number, const std::string& path) {
    close(number);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw FileError(path, std::strerror(errno));
    auto& slot = outputs_[number];
    slot = std::make_unique<OutputFile>(f, path);
    return *slot;
}

InputFile& FileTable::open_input(int number, const std::string& path) {
    close(number);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw FileError(path, std::strerror(errno));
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
    if (failures.size() == 1) throw failures.front();
    if (failures.size() > 1) throw FileError::several(failures);
}

}  // namespace

void FileTable::close_all() {
    inputs_.clear();
    std::vector<std::unique_ptr<OutputFile>> closing;
    for (auto& [n, f] : outputs_) closing.push_back(std::move(f));
    outputs_.clear();
    on_every_file(closing, [](OutputFile& f) { f.close(); });
}

void FileTable::flush_all() {
    std::vector<OutputFile*> open;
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
