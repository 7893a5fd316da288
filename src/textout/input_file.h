#pragma once
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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
