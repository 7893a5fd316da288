#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "textout/file_naming.h"

// An exclusive advisory lock (flock) held through a lock file, a small empty
// file that stands for something the lock guards (the output names of a data
// file: see lock_file_of). The lock is held through a descriptor of its own
// until the FileLock is destroyed; two descriptors opened apart conflict even
// in one process, and the system drops the lock when the process ends,
// however it ends. The lock file is created when it is missing and removed
// again on release when this lock created it; one a killed run left stays,
// empty, and serves the next run. Nothing is ever written into it.
//
// A missing lock file is made under a private name in the same folder,
// locked there, and only then put under its name (where nothing stands by
// then), so that no other run can open it before its creator holds it: of
// two runs that take it at once, the one that puts its file in place first
// holds the lock, and the other finds that file and is refused. So a lock
// file stays behind only when its run was killed.
class FileLock {
   public:
    // Opens (creating it when missing) the lock file `path` and takes the
    // lock without waiting. nullopt when another descriptor holds it. Throws
    // NotRegularFile when `path` is something else than a regular file (a
    // link included), FileError when it can be neither opened nor created
    // (a folder that cannot be written, say).
    static std::optional<FileLock> try_take(const std::string& path);
    // Where two runs taking one lock at once meet: try_take calls it with
    // `path` once it holds the lock file it made, before that file stands
    // under `path`. Only tests set it, to let another run come in there.
    static inline std::function<void(const std::string& path)> meeting_point;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();
    // Whether `path` names the lock file of this lock.
    bool is_on(const std::string& path) const;

   private:
    FileLock(int fd, std::string path, bool created, std::uint64_t device, std::uint64_t inode)
        : fd_(fd), path_(std::move(path)), created_(created), device_(device), inode_(inode) {}
    void release();
    int fd_ = -1;
    std::string path_;
    bool created_ = false;
    std::uint64_t device_ = 0, inode_ = 0;
};

// The lock file of the output names of the data file whose BaseName (its
// path without its last four characters) is `base_name`: "." and base_name's
// name followed by LockSuffix, in the data file's folder. Data files whose
// names differ only in their last four characters (x.txt, x.dat) write the
// same output names, and so share it. The leading dot hides it, as other
// programs' lock files are hidden: file dialogs do not list it.
inline constexpr std::string_view LockSuffix = ".pradamo-lock";
inline std::string lock_file_of(const std::string& base_name) {
    const std::size_t name = name_start(base_name);
    return base_name.substr(0, name) + "." + base_name.substr(name) + std::string(LockSuffix);
}

// A lock file is made under a private name, beside it, that begins with
// this; a run killed in the instant between leaves one.
inline constexpr std::string_view PrivateLockPrefix = ".pradamo-lock-";
// Whether the last name of `path` is that of a lock file, or a private name
// one is made under.
bool is_lock_file_name(std::string_view path);
