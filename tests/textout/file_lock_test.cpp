// The lock through a lock file: one holder at a time, and a lock file left
// behind only by a run that was killed, also when two runs take it at the
// same moment.
#include "textout/file_lock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace {

// A lock through a lock file: one holder at a time, even in one process; the
// lock file it created goes with the lock, one it found (a killed run's)
// stays; the table keeps a lock until close_all; nothing else is a lock file.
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
    EXPECT_FALSE(std::filesystem::exists(other)) << "released, and removed by the lock that created it";

    first.close_all();
    EXPECT_FALSE(first.holds_lock_on(lock_path));
    EXPECT_FALSE(std::filesystem::exists(lock_path));

    // A lock file a killed run left: taken, and left as it was found.
    write_bytes(lock_path, "");
    {
        std::optional<FileLock> again = FileLock::try_take(lock_path);
        ASSERT_TRUE(again);
    }
    EXPECT_TRUE(std::filesystem::exists(lock_path));

    // Under the lock file's name something else stands: refused by name.
    std::filesystem::create_directory(dir.file("folder.pradamo-lock"));
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("link.pradamo-lock"));
    for (const char* name : {"folder.pradamo-lock", "link.pradamo-lock"}) {
        EXPECT_THROW(FileLock::try_take(dir.file(name)), NotRegularFile) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

// Two runs that take one lock at the same moment meet where the first has
// made its lock file and holds it; either may go on first. One holds the
// lock, the other is refused, and once the holder lets go the folder is
// empty again: no lock file, no file made on the way.
TEST(FileLocks, TwoRunsAtOnceLeaveNoLockFile) {
    for (const bool second_goes_on_first : {true, false}) {
        SCOPED_TRACE(second_goes_on_first ? "the second run goes on first" : "the first run goes on first");
        TempDir dir;
        const std::string path = dir.file(".cohort.pradamo-lock");
        std::optional<FileLock> first, second;
        std::mutex mu;
        std::condition_variable met;
        int arrived = 0;
        bool first_done = false;
        std::thread other;
        FileLock::meeting_point = [&](const std::string&) {
            std::unique_lock lock(mu);
            if (++arrived == 1 && second_goes_on_first) {
                lock.unlock();
                second = FileLock::try_take(path);
            } else if (arrived == 1) {
                // The second run comes in on a thread of its own and waits
                // at the same place until the first has gone on.
                other = std::thread([&] { second = FileLock::try_take(path); });
                met.wait(lock, [&] { return arrived == 2; });
            } else if (!second_goes_on_first) {
                met.notify_all();
                met.wait(lock, [&] { return first_done; });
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
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        holder.reset();
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
    }
}

}  // namespace
