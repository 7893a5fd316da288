#pragma once
// A real exFAT file system in an image file of a few MB, mounted through FUSE
// (exfat-fuse) on a loop device: a drive that refuses hard links (EPERM) and
// renameat2's flags (EINVAL), as a memory stick does where the system has no
// kernel driver for it. Mounting needs the superuser, /dev/fuse, a free loop
// device and the tools (mkfs.exfat, mount.exfat-fuse, losetup), which are run
// by their argument lists, no shell between, whatever the paths hold; where
// any is missing, or a step fails, the drive stays unmounted and why_not()
// says why, for a test to skip with. Every step runs under a time limit, and
// whatever was set up is undone when the drive goes (unmounted, the loop
// device detached while it still holds the drive's image, the image removed),
// also after a failed test. Only what the drive made is removed, each by its
// name (its folder only once that leaves it empty): nothing in another file
// system mounted inside its folder is touched, and a drive that cannot be
// unmounted stays whole. A test process that never gets there (a crash,
// killed at ctest's time limit) leaves its drive mounted: the next drive made
// on the machine undoes such drives first, in the same way. It knows them by
// their mount point (the "drive" folder of a "pradamo-test-" folder in the
// temporary folder, with the file system of exfat-fuse) and by the process
// that made them, named in that folder, which no longer runs; a drive whose
// process still runs is never touched.
#include <filesystem>
#include <string>

class ExfatDrive {
   public:
    ExfatDrive();
    // The drive in a folder of the temporary folder under the name
    // `folder_name` (beginning with "pradamo-test-" for a drive it leaves
    // mounted to be undone), which must not exist yet: for the tests of the
    // drive itself.
    explicit ExfatDrive(const std::string& folder_name);
    ~ExfatDrive();
    ExfatDrive(const ExfatDrive&) = delete;
    ExfatDrive& operator=(const ExfatDrive&) = delete;

    bool mounted() const { return mounted_; }
    // Why the drive could not be mounted, for the message of a skipped test.
    const std::string& why_not() const { return why_not_; }
    // The drive's top folder, and a file in it.
    std::string folder() const { return mount_point_; }
    std::string file(const std::string& name) const { return mount_point_ + "/" + name; }

   private:
    bool set_up(const std::string& folder_name);
    std::filesystem::path dir_;  // the owner file, the image and the mount point; empty until made
    std::string image_, mount_point_, loop_;
    bool mounted_ = false;
    std::string why_not_;
};
