#include "textout/file_table.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "textout/file_naming.h"

namespace {

FileError write_error(const std::string& path, int error) {
    return FileError(path, error ? std::strerror(error) : "the write failed", FileError::Step::Write);
}

std::string kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

// What `path` leads to, followed through links: NotRegularFile for anything
// but a regular file. A socket cannot be opened at all and a link that leads
// nowhere fails as a missing file would, so both are looked at here, before
// any open, to be named for what they are.
void look_at(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) throw NotRegularFile(path, kind_of(st.st_mode));
        return;
    }
    const int error = errno;
    struct stat link;
    if (error == ELOOP) throw NotRegularFile(path, "a link in a loop of links");
    if (error == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        throw NotRegularFile(path, "a link that leads to no file");
    throw FileError(path, std::strerror(error));
}

// A descriptor for reading `path`, a regular file, and what fstat says of it.
// The open does not wait (O_NONBLOCK: a named pipe without a writer would
// hold it up for ever); the descriptor is looked at again before anything is
// read (the file may have been replaced since), and the flag is cleared
// again for the reading.
int open_regular(const std::string& path, struct stat& st) {
    look_at(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(path, std::strerror(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw NotRegularFile(path, kind_of(st.st_mode));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(path, std::strerror(error));
    }
    return fd;
}

// A descriptor of a file created anew at `path` for writing: a regular file
// or a link standing there is removed first (the file a link leads to, or
// another name of a hard-linked file, keeps what it holds), and the file is
// created exclusively without following a link, so nothing but a new file
// of this program is ever written. Anything else under the name (a folder,
// a named pipe, a socket, a device) is refused, never removed or opened.
int create_anew(const std::string& path, const std::string& named) {
    for (;;) {
        if (const std::string kind = special_kind_at(path); !kind.empty())
            throw FileError(named, kind + " stands under the name" + (path == named ? "" : " " + path));
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw FileError(named, std::strerror(errno));
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        // Another process put a file there meanwhile: looked at again.
        if (errno != EEXIST) throw FileError(named, std::strerror(errno));
    }
}

}  // namespace

std::string special_kind_at(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return "";
    return kind_of(st.st_mode);
}

FileError FileError::several(const std::vector<FileError>& failures) {
    std::string message;
    for (const FileError& e : failures) message += (message.empty() ? "" : "\n") + std::string(e.what());
    return FileError(failures.front().path(), failures.front().step(), message);
}

OutputFile::~OutputFile() {
    // Only after a failure: every normal path closes the file itself, checked.
    if (!f_) return;
    std::fclose(f_);
    remove_temporary();
}

void OutputFile::remove_temporary() const {
    if (!temporary_.empty()) std::remove(temporary_.c_str());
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
    int error = std::fclose(f) != 0 ? (errno ? errno : -1) : 0;
    // A write that failed earlier leaves the file incomplete even when what
    // came after it reached the disk.
    if (!error) error = failure_;
    if (!error && !temporary_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0)
        error = errno ? errno : -1;
    if (!error) return;
    remove_temporary();
    throw write_error(path_, error > 0 ? error : 0);
}

void OutputFile::discard() {
    if (!f_) return;
    std::FILE* f = f_;
    f_ = nullptr;
    std::fclose(f);
    remove_temporary();
}

InputFile::InputFile(std::string_view stretch, const Position& at, std::string path)
    : f_(nullptr), path_(std::move(path)) {
    data_ = stretch.data();
    end_ = stretch.size();
    start_ = at.offset;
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
    at_eof_ = false;
}

std::size_t InputFile::read_at(long long offset, char* out, std::size_t size) const {
    if (!f_) throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(ESPIPE));
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fileno(f_), out + got, size - got, static_cast<off_t>(offset) + got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw std::runtime_error("cannot read " + path_ + ": " + std::strerror(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void check_regular_file(const std::string& path) {
    look_at(path);
}

std::string temporary_name(const std::string& path) {
    const std::size_t start = name_start(path);
    const std::string_view name = std::string_view(path).substr(start);
    if (name.size() + TemporarySuffix.size() <= MaxFileNameBytes) return path + std::string(TemporarySuffix);
    // 64-bit FNV-1a of the whole name: names that share their first bytes
    // still get temporary names of their own.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    // Never half a UTF-8 character.
    const std::string_view kept =
        whole_characters_within(name, MaxFileNameBytes - TemporarySuffix.size() - 1 - 16);
    return path.substr(0, start) + std::string(kept) + "~" + digits + std::string(TemporarySuffix);
}

OutputFile& FileTable::open_output(int number, const std::string& path, OutputMode mode) {
    if (plan_ && std::find(plan_->begin(), plan_->end(), path) == plan_->end())
        throw std::logic_error(path +
                               " is opened for writing, but is not among the names its command checked");
    close(number);
    const bool whole = mode == OutputMode::WholeOnClose;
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
        if (whole) ::unlink(temporary.c_str());
        throw FileError(path, std::strerror(error));
    }
    auto& slot = outputs_[number];
    slot = std::make_unique<OutputFile>(f, path, temporary);
    return *slot;
}

OutputFile& FileTable::adopt_output(int number, std::FILE* f, const std::string& path) {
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
    closed_.push_back(file->path());
}

void FileTable::discard(int number) {
    auto it = outputs_.find(number);
    if (it == outputs_.end()) return;
    const std::unique_ptr<OutputFile> file = std::move(it->second);
    outputs_.erase(it);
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
    if (failures.size() == 1) throw failures.front();
    if (failures.size() > 1) throw FileError::several(failures);
}

}  // namespace

void FileTable::close_all() {
    inputs_.clear();
    lock_.reset();
    std::vector<std::unique_ptr<OutputFile>> closing;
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

std::optional<FileLock> FileLock::try_take(const std::string& path) {
    // A run that releases the lock removes its lock file: a descriptor that
    // got the lock on a file no longer under the name (or another file now
    // there) holds nothing, and the open is tried again.
    for (;;) {
        bool created = true;
        int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue;  // removed meanwhile
        }
        if (fd < 0) {
            const int error = errno;
            struct stat st;
            if (error == ELOOP && ::lstat(path.c_str(), &st) == 0) throw NotRegularFile(path, "a link");
            throw FileError(path, std::strerror(error));
        }
        struct stat held;
        if (::fstat(fd, &held) != 0) {
            const int error = errno;
            ::close(fd);
            throw FileError(path, std::strerror(error));
        }
        if (!S_ISREG(held.st_mode)) {
            ::close(fd);
            throw NotRegularFile(path, kind_of(held.st_mode));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return std::nullopt;
            throw FileError(path, std::string("cannot lock it: ") + std::strerror(error));
        }
        struct stat named;
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return FileLock(fd, path, created, static_cast<std::uint64_t>(held.st_dev),
                            static_cast<std::uint64_t>(held.st_ino));
        ::close(fd);
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      created_(other.created_),
      device_(other.device_),
      inode_(other.inode_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        created_ = other.created_;
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (fd_ < 0) return;
    // Removed while the lock is still held, and only when it is still the
    // file this lock created: a run that comes next creates its own.
    if (created_ && is_on(path_)) ::unlink(path_.c_str());
    // Closing the one descriptor of the lock releases it.
    ::close(fd_);
    fd_ = -1;
}

bool FileLock::is_on(const std::string& path) const {
    struct stat st;
    return fd_ >= 0 && ::lstat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == device_ &&
           static_cast<std::uint64_t>(st.st_ino) == inode_;
}
