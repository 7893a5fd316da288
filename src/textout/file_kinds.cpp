#include "textout/file_kinds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string kind_of(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

namespace {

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

}  // namespace

struct stat regular_descriptor(int fd, const std::string& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(path, std::strerror(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw NotRegularFile(path, kind_of(st.st_mode));
    }
    return st;
}

int open_regular(const std::string& path, struct stat& st) {
    look_at(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    st = regular_descriptor(fd, path);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(path, std::strerror(error));
    }
    return fd;
}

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

std::string special_kind_at(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return "";
    return kind_of(st.st_mode);
}

void check_regular_file(const std::string& path) {
    look_at(path);
}
