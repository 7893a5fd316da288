#pragma once
// The replicate loop of a bootstrap, on every core.
//
// Replicates are independent once their members are known. A crew of threads
// (platform::Crew, the calling thread among them) takes small blocks of
// consecutive replicates in turn from one counter, so every core works to the
// end of the loop whatever the others meet on the way. Each thread builds its
// replicate workspace itself, on its first block, and runs the replicate
// steps on it (Life01Boot, life03Boot, CalStageDailyConsumpBoot, Life04Boot,
// Life05Boot and, with an SASD file, the stable distribution). What a thread
// may change is in the types it gets: its own workspace, and the replicate
// tables (ReplicateRows), of which replicate b writes row b and nothing else;
// the rest of the store is const. Each row's memory (fresh from the system,
// reading as zero) is so first touched by the thread that computes it.
// Random members come from the stream of (run seed, b), so the tables, and
// every file written from them afterwards in b order, are the same whatever
// the thread count.
//
// Afterwards replicate B is computed once more on the store's own
// workspace, so that the store holds B's cohort, age-stage tables and
// per-replicate scalars as a serial run leaves them.
#include <cstdint>
#include <functional>
#include <string>

#include "resampling/samples_file_writer.h"
#include "store/lifetabl.h"

// The thread count a bootstrap asks for by PRADAMO_THREADS: a whole number
// from 1 to the larger of 8 and the machine's hardware threads. Without the
// variable, every hardware thread; a value outside that range or not a whole
// number gives every hardware thread too, and `refused` the line that says so.
struct ThreadCount {
    int threads = 1;
    std::string refused;  // empty when the variable was absent or accepted
};
ThreadCount thread_count_from(const char* variable, int hardware_threads);

// The thread count of a bootstrap on this machine, from PRADAMO_THREADS; a
// refused value is reported on standard error.
int bootstrap_threads();

struct BootstrapRun {
    int replicates = 0;         // B, 1..100000
    int members = 0;            // n, members per replicate
    bool same_samples = false;  // members: sample b of file no. 11; else drawn
    std::uint64_t seed = 0;     // the run's seed of the random draws
    // Threads of the loop, any number from 1 (the tests ask for 8 on every
    // machine); the command takes it from bootstrap_threads().
    int threads = 1;
    // g(x,j) and d(x,j) in every replicate, for an extra step that reads them;
    // otherwise only replicate B, the store's copy, has them.
    bool growth_tables = false;
    // One more step per replicate, after the replicate steps (the stable
    // distribution of an SASD run), with its flow-record name; may be null.
    // It runs on several threads at once, so it is a plain function, holding
    // nothing: it reads the store and writes row w.BootNo of `rows` only.
    using ExtraStep = void (*)(ReplicateWorkspace& w, const ReplicateInputs& in, const lifetabl& s,
                               SasdReplicateRows& rows);
    ExtraStep extra_step = nullptr;
    std::string extra_trace_name;
    // Random mode: the records of the samples file go here, block by block,
    // while the replicates run; may be null.
    SamplesFileWriter* samples = nullptr;
    // Called on the calling thread, in order, for b = 1000, 2000, ... below B
    // once at least b replicates are complete; may be empty.
    std::function<void(int)> progress;
};

// Runs replicates 1..B into the replicate tables, which must be sized for
// the run (size_replicate_tables; rows unset or zero), with the observed
// cohort of InputDataForBootstrap in the store. BootSampleIndiv gets
// replicate B's members. The flow record gets the lines of replicate 1's
// steps. A fault in any replicate, or in writing the samples, stops the run
// and is thrown here.
void run_bootstrap_replicates(lifetabl& s, const BootstrapRun& run);
