#include "resampling/bootstrap_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "cohort/command_outputs.h"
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

namespace {

constexpr const char* kNothingChanged = "\n\nThe bootstrap was not run; nothing was changed.";

}  // namespace

std::variant<BootstrapFiles, BootstrapFilesRefused> check_bootstrap_files(lifetabl& s, BootstrapMode mode) {
    OutputPlan plan{"The bootstrap", {}, {}, "of an earlier bootstrap "};
    for (const std::string& tail : bootstrap_file_tails(s, mode)) plan.written.push_back(s.BaseName + tail);
    // What an earlier bootstrap wrote goes, those the run writes too, so
    // that a run that fails half way leaves none of an earlier run's files
    // beside its own.
    for (const std::string& tail : every_bootstrap_file_tail(s)) plan.removed.push_back(s.BaseName + tail);
    auto checked = plan_outputs(s, std::move(plan));
    if (auto* refused = std::get_if<OutputRefusal>(&checked))
        return BootstrapFilesRefused{refused->message + kNothingChanged};
    return BootstrapFiles{std::move(std::get<std::vector<std::string>>(checked))};
}

void remove_bootstrap_files(const BootstrapFiles& files) {
    for (const std::string& path : files.removed)
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            throw FileError::cannot_remove(path, std::strerror(errno));
}
