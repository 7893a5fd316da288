// The lock through a lock file: one holder at a time, and a lock file left
// behind only by a run that was killed, also when two runs take it at the
// same moment; on a file system that puts a file in place without replacing
// another, and on a drive that allows neither way of doing so (exFAT or FAT
// through FUSE), acted by a seam and, where the machine can mount one, real.
#include "textout/file_lock.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/exfat_drive.h"
#include "support/lock_calls.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace {

using namespace std::chrono_literals;
using Names = std::set<std::string>;

// The file systems the lock meets: one that renames without replacing, and
// one that refuses that and hard links, as an exFAT or FAT drive through FUSE
// does.
struct FileSystem {
    const char* name;
    bool refuses_both_ways;
};
constexpr FileSystem FileSystems[] = {{"a file system that renames without replacing", false},
                                      {"a drive that refuses rename flags and hard links", true}};

// While it lives, the lock's calls are those of `fs`.
class ActingAs {
   public:
    explicit ActingAs(const FileSystem& fs) {
        if (fs.refuses_both_ways) drive_.emplace();
    }

   private:
    std::optional<DriveWithoutLinks> drive_;
};

Names names_in(const std::string& folder) {
    Names names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// A lock through a lock file: one holder at a time, even in one process; the
// lock file goes with the lock; the table keeps a lock until close_all;
// nothing else is a lock file.
TEST(FileLocks, OneHolderPerLockFile) {
    TempDir dir;
    const std::string lock_path = dir.file("cohort.pradamo-lock"), other = dir.file("other.pradamo-lock");

    FileTable first;
    std::optional<FileLock> lock = FileLock::try_take(lock_path);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->is_on(lock_path));
    EXPECT_FALSE(lock->is_on(other));
    first.keep_lock(std::move(*lock));
    EXPECT_TRUE(first.holds_lock_on(lock_path));
    EXPECT_EQ(read_bytes(lock_path), "");

    EXPECT_FALSE(FileLock::try_take(lock_path)) << "a second descriptor, even in this process";
    EXPECT_TRUE(FileLock::try_take(other));
    EXPECT_FALSE(std::filesystem::exists(other)) << "released, and removed by the lock that held it";

    first.close_all();
    EXPECT_FALSE(first.holds_lock_on(lock_path));
    EXPECT_FALSE(std::filesystem::exists(lock_path));

    // Under the lock file's name something else stands: refused by name.
    std::filesystem::create_directory(dir.file("folder.pradamo-lock"));
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("link.pradamo-lock"));
    for (const char* name : {"folder.pradamo-lock", "link.pradamo-lock"}) {
        EXPECT_THROW(FileLock::try_take(dir.file(name)), NotRegularFile) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

// Two runs that take one lock at the same moment meet at `where` (the first
// to come there, then the second); either may go on first. One holds the
// lock, the other is refused, and once the holder lets go the folder is
// empty again: no lock file, no file made on the way.
void two_runs_at_once(const std::string& folder, FileLock::Meeting where) {
    for (const bool second_goes_on_first : {true, false}) {
        SCOPED_TRACE(second_goes_on_first ? "the second run goes on first" : "the first run goes on first");
        const std::string name = ".cohort.pradamo-lock", path = folder + "/" + name;
        std::optional<FileLock> first, second;
        std::mutex mu;
        std::condition_variable met;
        int arrived = 0;
        bool first_done = false;
        std::thread other;
        FileLock::meeting_point = [&](const std::string&, FileLock::Meeting at) {
            // What stands in the folder while a lock file is made is a
            // private name, which is a lock file's name too.
            if (at == FileLock::Meeting::Made) {
                for (const std::string& made : names_in(folder)) {
                    EXPECT_TRUE(is_lock_file_name(made)) << made;
                }
            }
            if (at != where) return;
            std::unique_lock lock(mu);
            if (++arrived == 1 && second_goes_on_first) {
                lock.unlock();
                second = FileLock::try_take(path);
            } else if (arrived == 1) {
                // The second run comes in on a thread of its own and waits
                // at the same place until the first has gone on.
                other = std::thread([&] { second = FileLock::try_take(path); });
                EXPECT_TRUE(met.wait_for(lock, 60s, [&] { return arrived == 2; })) << "the second run came";
            } else if (!second_goes_on_first) {
                met.notify_all();
                EXPECT_TRUE(met.wait_for(lock, 60s, [&] { return first_done; }));
            }
        };
        first = FileLock::try_take(path);
        {
            std::lock_guard lock(mu);
            first_done = true;
        }
        met.notify_all();
        if (other.joinable()) other.join();
        FileLock::meeting_point = nullptr;

        ASSERT_EQ(arrived, 2) << "the runs met";
        std::optional<FileLock>& holder = second_goes_on_first ? second : first;
        const std::optional<FileLock>& refused = second_goes_on_first ? first : second;
        ASSERT_TRUE(holder);
        EXPECT_FALSE(refused);
        EXPECT_TRUE(holder->is_on(path));
        EXPECT_EQ(names_in(folder), Names{name});
        holder.reset();
        EXPECT_EQ(names_in(folder), Names{});
    }
}

// On a file system that renames without replacing, the runs meet where the
// first has made its lock file under a private name and holds it. On a drive
// that allows neither way the file is made under its own name and locked
// after: the runs meet there too (each falls back in turn), and where the
// first has made it under its name, unlocked, and the second has opened it.
TEST(FileLocks, TwoRunsAtOnceLeaveNoLockFile) {
    const struct {
        FileSystem fs;
        FileLock::Meeting where;
        const char* meeting;
    } cases[] = {
        {FileSystems[0], FileLock::Meeting::Made, "made under a private name and locked"},
        {FileSystems[1], FileLock::Meeting::Made, "made under a private name and locked"},
        {FileSystems[1], FileLock::Meeting::Unlocked, "made under its name, not yet locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fs.name) + ", meeting where the file is " + c.meeting);
        TempDir dir;
        const ActingAs acting(c.fs);
        two_runs_at_once(dir.path().string(), c.where);
    }
}

// A lock file a killed run left (under its name) is taken by the next run,
// which removes it at its end.
void killed_runs_lock_file_goes_with_the_next(const std::string& folder) {
    const std::string name = ".cohort.pradamo-lock", path = folder + "/" + name;
    write_bytes(path, "");
    std::optional<FileLock> next = FileLock::try_take(path);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->is_on(path));
    EXPECT_FALSE(FileLock::try_take(path));
    next.reset();
    EXPECT_EQ(names_in(folder), Names{});
}

// A run that opened the lock file just before its holder removed it gets a
// lock on a file no longer under the name: that counts for nothing, and the
// run looks at the name again. With nothing there, it makes a lock file of
// its own and holds that. Where a third run has made a new one meanwhile and
// holds it, on the same drive (the device the same, the inode another), the
// run is refused.
void run_that_locked_a_removed_file_tries_again(const std::string& folder) {
    for (const bool third_comes_in : {false, true}) {
        SCOPED_TRACE(third_comes_in ? "a third run made a new lock file and holds it" : "no other run came");
        const std::string name = ".cohort.pradamo-lock", path = folder + "/" + name;
        std::optional<FileLock> first = FileLock::try_take(path), third;
        ASSERT_TRUE(first);
        int opened = 0;
        FileLock::meeting_point = [&](const std::string&, FileLock::Meeting at) {
            if (at != FileLock::Meeting::Unlocked || opened++ != 0) return;
            first.reset();
            if (third_comes_in) third = FileLock::try_take(path);
        };
        std::optional<FileLock> second = FileLock::try_take(path);
        FileLock::meeting_point = nullptr;
        EXPECT_GE(opened, 1) << "the second run opened the first's file";
        EXPECT_FALSE(first);
        std::optional<FileLock>& holder = third_comes_in ? third : second;
        ASSERT_TRUE(holder);
        EXPECT_FALSE(third_comes_in && second) << "two runs hold the lock";
        EXPECT_TRUE(holder->is_on(path));
        EXPECT_EQ(names_in(folder), Names{name});
        second.reset();
        third.reset();
        EXPECT_EQ(names_in(folder), Names{});
    }
}

TEST(FileLocks, TheNextHolderRemovesALockFileAKilledRunLeft) {
    for (const FileSystem& fs : FileSystems) {
        SCOPED_TRACE(fs.name);
        TempDir dir;
        const ActingAs acting(fs);
        killed_runs_lock_file_goes_with_the_next(dir.path().string());
    }
}

TEST(FileLocks, ARunThatLockedARemovedFileTriesAgain) {
    for (const FileSystem& fs : FileSystems) {
        SCOPED_TRACE(fs.name);
        TempDir dir;
        const ActingAs acting(fs);
        run_that_locked_a_removed_file_tries_again(dir.path().string());
    }
}

// Called once, by the lock's removal of its lock file on release, before
// the file is removed: another run coming in there.
std::function<void()> while_removing;
int unlink_after_a_run_came(const char* path) {
    if (while_removing) std::exchange(while_removing, nullptr)();
    return ::unlink(path);
}

// The holder removes its lock file while it still holds the lock, and lets
// go only after: a run that comes in meanwhile finds the lock held and is
// refused, and the next run makes a new lock file and holds it alone. Were
// the lock let go first, the run that came in would hold the file about to
// go, and the next run would hold a new one at the same time.
TEST(FileLocks, TheHolderRemovesItsLockFileBeforeLettingGo) {
    for (const FileSystem& fs : FileSystems) {
        SCOPED_TRACE(fs.name);
        TempDir dir;
        const ActingAs acting(fs);
        const LockCallsKept kept;
        FileLock::calls.unlink = unlink_after_a_run_came;
        const std::string path = dir.file(".cohort.pradamo-lock");
        std::optional<FileLock> first = FileLock::try_take(path), between;
        ASSERT_TRUE(first);
        bool came = false;
        while_removing = [&] {
            came = true;
            between = FileLock::try_take(path);
        };
        first.reset();
        while_removing = nullptr;
        EXPECT_TRUE(came) << "the lock file was removed through the seam";
        std::optional<FileLock> next = FileLock::try_take(path);
        EXPECT_FALSE(between) << "a run came in while the holder let go";
        EXPECT_TRUE(next);
        between.reset();
        next.reset();
        EXPECT_EQ(names_in(dir.path().string()), Names{});
    }
}

// A lock file removed while its lock is held (by hand), and another run's
// made in its place: the first lock, let go, leaves the other's file there.
TEST(FileLocks, TheCreatorNeverRemovesALockFileNoLongerItsOwn) {
    for (const FileSystem& fs : FileSystems) {
        SCOPED_TRACE(fs.name);
        TempDir dir;
        const ActingAs acting(fs);
        const std::string path = dir.file(".cohort.pradamo-lock");
        std::optional<FileLock> first = FileLock::try_take(path);
        ASSERT_TRUE(first);
        std::filesystem::remove(path);
        std::optional<FileLock> second = FileLock::try_take(path);
        ASSERT_TRUE(second);
        first.reset();
        EXPECT_TRUE(second->is_on(path)) << "the other run's lock file stays";
        second.reset();
        EXPECT_EQ(names_in(dir.path().string()), Names{});
    }
}

// A named pipe under the lock file's name is refused as not a regular file,
// without waiting for a writer, and stays as it was.
TEST(FileLocks, ANamedPipeUnderTheLockNameIsRefused) {
    for (const FileSystem& fs : FileSystems) {
        SCOPED_TRACE(fs.name);
        TempDir dir;
        const ActingAs acting(fs);
        const std::string path = dir.file(".cohort.pradamo-lock");
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        auto taking = std::async(std::launch::async, [&]() -> std::string {
            try {
                return FileLock::try_take(path) ? "locked" : "held by another run";
            } catch (const NotRegularFile& e) {
                return e.what();
            } catch (const std::exception& e) {
                return std::string("another error: ") + e.what();
            }
        });
        if (taking.wait_for(10s) != std::future_status::ready) {
            // The open waits for a writer: one lets it go.
            const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            ADD_FAILURE() << "the lock waited for a writer of the named pipe";
            taking.wait();
            if (writer >= 0) ::close(writer);
        }
        EXPECT_EQ(taking.get(), NotRegularFile(path, "a named pipe (FIFO)").what());
        struct stat st;
        EXPECT_TRUE(::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
        EXPECT_EQ(names_in(dir.path().string()), Names{".cohort.pradamo-lock"});
    }
}

// A file system that refuses the lock itself (flock: a network share without
// locks): LockNotAllowed, whether the run made the lock file or found one,
// and nothing it made is left.
TEST(FileLocks, AFileSystemWithoutLocksRefusesTheLock) {
    for (const FileSystem& fs : FileSystems) {
        for (const bool found : {false, true}) {
            SCOPED_TRACE(std::string(fs.name) + (found ? ", a lock file found" : ", no lock file there"));
            TempDir dir;
            const ActingAs acting(fs);
            const DriveWithoutLocks without_locks;
            const std::string path = dir.file(".cohort.pradamo-lock");
            if (found) write_bytes(path, "");
            EXPECT_THROW(FileLock::try_take(path), LockNotAllowed);
            EXPECT_EQ(names_in(dir.path().string()), found ? Names{".cohort.pradamo-lock"} : Names{});
        }
    }
}

// Only a name that ends in the lock suffix, or the private prefix followed
// by exactly 16 lowercase hexadecimal digits as the program writes them, is
// a lock file's; its folder does not count.
TEST(FileLocks, WhichNamesAreLockFiles) {
    const struct {
        const char* path;
        bool lock;
    } cases[] = {
        {".cohort.pradamo-lock", true},
        {"/data/.cohort.pradamo-lock", true},
        {"cohort.pradamo-lock", true},
        {".pradamo-lock-0123456789abcdef", true},
        {"/data/.pradamo-lock-fedcba9876543210", true},
        {".pradamo-lock-notes.txt", false},
        {".pradamo-lock-0123456789abcde", false},
        {".pradamo-lock-0123456789abcdef0", false},
        {".pradamo-lock-0123456789abcdeg", false},
        {".pradamo-lock-0123456789ABCDEF", false},
        {".pradamo-lock-", false},
        {"/data/.pradamo-lock-0123456789abcdef/cohort.txt", false},
        {"cohort.pradamo-lock.txt", false},
        {"cohort.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_lock_file_name(c.path), c.lock) << c.path;
}

// The lock file of a BaseName: a dot and the key of its name, in its folder
// as it is given. Every spelling a drive may take for one name (letter
// case, a letter composed or decomposed) gives one lock file.
TEST(FileLocks, EverySpellingOfANameTakesOneLockFile) {
    const struct {
        const char* base;
        const char* lock;
    } cases[] = {
        {"cohort", ".cohort.pradamo-lock"},
        {"/d/x", "/d/.x.pradamo-lock"},
        {"/d/X", "/d/.x.pradamo-lock"},
        {"/D/X", "/D/.x.pradamo-lock"},
        {"/d/Cohort 2026 \xCE\xA3\xCE\xB1",
         "/d/.cohort 2026 \xCF\x83\xCE\xB1.pradamo-lock"},                 // capital sigma, alpha
        {"/d/\xC3\x89t\xC3\xA9", "/d/.\xC3\xA9t\xC3\xA9.pradamo-lock"},    // E and e acute, composed
        {"/d/E\xCC\x81te\xCC\x81", "/d/.\xC3\xA9t\xC3\xA9.pradamo-lock"},  // decomposed
        {"/E\xCC\x81T\xC3\xA9/X", "/E\xCC\x81T\xC3\xA9/.x.pradamo-lock"},  // the folder as spelt
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lock_file_of(c.base), c.lock) << c.base;
        EXPECT_TRUE(is_lock_file_name(lock_file_of(c.base))) << c.base;
    }
}

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// A name whose key would make the lock file's name pass the 255 bytes of a
// file name (case folding lengthens a Turkish capital I with a dot, 2 bytes,
// to 3) still gets a lock file, of at most 255 bytes: the dot, the key's
// first bytes (never half a character), "~", 16 hexadecimal digits of a hash
// of the whole key and the suffix. Every spelling of the name gets the same;
// names whose keys differ only after those first bytes get lock files of
// their own. Up to 255 bytes the name is "." + key + suffix.
TEST(FileLocks, ANameWhoseKeyIsTooLongGetsALockFileWithinTheLimit) {
    const std::string capital_i = "\xC4\xB0", dotted_i = "i\xCC\x87", i_and_dot = "I\xCC\x87";
    const struct {
        const char* what;
        std::vector<std::string> spellings;  // of one key
        bool long_form;
    } cases[] = {
        {"Turkish capitals, 201 bytes",
         {repeated(capital_i + "ZM" + capital_i + "R-", 25) + "X",
          repeated(dotted_i + "zm" + dotted_i + "r-", 25) + "x",
          repeated(i_and_dot + "ZM" + i_and_dot + "R-", 25) + "X"},
         true},
        {"the same but its last letter", {repeated(capital_i + "ZM" + capital_i + "R-", 25) + "Y"}, true},
        {"a cut that would split a character", {repeated(capital_i, 101), repeated(dotted_i, 101)}, true},
        {"a key of 242 bytes", {std::string(242, 'a'), std::string(242, 'A')}, true},
        {"a key of 241 bytes", {std::string(241, 'a'), std::string(241, 'A')}, false},
    };
    std::set<std::string> locks;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = file_name_key(c.spellings.front());
        const std::string lock = lock_file_of("/d/" + c.spellings.front());
        for (const std::string& spelling : c.spellings)
            EXPECT_EQ(lock_file_of("/d/" + spelling), lock) << spelling;
        EXPECT_TRUE(locks.insert(lock).second) << "a lock file of another key";
        ASSERT_TRUE(lock.starts_with("/d/."));
        const std::string name = lock.substr(3);
        EXPECT_LE(name.size(), 255u);
        EXPECT_TRUE(is_lock_file_name(lock));
        if (!c.long_form) {
            EXPECT_EQ(name, "." + key + ".pradamo-lock");
            continue;
        }
        const std::size_t tail = 1 + 16 + std::string(".pradamo-lock").size();
        ASSERT_GT(name.size(), 1 + tail);
        const std::string kept = name.substr(1, name.size() - 1 - tail),
                          digits = name.substr(name.size() - tail + 1, 16);
        EXPECT_EQ(name.substr(name.size() - tail), "~" + digits + ".pradamo-lock");
        EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char d) {
            return std::isxdigit(static_cast<unsigned char>(d)) &&
                   !std::isupper(static_cast<unsigned char>(d));
        })) << digits;
        EXPECT_TRUE(key.starts_with(kept));
        EXPECT_GE(kept.size(), 255 - 2 - tail) << "as much of the key as fits";
        EXPECT_NE(static_cast<unsigned char>(key[kept.size()]) & 0xC0, 0x80) << "half a character kept";
    }
}

// A run takes its lock through its folder spelt as the drive stores it. On
// a folder of the computer's own disk, which tells case apart: a name the
// folder holds exactly is kept (also beside one of the same key), a name it
// does not hold is replaced by the one of the same key it holds, or kept as
// given when there is none; "." and ".." stay. A link whose target is spelt
// as stored stays; one whose target is spelt otherwise gives way to its
// target as stored. A relative path stays relative.
TEST(FileLocks, AFolderIsTakenAsTheDriveSpellsIt) {
    TempDir dir;
    const std::string d = dir.path().string() + "/", composed = "\xC3\x89t\xC3\xA9",
                      decomposed = "E\xCC\x81te\xCC\x81";
    for (const std::string& folder :
         {std::string("Run/Sub"), std::string("two/Run"), std::string("two/RUN"), composed})
        std::filesystem::create_directories(d + folder);
    std::filesystem::create_directory_symlink("Run", d + "good");
    std::filesystem::create_directory_symlink("run", d + "bad");
    std::filesystem::create_directory_symlink(d + "RUN/sub", d + "far");
    const struct {
        std::string given, stored;
    } cases[] = {
        {d + "Run/Sub/", d + "Run/Sub/"},
        {d + "run/SUB/", d + "Run/Sub/"},
        {d + "RUN/sub", d + "Run/Sub"},
        {d + decomposed + "/", d + composed + "/"},
        {d + "run/none/x/", d + "Run/none/x/"},
        {d + "Other/", d + "Other/"},
        {d + "two/Run/", d + "two/Run/"},
        {d + "two/RUN/", d + "two/RUN/"},
        {d + "two/run/", d + "two/RUN/"},  // of two, the first in byte order
        {d + "run/./../run/SUB/..", d + "Run/./../Run/Sub/.."},
        {d + "good/sub/", d + "good/Sub/"},
        {d + "bad/sub/", d + "Run/Sub/"},
        {d + "far/", d + "Run/Sub/"},
        {d + "Run//Sub/", d + "Run//Sub/"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(stored_spelling(c.given), c.stored) << c.given;

    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::string relative = stored_spelling("run/sub/"), here = stored_spelling("");
    std::filesystem::current_path(before);
    EXPECT_EQ(relative, "Run/Sub/");
    EXPECT_EQ(here, "");

    // A folder that may be searched but not listed keeps the names in it as
    // given (where this user cannot list it: the superuser can).
    std::filesystem::create_directories(d + "closed/Inner");
    std::filesystem::permissions(d + "closed", std::filesystem::perms::owner_exec);
    if (DIR* const listed = ::opendir((d + "closed").c_str())) {
        ::closedir(listed);
        EXPECT_EQ(stored_spelling(d + "closed/inner/"), d + "closed/Inner/") << "listed";
    } else {
        EXPECT_EQ(stored_spelling(d + "closed/inner/"), d + "closed/inner/");
    }
    std::filesystem::permissions(d + "closed", std::filesystem::perms::owner_all);
}

// The same on a real exFAT drive through FUSE, which refuses both ways
// itself.
TEST(FileLocks, TwoRunsAtOnceLeaveNoLockFileOnARealExfatDrive) {
    const ExfatDrive drive;
    if (!drive.mounted()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << drive.why_not();
    const std::string folder = drive.folder(), a = drive.file("a"), b = drive.file("b");
    write_bytes(a, "");
    errno = 0;
    EXPECT_NE(::link(a.c_str(), b.c_str()), 0);
    EXPECT_EQ(errno, EPERM) << "a hard link";
    errno = 0;
    EXPECT_NE(::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE), 0);
    EXPECT_EQ(errno, EINVAL) << "renameat2 with RENAME_NOREPLACE";
    std::filesystem::remove(a);
    ASSERT_EQ(names_in(folder), Names{});

    for (const FileLock::Meeting where : {FileLock::Meeting::Made, FileLock::Meeting::Unlocked}) {
        SCOPED_TRACE(where == FileLock::Meeting::Made ? "meeting where the file is made under a private name"
                                                      : "meeting where the file is made under its name");
        two_runs_at_once(folder, where);
    }
    killed_runs_lock_file_goes_with_the_next(folder);
    run_that_locked_a_removed_file_tries_again(folder);
}

std::uint64_t inode_of(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

// A folder reached through a link that is turned to another drive while a run
// takes the lock (a drive unmounted and another mounted in its place does the
// same). The run opened a lock file a killed run left on the first drive;
// meanwhile another run holds the lock file on the second, whose inode number
// is the same (a drive through FUSE numbers its files from 2 up, so two
// drives hold files of one number). The run locks its file, which nobody
// holds, but the name now leads to the other drive's: the lock counts for
// nothing, and the run is refused. Were only the inode numbers compared, it
// would hold the lock too.
TEST(FileLocks, TheNameMustLeadToTheFileLockedOnItsOwnDrive) {
    const ExfatDrive one, two;
    if (!one.mounted()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << one.why_not();
    if (!two.mounted()) GTEST_SKIP() << "no second exFAT drive through FUSE here: " << two.why_not();
    const std::string name = ".cohort.pradamo-lock", left = one.file(name), held = two.file(name);
    write_bytes(left, "");
    write_bytes(held, "");
    // A file made anew takes the next number: the one of the lower number is
    // made again until the two are the same.
    for (int tries = 0; tries < 100 && inode_of(left) != inode_of(held); ++tries) {
        const std::string& lower = inode_of(left) < inode_of(held) ? left : held;
        std::filesystem::remove(lower);
        write_bytes(lower, "");
    }
    ASSERT_NE(inode_of(left), 0u);
    ASSERT_EQ(inode_of(left), inode_of(held)) << "the drives number their files alike";

    TempDir dir;
    const std::string folder = dir.file("data"), path = folder + "/" + name;
    std::filesystem::create_directory_symlink(one.folder(), folder);
    std::optional<FileLock> other;
    int opened = 0;
    FileLock::meeting_point = [&](const std::string&, FileLock::Meeting at) {
        if (at != FileLock::Meeting::Unlocked || opened++ != 0) return;
        std::filesystem::remove(folder);
        std::filesystem::create_directory_symlink(two.folder(), folder);
        other = FileLock::try_take(path);
    };
    std::optional<FileLock> run = FileLock::try_take(path);
    FileLock::meeting_point = nullptr;
    EXPECT_GE(opened, 1) << "the run opened the file the killed run left";
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->is_on(path));
    EXPECT_FALSE(run) << "two runs hold the lock";
}

}  // namespace
