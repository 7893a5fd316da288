#include "textout/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "textout/file_kinds.h"
#include "textout/output_file.h"

namespace {

int rename_without_replacing(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int lock_without_waiting(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

}  // namespace

FileLock::SystemCalls FileLock::calls = {rename_without_replacing, ::link, lock_without_waiting, ::unlink};

namespace {

// A private name for a lock file being made, in the folder of `path`: the
// prefix and 16 lowercase hexadecimal digits mixed from the process id, a
// count of the calls in this process and the clock. They differ from call to
// call within a process, and most likely from process to process, but
// nothing makes them differ there for certain (two machines sharing a
// folder, a run killed long ago that left its file): the exclusive create
// that takes the name fails where a file stands under it, and then tries the
// next name.
std::string private_name(const std::string& path) {
    static std::atomic<std::uint64_t> made{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t mark = (static_cast<std::uint64_t>(::getpid()) << 40) ^ (made++ << 20) ^ now;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(mark));
    return path.substr(0, name_start(path)) + std::string(PrivateLockPrefix) + digits;
}

// What put_in_place returns where the file system allows neither way.
constexpr int NeitherWay = -1;

// Puts the file `from` under the name `to` when nothing stands there: 0, the
// error (EEXIST when something does), or NeitherWay.
int put_in_place(const std::string& from, const std::string& to) {
    if (FileLock::calls.rename_noreplace(from.c_str(), to.c_str()) == 0) return 0;
    // A file system that cannot rename so (a network share) may link.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    if (FileLock::calls.link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // One without hard links either (exFAT or FAT through FUSE: EPERM).
    if (errno == EPERM || errno == ENOSYS || errno == ENOTSUP) return NeitherWay;
    return errno;
}

// A descriptor of the lock file this run made for `path`, standing under
// `path`, and whether it is locked already; fd -1 when another run's file
// came first.
struct Made {
    int fd = -1;
    bool locked = false;
};

// Where the file system allows neither way of putting a file in place: the
// lock file made under its own name, not yet locked (another run may open
// it, and lock it, first).
Made make_in_place(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return {fd, false};
    if (errno == EEXIST) return {};
    throw FileError(path, std::strerror(errno));
}

// A new lock file for `path`: made and locked under a private name, then put
// in place; or made in place where the file system allows neither way.
Made make_locked(const std::string& path) {
    std::string made;
    int fd = -1;
    while (fd < 0) {
        made = private_name(path);
        fd = ::open(made.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) throw FileError(path, std::strerror(errno));
    }
    // Closed before it is removed: a file system through FUSE keeps a file
    // removed while open under a hidden name until it is closed.
    const auto drop = [&] {
        ::close(fd);
        ::unlink(made.c_str());
    };
    // Nobody else knows the file yet: the lock is free, and a refusal is the
    // file system's.
    if (FileLock::calls.lock(fd) != 0) {
        const int error = errno;
        drop();
        throw LockNotAllowed(path, std::strerror(error));
    }
    if (FileLock::meeting_point) FileLock::meeting_point(path, FileLock::Meeting::Made);
    const int placed = put_in_place(made, path);
    if (placed == 0) return {fd, true};
    drop();
    if (placed == EEXIST) return {};
    if (placed == NeitherWay) return make_in_place(path);
    throw FileError(path, std::strerror(placed));
}

bool lower_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The name in `folder` a drive stores for `name` (see stored_spelling). The
// keys are made only where the folder does not hold the name exactly, which
// on a drive that tells case apart is never for a path that exists.
std::string stored_name(const std::string& folder, const std::string& name) {
    DIR* const dir = ::opendir(folder.c_str());
    if (!dir) return name;
    std::vector<std::string> others;
    bool as_given = false;
    for (;;) {
        errno = 0;
        const dirent* const entry = ::readdir(dir);
        if (!entry) {
            // A folder not read to its end may hold the name itself further
            // on: it is kept as given.
            as_given = errno != 0;
            break;
        }
        const std::string_view stored = entry->d_name;
        if (stored == name) {
            as_given = true;
            break;
        }
        if (stored != "." && stored != "..") others.emplace_back(stored);
    }
    ::closedir(dir);
    if (as_given) return name;
    const std::string key = file_name_key(name);
    const std::string* match = nullptr;
    for (const std::string& other : others)
        if ((!match || other < *match) && file_name_key(other) == key) match = &other;
    return match ? *match : name;
}

// The target of the link `path`, or nullopt when it is none.
std::optional<std::string> link_target(const std::string& path) {
    std::vector<char> target(256);
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < target.size())
            return std::string(target.data(), static_cast<std::size_t>(n));
        target.resize(target.size() * 2);
    }
}

// stored_spelling of `path` as it is given, following at most `links` more
// links.
std::string respelt(const std::string& path, int& links) {
    std::string out;
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '/') {
            out += path[at++];
            continue;
        }
        const std::size_t end = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, end - at);
        at = end;
        if (name == "." || name == "..") {
            out += name;
            continue;
        }
        const std::string folder = out;
        out += stored_name(folder.empty() ? "." : folder, name);
        if (links <= 0) continue;
        if (const std::optional<std::string> target = link_target(out); target && !target->empty()) {
            --links;
            // The system follows the link's target as it is spelt, from the
            // link's folder.
            const std::string through = target->front() == '/' ? *target : folder + *target;
            std::string stored = respelt(through, links);
            if (stored != through) out = std::move(stored);
        }
    }
    return out;
}

// The current folder as the system names it (no link in it), or nullopt.
std::optional<std::string> current_folder() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        if (errno != ERANGE) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string lock_file_of(const std::string& base_name) {
    const std::size_t start = name_start(base_name);
    return base_name.substr(0, start) +
           name_within_limit(".", file_name_key(std::string_view(base_name).substr(start)), LockSuffix);
}

std::string stored_spelling(const std::string& path) {
    // As the system follows them, links in the path and in the targets of
    // its links together.
    int links = 40;
    if (!path.starts_with('/')) {
        // The current folder may be entered through any spelling, and the
        // system names it so.
        if (const std::optional<std::string> current = current_folder();
            current && respelt(*current, links) != *current)
            return respelt(*current + (current->ends_with('/') ? "" : "/") + path, links);
    }
    return respelt(path, links);
}

bool is_lock_file_name(std::string_view path) {
    const std::string_view name = path.substr(name_start(path));
    if (name.ends_with(LockSuffix)) return true;
    if (!name.starts_with(PrivateLockPrefix)) return false;
    const std::string_view digits = name.substr(PrivateLockPrefix.size());
    return digits.size() == 16 && std::all_of(digits.begin(), digits.end(), lower_hex_digit);
}

std::optional<FileLock> FileLock::try_take(const std::string& path) {
    // The run that holds the lock removes its lock file at its end: a
    // descriptor that got the lock on a file no longer under the name (or
    // another file now there) holds nothing, and the open is tried again.
    for (;;) {
        Made made{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC), false};
        if (made.fd < 0 && errno == ENOENT) {
            made = make_locked(path);
            if (made.fd < 0) continue;  // another run's file came first
        }
        const int fd = made.fd;
        if (fd < 0) {
            const int error = errno;
            struct stat st;
            if (error == ELOOP && ::lstat(path.c_str(), &st) == 0) throw NotRegularFile(path, "a link");
            throw FileError(path, std::strerror(error));
        }
        const struct stat held = regular_descriptor(fd, path);
        if (!made.locked) {
            if (meeting_point) meeting_point(path, Meeting::Unlocked);
            if (calls.lock(fd) != 0) {
                const int error = errno;
                ::close(fd);
                if (error == EWOULDBLOCK) return std::nullopt;
                throw LockNotAllowed(path, std::strerror(error));
            }
        }
        // The same file is the same inode on the same device: drives number
        // their files alike (a drive through FUSE from 2 up), and a folder
        // may lead to another drive than it did when the file was opened.
        struct stat named;
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return FileLock(fd, path, static_cast<std::uint64_t>(held.st_dev),
                            static_cast<std::uint64_t>(held.st_ino));
        ::close(fd);
    }
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      device_(other.device_),
      inode_(other.inode_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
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
    // Removed while the lock is still held, whoever made the file (a killed
    // run's goes with the next run that holds it), and only while the name
    // still refers to the file locked: no other run holds this file's lock,
    // so none can remove it or put another in its place meanwhile, and a run
    // that locks it once it is gone finds the name changed and makes its own.
    if (is_on(path_)) calls.unlink(path_.c_str());
    // Closing the one descriptor of the lock releases it.
    ::close(fd_);
    fd_ = -1;
}

bool FileLock::is_on(const std::string& path) const {
    struct stat st;
    return fd_ >= 0 && ::lstat(path.c_str(), &st) == 0 && static_cast<std::uint64_t>(st.st_dev) == device_ &&
           static_cast<std::uint64_t>(st.st_ino) == inode_;
}
