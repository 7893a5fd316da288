#include "resampling/bootstrap_engine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/large_memory.h"
#include "resampling/bootstrap_replicates.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"

ThreadCount thread_count_from(const char* variable, int hardware_threads) {
    const int hardware = std::max(hardware_threads, 1);
    ThreadCount count{hardware, {}};
    if (variable == nullptr) return count;
    const int most = std::max(8, hardware);
    const std::string text = variable;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    const bool whole = !text.empty() && end == text.c_str() + text.size() && errno == 0 &&
                       std::isdigit(static_cast<unsigned char>(text.front()));
    if (whole && n >= 1 && n <= most) {
        count.threads = static_cast<int>(n);
        return count;
    }
    count.refused = "PRADAMO_THREADS=\"" + text + "\" is not a whole number from 1 to " +
                    std::to_string(most) + "; the bootstrap uses " + std::to_string(hardware) + " threads.";
    return count;
}

int bootstrap_threads() {
    const ThreadCount count = thread_count_from(std::getenv("PRADAMO_THREADS"),
                                                static_cast<int>(std::thread::hardware_concurrency()));
    if (!count.refused.empty()) std::fprintf(stderr, "%s\n", count.refused.c_str());
    return count.threads;
}

namespace {

// Where a thread's replicates take their members from: the replicate's own
// stream, or the companion program's sample b as the check read it
// (LifeTableBootSample, row b).
struct MemberSource {
    std::vector<std::uint16_t> members;  // a drawn replicate's
};

// What every replicate of the run reads besides its workspace.
struct RunInputs {
    const lifetabl& s;
    const BootstrapRun& run;
    const ReplicateInputs& in;
    const ObservedTerms& terms;
};

// Replicate b from its members to its rows, on workspace w.
void compute_replicate(lifetabl& s, const RunInputs& r, ReplicateWorkspace& w, int b, ReplicateBuild how,
                       MemberSource& source) {
    const BootstrapRun& run = r.run;
    const int n = run.members;
    const std::uint16_t* members = source.members.data();
    if (run.same_samples)
        members = s.LifeTableBootSample.row(b);
    else
        draw_members(run.seed, b, s.NOriginal, n, source.members.data());
    w.BootNo = b;
    build_replicate(w, s, r.terms, members, n, how);
    run_replicate_steps(w, r.in, s);
    if (run.extra_step) run.extra_step(w, r.in);
}

MemberSource member_source(const lifetabl& s, const BootstrapRun& run) {
    if (run.same_samples &&
        (s.LifeTableBootSample.first_row() != 1 || s.LifeTableBootSample.rows() < run.replicates ||
         s.LifeTableBootSample.members() != run.members))
        throw std::logic_error("the companion samples in the store do not hold " +
                               std::to_string(run.replicates) + " samples of " + std::to_string(run.members) +
                               " members");
    MemberSource source;
    if (!run.same_samples) source.members.resize(static_cast<std::size_t>(run.members));
    return source;
}

// A thread's own workspace, built in the thread so that its memory is first
// touched there, and given back to the system when the thread ends. The
// builder and the steps write everything a replicate reads but the cohort's
// life spans: random members keep the basic run's.
void start_workspace(ReplicateWorkspace& w, const lifetabl& s) {
    w.LifeSpan = s.LifeSpan;
    w.MaxLifeIndex = s.MaxLifeIndex;
    w.MaxAge = s.MaxAge;
}

// Replicates are handed out in blocks of this many: small enough that the
// threads finish together, large enough that taking one costs nothing.
constexpr int kBlock = 32;

// What the worker threads share with the thread that waits for them.
// The counters the workers write and the flag they read stand on cache lines
// of their own, so that no thread's replicates wait on another's writes.
struct Progress {
    std::mutex mutex;
    std::condition_variable changed;
    alignas(64) std::atomic<int> done{0};
    alignas(64) std::atomic<bool> stop{false};
    int finished_threads = 0;
    std::exception_ptr fault;
};

// Stops and joins the workers however the waiting thread leaves (a fault
// there gives up the samples file too, so that no worker waits on it).
struct Workers {
    Progress& progress;
    SamplesFileWriter* samples;
    std::vector<std::thread> threads;
    ~Workers() { join(); }
    void join() {
        if (threads.empty()) return;
        if (std::uncaught_exceptions() > 0) {
            progress.stop = true;
            if (samples) samples->stop();
        }
        for (std::thread& t : threads) t.join();
        threads.clear();
    }
};

}  // namespace

void run_bootstrap_replicates(lifetabl& s, const BootstrapRun& run) {
    const int total = run.replicates;
    if (total < 1) return;
    // What each observed individual adds to a replicate, worked out once.
    ObservedTerms terms;
    observed_terms(s, terms);
    ReplicateInputs in = replicate_inputs(s);
    in.GrowthTables = run.growth_tables;
    in.WorkspaceCells = false;
    in.observed = &terms;
    const RunInputs inputs{s, run, in, terms};

    // Replicate 1's steps, as the serial path traces them.
    Trace(s, run.same_samples ? "BootstrapSameAsLifeTable" : "Bootstrap");
    for (const char* step : {"life01Boot", "life03Boot", "life04Boot", "life05Boot"}) Trace(s, step);
    if (run.extra_step && !run.extra_trace_name.empty()) Trace(s, run.extra_trace_name);

    ReplicateBuild how;
    how.recompute_life_span = run.same_samples;
    const int blocks = (total + kBlock - 1) / kBlock;
    const int threads = std::clamp(run.threads, 1, blocks);
    Progress progress;
    std::atomic<int> next_block{0};

    Workers workers{progress, run.samples, {}};
    for (int t = 0; t < threads; ++t) {
        workers.threads.emplace_back([&] {
            try {
                const platform::LargeObject<ReplicateWorkspace> w;
                start_workspace(*w, s);
                MemberSource source = member_source(s, run);
                for (;;) {
                    if (progress.stop.load(std::memory_order_relaxed)) break;
                    const int k = next_block.fetch_add(1, std::memory_order_relaxed);
                    if (k >= blocks) break;
                    const int first = 1 + k * kBlock;
                    const int last = std::min(total, first + kBlock - 1);
                    std::string records;
                    if (run.samples) records = run.samples->buffer();
                    for (int b = first; b <= last; ++b) {
                        compute_replicate(s, inputs, *w, b, how, source);
                        if (run.samples)
                            append_samples_record(records, b, source.members.data(), run.members);
                    }
                    if (run.samples) {
                        run.samples->put(first, last, std::move(records));
                        if (run.samples->failed()) progress.stop = true;
                    }
                    const int count = last - first + 1;
                    const int before = progress.done.fetch_add(count, std::memory_order_acq_rel);
                    if ((before + count) / 1000 != before / 1000) progress.changed.notify_one();
                }
            } catch (...) {
                {
                    std::lock_guard lock(progress.mutex);
                    if (!progress.fault) progress.fault = std::current_exception();
                    progress.stop = true;
                }
                // The samples file waits in vain for this thread's block:
                // threads waiting to put theirs must not wait for it.
                if (run.samples) run.samples->stop();
            }
            std::lock_guard lock(progress.mutex);
            ++progress.finished_threads;
            progress.changed.notify_one();
        });
    }

    // The window's thread shows the progress while the workers compute.
    int next_report = 1000;
    for (;;) {
        bool all_finished;
        {
            std::unique_lock lock(progress.mutex);
            progress.changed.wait_for(lock, std::chrono::milliseconds(20), [&] {
                return progress.finished_threads == threads ||
                       (next_report < total && progress.done.load() >= next_report);
            });
            all_finished = progress.finished_threads == threads;
        }
        if (progress.stop) break;
        const int done = progress.done.load();
        for (; next_report < total && next_report <= done; next_report += 1000)
            if (run.progress) run.progress(next_report);
        if (all_finished) break;
    }
    workers.join();
    if (progress.fault) std::rethrow_exception(progress.fault);
    if (run.samples) run.samples->throw_if_failed();
    for (; next_report < total; next_report += 1000)
        if (run.progress) run.progress(next_report);

    // The store keeps the last replicate, with its members, their codes and
    // daily values, and its g(x,j) and d(x,j).
    how.keep_records = true;
    ReplicateInputs full = replicate_inputs(s);
    full.observed = &terms;
    const RunInputs last_inputs{s, run, full, terms};
    MemberSource source = member_source(s, run);
    compute_replicate(s, last_inputs, s.workspace(), total, how, source);
    const std::uint16_t* members =
        run.same_samples ? s.LifeTableBootSample.row(total) : source.members.data();
    for (int k = 1; k <= run.members; ++k) s.BootSampleIndiv(total, k) = members[k - 1];
}
