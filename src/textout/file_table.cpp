#include "textout/file_table.h"

#include <cerrno>
#include <cstring>

OutputFile::~OutputFile() {
    if (f_) std::fclose(f_);
}

void OutputFile::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
        throw std::runtime_error("cannot write to " + path_);
    column_ += static_cast<int>(bytes.size());
}

void OutputFile::write_lines(std::string_view lines) {
    write(lines);
    column_ = 1;
}

void OutputFile::end_line() {
    if (std::fwrite("\r\n", 1, 2, f_) != 2) throw std::runtime_error("cannot write to " + path_);
    column_ = 1;
}

void OutputFile::flush() {
    std::fflush(f_);
}

void OutputFile::close() {
    if (!f_) return;
    const bool flushed = std::fflush(f_) == 0 && !std::ferror(f_);
    const bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    if (!flushed || !closed) throw std::runtime_error("cannot write to " + path_);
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
    outputs_.erase(number);
    inputs_.erase(number);
}

void FileTable::close_output(int number) {
    auto it = outputs_.find(number);
    if (it == outputs_.end())
        throw std::runtime_error("file number " + std::to_string(number) + " is not open for writing");
    const std::unique_ptr<OutputFile> f = std::move(it->second);
    outputs_.erase(it);
    f->close();
}

void FileTable::close_all() {
    for (auto& [n, f] : outputs_) f->flush();
    outputs_.clear();
    inputs_.clear();
}

void FileTable::flush_all() {
    for (auto& [n, f] : outputs_) f->flush();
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
