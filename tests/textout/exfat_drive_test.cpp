// The exFAT drive of the lock tests touches only what it made: a drive left
// mounted by a process that ended is undone by the next drive whatever its
// folder's name holds, and no other drive with it; and a quote in the
// temporary folder's path is a character like any other. Skipped where the
// machine cannot mount such a drive.
#include "support/exfat_drive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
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

// Makes `drive` one that a process left mounted when it ended: its owner
// file names a process id above the largest the system gives.
void leave(const ExfatDrive& drive) {
    write_bytes((folder_of(drive) / "owner").string(), "4194304 1\n");
}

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
