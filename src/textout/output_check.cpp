/*
 * Checks a command's output plan before anything in the folder changes. Each written name and its
 * temporary name are measured against the length limits first. Then the folder of the first path
 * must be writable. Then each written name, temporary name and removed name is judged against what
 * stands under it now. Inputs are matched by device and inode, so a link or another hard link to
 * an input counts as that input. The result is the paths to remove before writing, or the first
 * refusal met.
 */
#include "textout/output_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "textout/file_naming.h"
#include "textout/file_table.h"

// In a mode 1777 folder owned by root, user 1000 may not remove a file of user 1001, while user 0,
// the file's owner or the folder's owner may.
bool may_remove_from(mode_t folder_mode, uid_t folder_owner, uid_t file_owner, uid_t user) {
    return user == 0 || (folder_mode & S_ISVTX) == 0 || file_owner == user || folder_owner == user;
}

std::string folder_of(const std::string& path) {
    const std::size_t start = name_start(path);
    // For "out.txt" the name starts at 0 and gives "."; for "/out.txt" it starts at 1 and gives
    // "/"; for "dir/out.txt" it gives "dir", without the slash.
    if (start == 0) return ".";
    return start == 1 ? "/" : path.substr(0, start - 1);
}

std::size_t name_bytes(const std::string& path) {
    return path.size() - name_start(path);
}

namespace {

// Pairs a session input with its stat, taken once so that each path checked compares only device
// and inode.
struct Input {
    const SessionInput* input;
    struct stat st;
};

// The input that the entry at `path` is, through a link or as another name
// of the same file, if any.
const SessionInput* input_at(const std::vector<Input>& inputs, const std::string& path) {
    struct stat st;
    // stat follows links, so a link to an input resolves to the input's device and inode; a path
    // that does not resolve matches no input.
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    for (const Input& in : inputs)
        if (in.st.st_dev == st.st_dev && in.st.st_ino == st.st_ino) return in.input;
    return nullptr;
}

}  // namespace

std::variant<std::vector<std::string>, OutputRefusal> check_outputs(const OutputPlan& plan,
                                                                    const std::vector<SessionInput>& inputs) {
    std::vector<std::string> removed;
    // With nothing to write or remove, not even the folder is checked.
    if (plan.written.empty() && plan.removed.empty()) return removed;
    const std::string would = plan.subject + " would write the file\n";
    const auto refused = [](std::string why) { return OutputRefusal{std::move(why)}; };

    // Names first: a name that cannot be made says more than its folder.
    for (const std::string& path : plan.written) {
        if (name_bytes(path) > MaxFileNameBytes)
            return refused(would + path + "\nwhose name is longer than the " +
                           std::to_string(MaxFileNameBytes) +
                           " bytes a file name may have. Please give the data file a shorter name.");
        // The temporary name is longer than the name it stands for, so it is the one measured
        // against the path limit.
        if (temporary_name(path).size() > MaxPathBytes)
            return refused(would + path + "\nwhose path, with the ending \"" + std::string(TemporarySuffix) +
                           "\" it has while it is written, is longer than the " +
                           std::to_string(MaxPathBytes) +
                           " bytes a path may have. Please give the data file a shorter name, or move it "
                           "into a folder of a shorter path.");
    }

    const std::string folder = folder_of(plan.written.empty() ? plan.removed.front() : plan.written.front());
    struct stat folder_st;
    // errno in the message is that of whichever of access or stat failed.
    if (::access(folder.c_str(), W_OK | X_OK) != 0 || ::stat(folder.c_str(), &folder_st) != 0)
        return refused(plan.subject + " cannot write its files into the folder\n" + folder + "\n(" +
                       std::strerror(errno) + ").");

    std::vector<Input> looked_at;
    for (const SessionInput& in : inputs) {
        Input i{&in, {}};
        // An input with an empty path or one that cannot be stat'ed cannot match any entry.
        if (!in.path.empty() && ::stat(in.path.c_str(), &i.st) == 0) looked_at.push_back(i);
    }
    // The effective user is the one the system checks a removal against.
    const uid_t user = ::geteuid();
    // Keeps a path from being listed twice when a removed name or its temporary name is also a
    // written path's temporary name.
    std::set<std::string> noted;

    // What `path` holds now, when it is to be written (replaced) or removed:
    // a refusal, or nothing (with `path` noted for the removal when it
    // stands and is to go before the command writes).
    const auto look_at = [&](const std::string& path, bool written,
                             bool remove) -> std::optional<OutputRefusal> {
        struct stat st;
        // lstat does not follow links, so a link is judged as a link here while input_at judges
        // where it leads; a name with nothing under it passes.
        if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
        const SessionInput* input = input_at(looked_at, path);
        const bool regular_or_link = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
        // A name that is only removed is left alone, not refused, when it is an input, a folder or
        // a special file.
        if (!written && (input || !regular_or_link)) return std::nullopt;  // spared, never written
        if (input)
            return refused(would + path + "\nover " + input->role + "\n" + input->path +
                           "\nwhich this session reads. Please move or rename that file.");
        if (S_ISDIR(st.st_mode))
            return refused(
                would + path +
                "\nbut a folder of that name stands in its place. Please move or rename that folder.");
        if (!regular_or_link)
            return refused(would + path + "\nbut " + special_kind_at(path) +
                           " of that name stands in its place. Please move or rename it.");
        // Applies to written names too: renaming over a name removes the entry that stood there.
        if (!may_remove_from(folder_st.st_mode, folder_st.st_uid, st.st_uid, user))
            return refused("The file\n" + path + "\n" + plan.earlier + "cannot be " +
                           (written ? "replaced" : "removed") +
                           ": another user owns it, and in this folder only a file's owner may remove it.");
        // Only temporary and removed names are queued; a written name itself is replaced by the
        // rename at close.
        if (remove && noted.insert(path).second) removed.push_back(path);
        return std::nullopt;
    };

    for (const std::string& path : plan.written) {
        if (auto refusal = look_at(path, true, false)) return *refusal;
        // A temporary name may hold what a killed run left, so it is queued for removal.
        if (auto refusal = look_at(temporary_name(path), true, true)) return *refusal;
    }
    for (const std::string& path : plan.removed) {
        // No run could have written a name longer than the limits.
        if (name_bytes(path) > MaxFileNameBytes || temporary_name(path).size() > MaxPathBytes) continue;
        for (const std::string& name : {path, temporary_name(path)})
            if (auto refusal = look_at(name, false, true)) return *refusal;
    }
    return removed;
}
