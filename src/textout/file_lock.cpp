#include "textout/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "textout/file_error.h"
#include "textout/file_kinds.h"

namespace {

// A private name for a lock file being made, in the folder of `path`: the
// prefix and 16 hexadecimal digits that differ from process to process and
// from call to call.
std::string private_name(const std::string& path) {
    static std::atomic<std::uint64_t> made{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t mark = (static_cast<std::uint64_t>(::getpid()) << 40) ^ (made++ << 20) ^ now;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(mark));
    return path.substr(0, name_start(path)) + std::string(PrivateLockPrefix) + digits;
}

// Puts the file `from` under the name `to` when nothing stands there: 0, or
// the error (EEXIST when something does).
int put_in_place(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // A file system that cannot rename so (a network share) may link.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

// A descriptor of a new lock file for `path`, locked, and standing under
// `path` since after it was locked; -1 when another run put a file there
// first.
int make_locked(const std::string& path) {
    std::string made;
    int fd = -1;
    while (fd < 0) {
        made = private_name(path);
        fd = ::open(made.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) throw FileError(path, std::strerror(errno));
    }
    const auto give_up = [&](int error, const std::string& why) {
        ::unlink(made.c_str());
        ::close(fd);
        throw FileError(path, why + std::strerror(error));
    };
    // Nobody else knows the file yet: the lock is free.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) give_up(errno, "cannot lock it: ");
    if (FileLock::meeting_point) FileLock::meeting_point(path);
    const int error = put_in_place(made, path);
    if (error == 0) return fd;
    if (error != EEXIST) give_up(error, "");
    ::unlink(made.c_str());
    ::close(fd);
    return -1;
}

}  // namespace

bool is_lock_file_name(std::string_view path) {
    const std::string_view name = path.substr(name_start(path));
    return name.ends_with(LockSuffix) || name.starts_with(PrivateLockPrefix);
}

std::optional<FileLock> FileLock::try_take(const std::string& path) {
    // A run that releases the lock removes its lock file: a descriptor that
    // got the lock on a file no longer under the name (or another file now
    // there) holds nothing, and the open is tried again.
    for (;;) {
        bool created = false;
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            created = true;
            fd = make_locked(path);
            if (fd < 0) continue;  // another run's file came first
        }
        if (fd < 0) {
            const int error = errno;
            struct stat st;
            if (error == ELOOP && ::lstat(path.c_str(), &st) == 0) throw NotRegularFile(path, "a link");
            throw FileError(path, std::strerror(error));
        }
        const struct stat held = regular_descriptor(fd, path);
        if (!created && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
