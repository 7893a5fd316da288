// The exFAT drive of the lock tests touches only what it made: a drive left
// mounted by a process that ended is undone by the next drive whatever its
// folder's name holds, and no other drive with it; nothing on another file
// system mounted inside a drive's folder is removed, whether the drive goes
// with its test or is undone by the next; and a quote in the temporary
// folder's path is a character like any other. Skipped where the machine
// cannot mount such a drive.
#include "support/exfat_drive.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string NoDrive = "no exFAT drive through FUSE here: ";

// `name` with this process's id, a name no other test process uses at the
// same time.
std::string own(const std::string& name) {
    return name + "-" + std::to_string(::getpid());
}

fs::path folder_of(const ExfatDrive& drive) {
    return fs::path(drive.folder()).parent_path();
}

bool is_mount_point(const fs::path& folder) {
    struct stat here, above;
    return ::stat(folder.c_str(), &here) == 0 && ::stat((folder / "..").c_str(), &above) == 0 &&
           here.st_dev != above.st_dev;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// Makes `drive` one that a process left mounted when it ended: its owner
// file names a process id above the largest the system gives.
void leave(const ExfatDrive& drive) {
    write_bytes((folder_of(drive) / "owner").string(), "4194304 1\n");
}

// Another file system (a tmpfs) mounted at `point`, a folder it makes, as a
// user might mount one inside a drive's folder. At the end it is unmounted,
// and the folder removed, and so is the folder holding it if that leaves it
// empty.
class OtherFileSystem {
   public:
    explicit OtherFileSystem(const fs::path& point) : point_(point) {
        std::error_code error;
        made_ = fs::create_directory(point_, error);
        mounted_ = made_ && ::mount("tmpfs", point_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~OtherFileSystem() {
        if (mounted_) ::umount2(point_.c_str(), MNT_DETACH);
        std::error_code error;
        if (made_ && fs::remove(point_, error)) fs::remove(point_.parent_path(), error);
    }
    OtherFileSystem(const OtherFileSystem&) = delete;
    OtherFileSystem& operator=(const OtherFileSystem&) = delete;
    bool mounted() const { return mounted_; }

   private:
    fs::path point_;
    bool made_ = false, mounted_ = false;
};

// TMPDIR set to a folder of that name in the temporary folder, which it
// makes; at the end TMPDIR is as it was and the folder removed if empty.
class TemporaryFolderNamed {
   public:
    explicit TemporaryFolderNamed(const std::string& name) {
        if (const char* was = std::getenv("TMPDIR")) was_ = was;
        path_ = fs::temp_directory_path() / name;
        std::error_code error;
        made_ = fs::create_directory(path_, error);
        if (made_) ::setenv("TMPDIR", path_.c_str(), 1);
    }
    ~TemporaryFolderNamed() {
        if (!made_) return;
        if (was_)
            ::setenv("TMPDIR", was_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        std::error_code error;
        fs::remove(path_, error);
    }
    TemporaryFolderNamed(const TemporaryFolderNamed&) = delete;
    TemporaryFolderNamed& operator=(const TemporaryFolderNamed&) = delete;
    bool made() const { return made_; }
    const fs::path& path() const { return path_; }

   private:
    fs::path path_;
    std::optional<std::string> was_;
    bool made_ = false;
};

// A left drive in a folder whose name holds quotes is undone by the next
// drive, and only it: a shell would read that name as the one of another
// drive's folder, whose process still runs, and that drive stays mounted
// with its files.
TEST(ExfatTestDrive, OnlyTheLeftDriveIsUndoneWhateverItsFolderIsNamed) {
    const ExfatDrive live(own("pradamo-test-rev"));
    if (!live.mounted()) GTEST_SKIP() << NoDrive << live.why_not();
    write_bytes(live.file("data.txt"), "on the drive in use\n");
    {
        const ExfatDrive left(own("pradamo-test-r'e'v"));
        ASSERT_TRUE(left.mounted()) << left.why_not();
        leave(left);
        const ExfatDrive next;
        ASSERT_TRUE(next.mounted()) << next.why_not();
        EXPECT_FALSE(is_mount_point(left.folder())) << "the left drive is unmounted";
        EXPECT_FALSE(fs::exists(folder_of(left))) << "and its folder removed";
    }
    EXPECT_TRUE(is_mount_point(live.folder())) << "the drive in use is still mounted";
    EXPECT_EQ(read_bytes(live.file("data.txt")), "on the drive in use\n");
}

// A file system mounted inside a drive's folder is not the drive's: when
// the drive goes, its file, image and mount point are removed, and the other
// file system keeps its files, and the folder holding it stays.
TEST(ExfatTestDrive, NothingOnAnotherFileSystemInItsFolderIsRemoved) {
    struct Case {
        const char* how;
        const char* folder;
        bool left;
    };
    for (const Case c :
         {Case{"a drive left by a process that ended, undone by the next", "pradamo-test-left", true},
          Case{"a drive that goes with its test", "pradamo-test-going", false}}) {
        SCOPED_TRACE(c.how);
        std::optional<ExfatDrive> drive;
        drive.emplace(own(c.folder));
        if (!drive->mounted()) GTEST_SKIP() << NoDrive << drive->why_not();
        const fs::path folder = folder_of(*drive), mount_point = drive->folder();
        const OtherFileSystem other(folder / "other");
        ASSERT_TRUE(other.mounted()) << "a tmpfs cannot be mounted in " << folder;
        const std::string users_file = (folder / "other" / "user.txt").string();
        write_bytes(users_file, "a user's file\n");
        if (c.left) {
            leave(*drive);
            const ExfatDrive next;
            ASSERT_TRUE(next.mounted()) << next.why_not();
        } else {
            drive.reset();
        }
        EXPECT_FALSE(is_mount_point(mount_point)) << "the drive is unmounted";
        EXPECT_EQ(read_bytes(users_file), "a user's file\n");
        EXPECT_TRUE(is_mount_point(folder / "other"));
        EXPECT_EQ(names_in(folder), std::set<std::string>{"other"});
    }
}

// The tools are given the paths as they are: a quote in the temporary
// folder's path (TMPDIR) is a character like any other, and the drive
// mounts there and removes what it made when it goes.
TEST(ExfatTestDrive, MountsWhereTheTemporaryFolderHoldsAQuote) {
    {
        const ExfatDrive plain;
        if (!plain.mounted()) GTEST_SKIP() << NoDrive << plain.why_not();
    }
    const TemporaryFolderNamed temp(own("pradamo-temp-it's"));
    ASSERT_TRUE(temp.made()) << temp.path();
    {
        const ExfatDrive drive;
        ASSERT_TRUE(drive.mounted()) << drive.why_not();
        EXPECT_EQ(folder_of(drive).parent_path(), fs::weakly_canonical(temp.path()));
        write_bytes(drive.file("data.txt"), "written\n");
        EXPECT_EQ(read_bytes(drive.file("data.txt")), "written\n");
    }
    EXPECT_TRUE(fs::is_empty(temp.path()));
}

}  // namespace
