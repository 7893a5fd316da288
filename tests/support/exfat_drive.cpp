#include "support/exfat_drive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// The tools live in the superuser's folders, which a test's PATH may lack.
const std::string Path = "PATH=/usr/local/sbin:/usr/sbin:/sbin:$PATH ";

// Runs `command` through the shell under a time limit of 30 seconds (the
// drive's tools must never hold a test up for ever): what it printed, or
// nullopt when it failed.
std::optional<std::string> run(const std::string& command) {
    FILE* pipe = ::popen((Path + "timeout -k 5 30 " + command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    std::array<char, 256> buf{};
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
    if (::pclose(pipe) != 0) return std::nullopt;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

bool installed(const std::string& tool) {
    return run("sh -c 'command -v " + tool + "' >/dev/null").has_value();
}

// Whether `folder` is the top of a mounted file system: on another device
// than the folder above it.
bool is_mount_point(const std::string& folder) {
    struct stat here, above;
    return ::stat(folder.c_str(), &here) == 0 && ::stat((folder + "/..").c_str(), &above) == 0 &&
           here.st_dev != above.st_dev;
}

}  // namespace

ExfatDrive::ExfatDrive() : image_(dir_.file("exfat.img")), mount_point_(dir_.file("drive")) {
    mounted_ = set_up();
}

bool ExfatDrive::set_up() {
    const auto no = [this](std::string why) {
        why_not_ = std::move(why);
        return false;
    };
    if (::geteuid() != 0) return no("mounting a drive needs the superuser");
    if (::access("/dev/fuse", R_OK | W_OK) != 0) return no("there is no /dev/fuse");
    if (::access("/dev/loop-control", R_OK | W_OK) != 0) return no("there are no loop devices");
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup", "umount", "timeout"})
        if (!installed(tool))
            return no(std::string(tool) + " is not installed (packages exfatprogs, exfat-fuse)");
    write_bytes(image_, "");
    std::error_code error;
    std::filesystem::resize_file(image_, 8 << 20, error);
    std::filesystem::create_directory(mount_point_, error);
    if (error) return no("the image file or the mount point cannot be made");
    if (!run("mkfs.exfat '" + image_ + "' >/dev/null")) return no("mkfs.exfat failed");
    const std::optional<std::string> loop = run("losetup -f --show '" + image_ + "'");
    if (!loop || loop->empty()) return no("no loop device could be set up (losetup -f failed)");
    loop_ = *loop;
    if (!run("mount.exfat-fuse '" + loop_ + "' '" + mount_point_ + "' >/dev/null") ||
        !is_mount_point(mount_point_))
        return no("mount.exfat-fuse could not mount the image");
    return true;
}

ExfatDrive::~ExfatDrive() {
    if (is_mount_point(mount_point_) && !run("umount '" + mount_point_ + "'"))
        run("umount -l '" + mount_point_ + "'");
    // Detached once the file system's process lets go of it, if it has not.
    if (!loop_.empty()) run("losetup -d '" + loop_ + "'");
}
