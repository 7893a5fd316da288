#include "textout/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "textout/file_error.h"
#include "textout/file_kinds.h"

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
