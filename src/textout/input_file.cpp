/*
 * Implements InputFile's buffered reading. fill moves start_ past the block it drops, so start_ +
 * pos_ stays an absolute file offset. seek reuses the buffer when it can, and read_at leaves the
 * buffer untouched.
 */
#include "textout/input_file.h"

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

InputFile::InputFile(std::string_view stretch, const Position& at, std::string path)
    : f_(nullptr), path_(std::move(path)) {
    data_ = stretch.data();
    end_ = stretch.size();
    start_ = at.offset;
    // With f_ null, fill() never reads, so the end of the stretch is the end of the input.
    at_eof_ = true;
    last_ = at.last;
    line_ = at.line;
}

InputFile::~InputFile() {
    if (f_) std::fclose(f_);
}

bool InputFile::fill() {
    if (!f_) return false;
    start_ += static_cast<long long>(end_);
    pos_ = end_ = 0;
    if (at_eof_) return false;
    end_ = std::fread(buffer_.data(), 1, buffer_.size(), f_);
    // A short read is not the end by itself (a pipe hands its bytes over in
    // parts); the stream says when it is.
    at_eof_ = std::feof(f_) || std::ferror(f_);
    return end_ > 0;
}

void InputFile::seek(const Position& at) {
    last_ = at.last;
    line_ = at.line;
    // Within what was read already: no read.
    if (at.offset >= start_ && at.offset <= start_ + static_cast<long long>(end_)) {
        pos_ = static_cast<std::size_t>(at.offset - start_);
        return;
    }
    if (!f_ || fseeko(f_, static_cast<off_t>(at.offset), SEEK_SET) != 0)
        throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(f_ ? errno : ESPIPE));
    start_ = at.offset;
    pos_ = end_ = 0;
    // at_eof_ is cleared so that fill() reads again after a seek back from the end.
    at_eof_ = false;
}

std::size_t InputFile::read_at(long long offset, char* out, std::size_t size) const {
    if (!f_) throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(ESPIPE));
    std::size_t got = 0;
    while (got < size) {
        // pread reads at an absolute offset through the descriptor, so the stream's position and
        // the buffer are not moved.
        const ssize_t n = ::pread(fileno(f_), out + got, size - got, static_cast<off_t>(offset) + got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}
