#include "resampling/bootstrap_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>

#include "resampling/bootstrap_result_files.h"
#include "resampling/bootstrap_summary.h"
#include "resampling/normal_density_curves.h"
#include "resampling/sasd_tables.h"
#include "textout/file_table.h"

std::vector<std::string> bootstrap_file_tails(const lifetabl& s, BootstrapMode mode) {
    std::vector<std::string> tails;
    if (mode.sasd) {
        tails.emplace_back(SasdTableTail);
        tails.emplace_back(SasdPredationTableTail);
    }
    if (!mode.same_samples) tails.emplace_back(SamplesFileTail);
    tails.emplace_back(BootReportTail);
    for (std::string& tail : bootstrap_result_file_tails(s, mode.sasd)) tails.push_back(std::move(tail));
    // The curves are offered after a run with an SASD file only.
    if (mode.sasd)
        for (std::string& tail : normal_density_file_tails(s)) tails.push_back(std::move(tail));
    // Two stages of one label would give two slots one name.
    std::set<std::string> seen;
    std::erase_if(tails, [&seen](const std::string& t) { return !seen.insert(t).second; });
    return tails;
}

std::vector<std::string> every_bootstrap_file_tail(const lifetabl& s) {
    std::vector<std::string> every;
    std::set<std::string> seen;
    for (const BootstrapMode mode :
         {BootstrapMode{false, false}, BootstrapMode{true, false}, BootstrapMode{true, true}})
        for (std::string& tail : bootstrap_file_tails(s, mode))
            if (seen.insert(tail).second) every.push_back(std::move(tail));
    return every;
}

bool may_remove_from(mode_t folder_mode, uid_t folder_owner, uid_t file_owner, uid_t user) {
    return user == 0 || (folder_mode & S_ISVTX) == 0 || file_owner == user || folder_owner == user;
}

namespace {

constexpr const char* kNothingChanged = "\n\nThe bootstrap was not run; nothing was changed.";

// The folder of BaseName; "." for a name without one.
std::string folder_of(const std::string& base_name) {
    const std::size_t slash = base_name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : base_name.substr(0, slash);
}

std::size_t name_bytes(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path.size() : path.size() - slash - 1;
}

// A file the session reads, which no run may write over or remove.
struct Input {
    const char* role;
    std::string path;
    struct stat st;
};

std::vector<Input> session_inputs(const lifetabl& s) {
    std::vector<Input> inputs;
    const std::pair<const char*, const std::string*> all[] = {{"the data file", &s.DataFile},
                                                              {"the SASD file", &s.SASDFile},
                                                              {"file no. 11", &s.LifeTableBootFile}};
    for (const auto& [role, path] : all) {
        Input in{role, *path, {}};
        if (!path->empty() && ::stat(path->c_str(), &in.st) == 0) inputs.push_back(in);
    }
    return inputs;
}

// The input that the entry at `path` is (through a link too), if any.
const Input* input_at(const std::vector<Input>& inputs, const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    for (const Input& in : inputs)
        if (in.st.st_dev == st.st_dev && in.st.st_ino == st.st_ino) return &in;
    return nullptr;
}

}  // namespace

std::variant<BootstrapFiles, BootstrapFilesRefused> check_bootstrap_files(const lifetabl& s,
                                                                          BootstrapMode mode) {
    const auto refused = [](const std::string& why) { return BootstrapFilesRefused{why + kNothingChanged}; };
    const std::string folder = folder_of(s.BaseName);
    struct stat folder_st;
    if (::access(folder.c_str(), W_OK | X_OK) != 0 || ::stat(folder.c_str(), &folder_st) != 0)
        return refused("The bootstrap cannot write its files into the folder\n" + folder + "\n(" +
                       std::strerror(errno) + ").");
    const std::vector<Input> inputs = session_inputs(s);
    const uid_t user = ::geteuid();

    BootstrapFiles files;
    // What `path` holds now, when it is to be removed or replaced: a refusal,
    // or nothing (with `path` noted for the removal when it exists).
    const auto look_at = [&](const std::string& path, bool written) -> std::optional<BootstrapFilesRefused> {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
        const Input* input = input_at(inputs, path);
        if (input && !written) return std::nullopt;  // spared, never written
        if (input)
            return refused("The bootstrap would write the file\n" + path + "\nover " + input->role + "\n" +
                           input->path + "\nwhich this session reads. Please move or rename that file.");
        if (S_ISDIR(st.st_mode)) {
            if (!written) return std::nullopt;  // a folder is never removed
            return refused(
                "The bootstrap would write the file\n" + path +
                "\nbut a folder of that name stands in its place. Please move or rename that folder.");
        }
        if (!may_remove_from(folder_st.st_mode, folder_st.st_uid, st.st_uid, user))
            return refused("The file\n" + path + "\nof an earlier bootstrap cannot be " +
                           (written ? "replaced" : "removed") +
                           ": another user owns it, and in this folder only a file's owner may remove it.");
        files.removed.push_back(path);
        return std::nullopt;
    };

    std::set<std::string> written;
    for (const std::string& tail : bootstrap_file_tails(s, mode)) {
        const std::string path = s.BaseName + tail;
        if (name_bytes(path) > MaxFileNameBytes)
            return refused("The bootstrap would write the file\n" + path +
                           "\nwhose name is longer than the " + std::to_string(MaxFileNameBytes) +
                           " bytes a file name may have. Please give the data file a shorter name.");
        written.insert(tail);
        for (const std::string& name : {path, temporary_name(path)})
            if (auto refusal = look_at(name, true)) return *refusal;
    }
    for (const std::string& tail : every_bootstrap_file_tail(s)) {
        if (written.count(tail)) continue;
        const std::string path = s.BaseName + tail;
        if (name_bytes(path) > MaxFileNameBytes) continue;  // no run could have written it
        for (const std::string& name : {path, temporary_name(path)})
            if (auto refusal = look_at(name, false)) return *refusal;
    }
    return files;
}

void remove_bootstrap_files(const BootstrapFiles& files) {
    for (const std::string& path : files.removed)
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            throw FileError::cannot_remove(path, std::strerror(errno));
}
