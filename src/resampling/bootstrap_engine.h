#pragma once
// The replicate loop of a bootstrap, on every core.
//
// Replicates are independent once their members are known, so the loop
// splits b = 1..B into one contiguous chunk per thread. Each thread builds
// its replicates on a replicate workspace of its own and runs the replicate
// steps on it (Life01Boot, life03Boot, CalStageDailyConsumpBoot, Life04Boot,
// Life05Boot and, with an SASD file, the stable distribution); replicate b
// writes row b of the replicate tables and nothing else. Random members come
// from the stream of (run seed, b), so the tables, and every file written
// from them afterwards in b order, are the same whatever the thread count.
//
// Afterwards replicate B is computed once more on the store's own
// workspace, so that the store holds B's cohort, age-stage tables and
// per-replicate scalars as a serial run leaves them.
#include <cstdint>
#include <functional>
#include <string>

#include "store/lifetabl.h"

// The thread count of a bootstrap: PRADAMO_THREADS when it is a whole number
// of 1 or more, else every hardware thread.
int bootstrap_threads();

struct BootstrapRun {
    int replicates = 0;         // B, 1..100000
    int members = 0;            // n, members per replicate
    bool same_samples = false;  // members: sample b of file no. 11; else drawn
    std::uint64_t seed = 0;     // the run's seed of the random draws
    int threads = 1;
    // One more step per replicate, after the replicate steps (the stable
    // distribution of an SASD run), with its flow-record name; may be empty.
    // It runs on several threads at once: it may write row w.BootNo only.
    std::function<void(ReplicateWorkspace&, const ReplicateInputs&)> extra_step;
    std::string extra_trace_name;
    // Called on the calling thread, in order, for b = 1000, 2000, ... below B
    // once at least b replicates are complete; may be empty.
    std::function<void(int)> progress;
};

// Runs replicates 1..B into the replicate tables, which must be sized for
// the run (size_replicate_tables), with the observed cohort of
// InputDataForBootstrap in the store. BootSampleIndiv gets replicate B's
// members. The flow record gets the lines of replicate 1's steps. A fault in
// any replicate stops the run and is thrown here.
void run_bootstrap_replicates(lifetabl& s, const BootstrapRun& run);
