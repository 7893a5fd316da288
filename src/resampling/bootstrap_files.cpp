#include "resampling/bootstrap_files.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "textout/file_table.h"

namespace fs = std::filesystem;

const std::vector<BootstrapFileName>& bootstrap_file_names() {
    static const std::vector<BootstrapFileName> names = {
        // The stable age-stage distribution tables, first of all.
        {"_0D_Stable age-stage distribution.txt", nullptr},
        {"_0E_Stable age-stage predation rate.txt", nullptr},
        // The samples file of random mode and the summary report.
        {"_11_Boot_samples.txt", nullptr},
        {"_0B_Boot_Output.txt", nullptr},
        // The value files.
        {"_4_Boot_C0.txt", nullptr},
        {"_5_Boot_Psi_Stable Predation.txt", nullptr},
        {"_6_Boot_Omega_Finite predation.txt", nullptr},
        {"_7_Boot_Qp.txt", nullptr},
        {"_7a_Boot_Qp with serial no.txt", nullptr},
        // The stage files, by family.
        {"_boot-U_", " duration_column.txt"},
        {"_boot-X1_Stage consumption per survived insect Pj_", ".txt"},
        {"_boot-X_Stage consumption per Enterred insect Uj_", "_column.txt"},
        {"_boot-Y_Stage consumption_Sex_", "_column.txt"},
        {"_boot-V_", "_column.txt"},
        {"_24_Boot_Stage daily pred-", ".txt"},
        {"_boot-W_Stage net consumption-", "_column.txt"},
        // The frequency file and the normal density curves.
        {"_9_boot-C0 frequency.txt", nullptr},
        {"_22_boot-", "-Normal density.txt"},
    };
    return names;
}

bool is_bootstrap_file(const std::string& stem, const std::string& name) {
    std::string_view rest(name);
    if (!rest.starts_with(stem)) return false;
    rest.remove_prefix(stem.size());
    if (rest.ends_with(TemporarySuffix)) rest.remove_suffix(TemporarySuffix.size());
    for (const BootstrapFileName& n : bootstrap_file_names()) {
        if (!n.tail) {
            if (rest == n.head) return true;
            continue;
        }
        const std::string_view head(n.head), tail(n.tail);
        if (rest.size() >= head.size() + tail.size() && rest.starts_with(head) && rest.ends_with(tail))
            return true;
    }
    return false;
}

namespace {

// The files the session read, which a bootstrap never removes.
bool read_in_session(const lifetabl& s, const fs::path& file) {
    for (const std::string* input : {&s.DataFile, &s.SASDFile, &s.LifeTableBootFile}) {
        std::error_code ec;
        if (!input->empty() && fs::equivalent(file, fs::path(*input), ec)) return true;
    }
    return false;
}

}  // namespace

void remove_bootstrap_files(const lifetabl& s) {
    const fs::path base(s.BaseName);
    const std::string stem = base.filename().string();
    const fs::path folder = base.has_parent_path() ? base.parent_path() : fs::path(".");
    std::error_code ec;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (!is_bootstrap_file(stem, file.filename().string())) continue;
        std::error_code kind;
        if (it->is_directory(kind) && !it->is_symlink(kind)) continue;
        if (!read_in_session(s, file)) found.push_back(file);
    }
    if (ec)
        throw FileError::cannot_remove(s.BaseName + "_...", "its folder cannot be listed: " + ec.message());
    for (const fs::path& file : found) {
        std::error_code removed;
        fs::remove(file, removed);
        if (removed) throw FileError::cannot_remove(file.string(), removed.message());
    }
}
