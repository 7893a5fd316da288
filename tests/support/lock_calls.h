#pragma once
// The system calls of the lock (FileLock::calls) replaced for a test: a seam
// that acts as a file system that refuses them does.
#include <cerrno>

#include "textout/file_lock.h"

// Keeps the lock's calls as they are, and puts them back when it goes.
class LockCallsKept {
   public:
    LockCallsKept() = default;
    LockCallsKept(const LockCallsKept&) = delete;
    LockCallsKept& operator=(const LockCallsKept&) = delete;
    ~LockCallsKept() { FileLock::calls = kept_; }

   private:
    FileLock::SystemCalls kept_ = FileLock::calls;
};

// While it lives, the lock's calls are those of an exFAT or FAT drive reached
// through FUSE (a memory stick where the system has no kernel driver for
// it): renameat2 with a flag is refused (EINVAL), and so is a hard link
// (EPERM). Locking and creating files work.
class DriveWithoutLinks : LockCallsKept {
   public:
    DriveWithoutLinks() {
        FileLock::calls.rename_noreplace = [](const char*, const char*) {
            errno = EINVAL;
            return -1;
        };
        FileLock::calls.link = [](const char*, const char*) {
            errno = EPERM;
            return -1;
        };
    }
};

// While it lives, the lock's file system refuses the lock itself (flock), as
// a network share without locks does (ENOLCK).
class DriveWithoutLocks : LockCallsKept {
   public:
    DriveWithoutLocks() {
        FileLock::calls.lock = [](int) {
            errno = ENOLCK;
            return -1;
        };
    }
};
