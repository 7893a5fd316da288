#include "support/exfat_drive.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The tools live in the superuser's folders, which a test's PATH may lack:
// those first, then PATH's.
const std::string SuperuserFolders = "/usr/local/sbin:/usr/sbin:/sbin";

std::string search_path() {
    const char* path = std::getenv("PATH");
    return path && *path ? SuperuserFolders + ":" + path : SuperuserFolders;
}

// The program `tool` as the search path finds it; empty when it is not there.
std::string tool_path(const std::string& tool) {
    std::istringstream folders(search_path());
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;  // the current folder's programs are none of the drive's tools
        const std::string path = folder + "/" + tool;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0)
            return path;
    }
    return "";
}

bool installed(const std::string& tool) {
    return !tool_path(tool).empty();
}

// Runs the tool `args[0]` with the arguments `args`, each handed over as it
// is (no shell reads them), under a time limit: after 30 seconds it and what
// it started are asked to end, 5 seconds later killed, so that a drive's
// tool never holds a test up for ever. It sees the search path as its PATH,
// no input, and prints its errors nowhere. What it printed, or nullopt when
// it could not be run, failed or ran out of time.
std::optional<std::string> run(const std::vector<std::string>& args) {
    const std::string tool = tool_path(args.at(0));
    if (tool.empty()) return std::nullopt;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment{"PATH=" + search_path()};
    for (char** entry = environ; *entry; ++entry)
        if (!std::string(*entry).starts_with("PATH=")) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawnattr_init(&attributes);
    // A group of its own, for the time limit to end it with what it started;
    // no signal blocked, and the ending ones at their defaults, whatever this
    // process does with them.
    sigset_t none, ending;
    sigemptyset(&none);
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGPIPE);
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &ending);
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, tool.c_str(), &actions, &attributes, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (started != 0) {
        ::close(out[0]);
        return std::nullopt;
    }

    // Its output read as it comes, until it ends; past the time limit it is
    // asked to end, and then killed. A process it left running (a file
    // system's) may keep the pipe open: once the tool has ended, only what
    // is already there is read.
    const auto ask_at = std::chrono::steady_clock::now() + 30s, kill_at = ask_at + 5s;
    std::string printed;
    std::array<char, 256> buf{};
    const auto read_some = [&] {
        const ssize_t n = ::read(out[0], buf.data(), buf.size());
        if (n > 0) printed.append(buf.data(), static_cast<std::size_t>(n));
        return n > 0 || (n < 0 && errno == EINTR);
    };
    bool reading = true, asked = false, killed = false;
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) break;
        if (ended < 0 && errno != EINTR) {
            ::close(out[0]);
            return std::nullopt;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= kill_at) {
            ::kill(-pid, SIGKILL);
            killed = true;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        if (now >= ask_at && !asked) {
            ::kill(-pid, SIGTERM);
            asked = true;
        }
        pollfd ready{out[0], POLLIN, 0};
        if (reading && ::poll(&ready, 1, 10) > 0)
            reading = read_some();
        else if (!reading)
            std::this_thread::sleep_for(10ms);
    }
    ::fcntl(out[0], F_SETFL, O_NONBLOCK);
    while (reading && read_some()) {
    }
    ::close(out[0]);
    if (asked || killed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == ' ')) printed.pop_back();
    return printed;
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

// Detaches the loop device `loop` if it still holds the image `image`: once
// detached, the device may hold another drive's image.
void detach(const std::string& loop, const std::string& image) {
    if (run({"losetup", "-n", "-O", "BACK-FILE", loop}) == image) run({"losetup", "-d", loop});
}

// Removes what a drive made in its folder, each by its name: the owner file,
// the image, the mount point once nothing is mounted there, and then the
// folder if that left it empty. Nothing else is removed, and no other file
// system mounted in there is entered.
void remove_made(const fs::path& folder) {
    std::error_code error;
    for (const char* name : {"owner", "exfat.img", "drive"}) fs::remove(folder / name, error);
    fs::remove(folder, error);
}

// Drives that test processes ended before undoing them left mounted (see
// the header): each unmounted, its loop device detached when it still holds
// that drive's image, and what it made in its folder removed once nothing
// is mounted there.
void undo_left_drives() {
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
        if (!run({"umount", m.point})) run({"umount", "-l", m.point});
        if (m.source.starts_with("/dev/loop")) detach(m.source, (folder / "exfat.img").string());
        if (!listed(m.point)) remove_made(folder);
    }
}

std::string random_folder_name() {
    std::random_device rd;
    return "pradamo-test-" + std::to_string(rd()) + std::to_string(rd());
}

}  // namespace

ExfatDrive::ExfatDrive() : ExfatDrive(random_folder_name()) {}

ExfatDrive::ExfatDrive(const std::string& folder_name) {
    mounted_ = set_up(folder_name);
}

bool ExfatDrive::set_up(const std::string& folder_name) {
    const auto no = [this](std::string why) {
        why_not_ = std::move(why);
        return false;
    };
    if (::geteuid() != 0) return no("mounting a drive needs the superuser");
    if (::access("/dev/fuse", R_OK | W_OK) != 0) return no("there is no /dev/fuse");
    if (::access("/dev/loop-control", R_OK | W_OK) != 0) return no("there are no loop devices");
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse", "losetup", "umount"})
        if (!installed(tool))
            return no(std::string(tool) + " is not installed (packages exfatprogs, exfat-fuse)");
    undo_left_drives();
    // The folder as the mount table and the loop device will name it, for
    // the drive to know its own there.
    std::error_code error;
    const fs::path temp = fs::weakly_canonical(fs::temp_directory_path(error), error);
    if (error) return no("there is no temporary folder (" + error.message() + ")");
    const fs::path dir = temp / folder_name;
    if (!fs::create_directory(dir, error))
        return no("the folder " + dir.string() +
                  (error ? " cannot be made (" + error.message() + ")" : " is there already"));
    dir_ = dir;
    image_ = (dir_ / "exfat.img").string();
    mount_point_ = (dir_ / "drive").string();
    // The process that owns the drive, for a later drive to find it should
    // this one be left mounted.
    write_bytes((dir_ / "owner").string(), process_mark(std::to_string(::getpid())) + "\n");
    write_bytes(image_, "");
    fs::resize_file(image_, 8 << 20, error);
    if (!error) fs::create_directory(mount_point_, error);
    if (error) return no("the image file or the mount point cannot be made");
    if (!run({"mkfs.exfat", image_})) return no("mkfs.exfat failed");
    const std::optional<std::string> loop = run({"losetup", "-f", "--show", image_});
    if (!loop || loop->empty()) return no("no loop device could be set up (losetup -f failed)");
    loop_ = *loop;
    if (!run({"mount.exfat-fuse", loop_, mount_point_}) || !is_mount_point(mount_point_))
        return no("mount.exfat-fuse could not mount the image");
    return true;
}

ExfatDrive::~ExfatDrive() {
    if (dir_.empty()) return;
    if (is_mount_point(mount_point_) && !run({"umount", mount_point_})) run({"umount", "-l", mount_point_});
    // Detached once the file system's process lets go of it, if it has not.
    if (!loop_.empty()) detach(loop_, image_);
    // A drive that is still mounted stays whole, for the next drive to undo
    // once this process has ended.
    if (!listed(mount_point_)) remove_made(dir_);
}
