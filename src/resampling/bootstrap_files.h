#pragma once
// The files a bootstrap writes beside its data file, by their exact names,
// and what must hold before it touches the folder.
//
// A run first removes what an earlier bootstrap of the same data file wrote,
// so that its result files never stand beside an earlier run's files of the
// same data file that it does not write itself (an earlier SASD run's Psi
// file beside a random run's C0 file, say). It removes exact names only: the
// names a bootstrap of this data file writes in any mode, computed from the
// cohort's stage names and sex lines (every stage slot, every curve label),
// and their temporary names (what a killed run left). Nothing else of the
// folder is touched: a copy or a renamed result file, another data file's
// files, files named for stages the data file no longer has, a folder. Files
// the Basic Run, the finite predation rate or the jackknife wrote are not a
// bootstrap's and stay.
//
// Before it removes anything, the run checks that it can finish what it
// begins (all or nothing), with the checks every command makes
// (textout/output_check.h): every name it writes fits the file system's
// limits, none is a folder, a named pipe, a socket, a device or one of the
// session's inputs (the data file, the SASD file, file no. 11), the folder
// can be written, and every file to be removed or replaced may be removed by
// this user.
#include <string>
#include <variant>
#include <vector>

#include "store/lifetabl.h"
#include "textout/output_check.h"

inline constexpr const char* SamplesFileTail = "_11_Boot_samples.txt";

// The kind of run, which decides which files it writes.
struct BootstrapMode {
    bool same_samples = false;  // on the companion program's samples (file no. 11)
    bool sasd = false;          // after an SASD file was read (always on the samples)
};

// What follows BaseName in the name of every file a bootstrap of the cohort
// in `s` can write in `mode`: those of every stage slot and curve, whether
// the run fills them or not. No name twice. The stage names are those of the
// data file's header as a bootstrap reads it (ReadObservedCohort), not the
// labels the Basic Run leaves in sex line 1 (cut to four bytes, never
// through a character: life_table_stage_label).
std::vector<std::string> bootstrap_file_tails(const lifetabl& s, BootstrapMode mode);
// The same over every mode.
std::vector<std::string> every_bootstrap_file_tail(const lifetabl& s);

// What a run does in its folder, once the checks have passed.
struct BootstrapFiles {
    std::vector<std::string> removed;  // paths of earlier files (and temporary files) to remove
};

// The checks above for a run in `mode` of the data file of BaseName; the
// files to remove, or the sentence for the box that refuses the run. A run
// that may go on has its names as the file table's plan (plan_outputs,
// cohort/command_outputs.h), which the writers with tables of their own
// take too.
struct BootstrapFilesRefused {
    std::string message;
};
std::variant<BootstrapFiles, BootstrapFilesRefused> check_bootstrap_files(lifetabl& s, BootstrapMode mode);

// Removes the files. Throws FileError naming a file that cannot be removed
// after all (the folder changed since the checks).
void remove_bootstrap_files(const BootstrapFiles& files);
