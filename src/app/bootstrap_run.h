#pragma once
// A bootstrap from its answers, beneath the command that asks them
// (cmdBootstrap_Click): the checks that come before anything on disk changes,
// the removal of an earlier run's files, the replicates with their progress on
// the main window, the summary report, the result files and the frequency
// file. The command shows what the run leaves; the benchmark and the tests
// call the run directly.
#include <string>
#include <variant>
#include <vector>

#include "resampling/bootstrap_files.h"
#include "ui/app_context.h"

// What the command asked.
struct BootstrapAnswers {
    bool detailed = false;      // the table of every replicate in the report
    bool same_samples = false;  // on the companion program's samples, already read into the store
    int replicates = 0;         // random mode: B
    int members = 0;            // random mode: n
    int threads = 1;            // the replicates and the result files on this many threads
};

// When each phase of the run ended, in seconds after it began (a steady
// clock, not the platform's). A phase the run did not have keeps 0.
struct BootstrapPhaseTimes {
    double preparation = 0;   // data file read again, files checked and removed, tables sized
    double replicates = 0;    // every replicate in the tables, the store holding replicate B
    double summary = 0;       // "_0B_Boot_Output.txt" closed
    double result_files = 0;  // the last result file closed
    double samples_file = 0;  // "_11_Boot_samples.txt" closed (random mode)
    double end = 0;           // the frequency file closed: the run's last file
};

struct BootstrapReport {
    std::vector<std::string> written;  // the files the run wrote, in the order they were closed
    BootstrapPhaseTimes times;
};

// Runs the bootstrap, or refuses it (the files check of bootstrap_files.h)
// with nothing changed on disk. The data file is read again first: one that
// no longer holds the Basic Run's cohort throws its DataError before anything
// is removed. Once the run has begun, a failure throws (a failed write names
// its file). The replicates are computed only while no resampling run has
// been done (ResamplingDone); the frequency file is written either way.
std::variant<BootstrapReport, BootstrapFilesRefused> run_bootstrap(AppContext& c, const BootstrapAnswers& a);
