#include "support/exfat_drive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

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

// A process as a drive's owner file names it: its id and the time it
// started (in clock ticks since the machine started), which no later process
// of the same id shares. Empty when no such process runs.
std::string process_mark(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which is in parentheses: the
    // state (the third field) first, the start time the 22nd.
    const std::size_t name_end = stat.rfind(')');
    if (pid.empty() || name_end == std::string::npos) return "";
    std::istringstream fields(stat.substr(name_end + 1));
    std::string field;
    int n = 2;
    while (n < 22 && fields >> field) ++n;
    return n == 22 ? pid + " " + field : "";
}

// A path of /proc/self/mountinfo, where a blank, a tab, a line end and a
// backslash stand as a backslash and three octal digits.
std::string unescaped(const std::string& field) {
    const auto octal = [&field](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        if (field[at] == '\\' && at + 3 < field.size() && octal(at + 1) && octal(at + 2) && octal(at + 3)) {
            text += static_cast<char>((field[at + 1] - '0') * 64 + (field[at + 2] - '0') * 8 +
                                      (field[at + 3] - '0'));
            at += 3;
        } else {
            text += field[at];
        }
    }
    return text;
}

struct Mount {
    std::string point, type, source;
};

std::vector<Mount> mounts() {
    std::vector<Mount> all;
    std::ifstream in("/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        // The mount point is the fifth field; the type and the source follow
        // the lone "-" after the optional fields.
        std::size_t dash = 5;
        while (dash < fields.size() && fields[dash] != "-") ++dash;
        if (dash + 2 < fields.size())
            all.push_back({unescaped(fields[4]), fields[dash + 1], fields[dash + 2]});
    }
    return all;
}

bool listed(const std::string& point) {
    for (const Mount& m : mounts())
        if (m.point == point) return true;
    return false;
}

// Drives that test processes ended before undoing them left mounted (see
// the header): each unmounted, its loop device detached when it still holds
// that drive's image, and its folder removed once nothing is mounted there.
void undo_left_drives() {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temp = fs::weakly_canonical(fs::temp_directory_path(error), error);
    if (error) return;
    for (const Mount& m : mounts()) {
        const fs::path point(m.point), folder = point.parent_path();
        if (m.type != "fuseblk" || point.filename() != "drive" || folder.parent_path() != temp ||
            !folder.filename().string().starts_with("pradamo-test-"))
            continue;
        std::ifstream in(folder / "owner");
        std::string owner;
        std::getline(in, owner);
        // A drive whose owner is unknown, or still runs, is left alone.
        if (owner.empty() || process_mark(owner.substr(0, owner.find(' '))) == owner) continue;
        if (!run("umount '" + m.point + "'")) run("umount -l '" + m.point + "'");
        const std::string image = (folder / "exfat.img").string();
        if (m.source.starts_with("/dev/loop") && run("losetup -n -O BACK-FILE '" + m.source + "'") == image)
            run("losetup -d '" + m.source + "'");
        if (!listed(m.point)) fs::remove_all(folder, error);
    }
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
    undo_left_drives();
    // The process that owns the drive, for a later drive to find it should
    // this one be left mounted.
    write_bytes(dir_.file("owner"), process_mark(std::to_string(::getpid())) + "\n");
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
