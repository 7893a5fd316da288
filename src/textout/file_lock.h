#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "textout/file_error.h"
#include "textout/file_naming.h"

// An exclusive advisory lock (flock) held through a lock file, a small empty
// file that stands for something the lock guards (the output names of a data
// file: see lock_file_of). The lock is held through a descriptor of its own
// until the FileLock is destroyed; two descriptors opened apart conflict even
// in one process, and the system drops the lock when the process ends,
// however it ends. The lock file is created when it is missing. Whoever made
// it, the lock that holds it removes it on release, while it still holds it,
// when the name still refers to the file it locked (so one a killed run left
// goes with the next run that holds it), and a lock taken on a file no
// longer under the name counts for nothing: the name is looked at again.
// Nothing is ever written into the file.
//
// A missing lock file is made under a private name in the same folder,
// locked there, and only then put under its name (where nothing stands by
// then), so that no other run can open it before its creator holds it: of
// two runs that take it at once, the one that puts its file in place first
// holds the lock, and the other finds that file and is refused. Where the
// file system allows neither way of putting it in place (renameat2 with
// RENAME_NOREPLACE, link: an exFAT or FAT drive through FUSE refuses both),
// the lock file is made under its own name (O_CREAT | O_EXCL) and locked
// there; a run that opens it meanwhile may lock it first, and then holds the
// lock while its creator is refused. Either way exactly one of two runs
// holds the lock on the file under the name, and a lock file stays behind
// only when its run was killed.
class FileLock {
   public:
    // Opens (creating it when missing) the lock file `path` and takes the
    // lock without waiting. nullopt when another descriptor holds it. Throws
    // NotRegularFile when `path` is something else than a regular file (a
    // link included), LockNotAllowed when the file system refuses the lock
    // itself, FileError when the file can be neither opened nor created (a
    // folder that cannot be written, say).
    static std::optional<FileLock> try_take(const std::string& path);
    // Where two runs taking one lock at once meet: try_take calls it with
    // `path` and the place. Only tests set it, to let another run come in
    // there.
    enum class Meeting {
        // The lock file made under a private name is locked, not yet in place.
        Made,
        // A descriptor of the file that stands under `path` (found there, or
        // made there where the file system allows neither way of putting a
        // file in place), not yet locked.
        Unlocked,
    };
    static inline std::function<void(const std::string& path, Meeting where)> meeting_point;
    // The system calls that put a lock file in place, lock it and remove it
    // on release: 0, or -1 with errno set. Only tests replace them, to act as
    // a file system that refuses them does, or to come in while a lock is
    // released.
    struct SystemCalls {
        int (*rename_noreplace)(const char* from, const char* to);  // renameat2, RENAME_NOREPLACE
        int (*link)(const char* from, const char* to);
        int (*lock)(int fd);              // flock, LOCK_EX | LOCK_NB
        int (*unlink)(const char* path);  // the lock file, on release
    };
    static SystemCalls calls;
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock();
    // Whether `path` names the lock file of this lock.
    bool is_on(const std::string& path) const;

   private:
    FileLock(int fd, std::string path, std::uint64_t device, std::uint64_t inode)
        : fd_(fd), path_(std::move(path)), device_(device), inode_(inode) {}
    void release();
    int fd_ = -1;
    std::string path_;
    std::uint64_t device_ = 0, inode_ = 0;
};

// The file system of the lock file's folder refuses the lock itself (flock):
// a network share without locks, some drives reached through FUSE. No run
// there can keep another from writing the same output names.
class LockNotAllowed : public FileError {
   public:
    using FileError::FileError;
};

// The lock file of the output names of the data file whose BaseName (its
// path without its last four characters) is `base_name`: "." and the key
// (file_name_key) of base_name's name followed by LockSuffix, in the data
// file's folder (that part of the path as it is given: a run gives it as the
// drive stores it, see stored_spelling). Data files whose names differ only
// in their last four characters (x.txt, x.dat) write the same output names.
// So do, on a drive that does not tell letter case apart, names that differ
// only in case or in the composed or decomposed form of a letter (x.txt,
// X.dat); and such a drive reached through FUSE gives each spelling of one
// file an inode of its own, whose locks never meet. So every spelling takes
// the lock file of the one key they share, on every drive: on a drive that
// tells case apart, x.txt and X.txt share a lock too, and one is refused
// while the other runs. The leading dot hides it, as other programs' lock
// files are hidden: file dialogs do not list it.
//
// Case folding lengthens some names (a Turkish capital I with a dot, 2
// bytes, folds to 3), so a name the output files take may have a key too
// long for a file name. Where "." + key + LockSuffix would pass the 255
// bytes of a file name, the lock file is "." and the key's first bytes
// (whole UTF-8 characters), "~", 16 hexadecimal digits of a 64-bit hash of
// the whole key and LockSuffix: still one name for every spelling, and
// still a lock file's name. Keys that share their first bytes are told
// apart by the hash; should two ever share it too (a chance of about one in
// 2^64 for two such names), the two data files share a lock, and one is
// refused while the other runs: no files are mixed.
inline constexpr std::string_view LockSuffix = ".pradamo-lock";
std::string lock_file_of(const std::string& base_name);

// `path` as the drive stores the spelling of its names. A drive that does
// not tell letter case apart, reached through FUSE, gives each spelling of
// one folder (Run, run) a node of its own, and so lock files of one name in
// it that never meet: a run takes its lock through the folder's spelling as
// the drive stores it, which is one for every spelling. Name by name: one
// the folder holds exactly is kept; otherwise the one the folder holds of
// the same key (file_name_key; of several, the first in byte order, so that
// every run takes the same) takes its place; otherwise, and for "." and
// "..", and in a folder that cannot be listed (one that may be searched
// only), it is kept as given. A link is kept as it is unless its target is
// spelt otherwise than stored: then the target, spelt as stored, takes its
// place (at most 40 links, as the system follows). A relative path stays
// relative, unless the current folder was entered through another spelling
// than the stored one: then it is taken from the current folder as stored.
std::string stored_spelling(const std::string& path);

// A lock file is made under a private name, beside it: this and 16
// lowercase hexadecimal digits (0-9, a-f only); a run killed in the instant
// between leaves one.
inline constexpr std::string_view PrivateLockPrefix = ".pradamo-lock-";
// Whether the last name of `path` is that of a lock file, or a private name
// one is made under (the prefix followed by exactly 16 such digits: a data
// file named ".pradamo-lock-notes.txt" is none).
bool is_lock_file_name(std::string_view path);
