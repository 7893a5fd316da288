#include "resampling/bootstrap_engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "resampling/bootstrap_replicates.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"

int bootstrap_threads() {
    if (const char* text = std::getenv("PRADAMO_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n >= 1 && n <= 1024) return static_cast<int>(n);
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware == 0 ? 1 : static_cast<int>(hardware);
}

namespace {

// Where a thread's replicates take their members from: the replicate's own
// stream, or the companion program's sample b as the check read it
// (LifeTableBootSample, row b).
struct MemberSource {
    std::vector<std::uint16_t> members;  // a drawn replicate's
};

// Replicate b from its members to its rows, on workspace w.
void compute_replicate(lifetabl& s, const BootstrapRun& run, const ReplicateInputs& in, ReplicateWorkspace& w,
                       int b, ReplicateBuild how, MemberSource& source) {
    const int n = run.members;
    const std::uint16_t* members = source.members.data();
    if (run.same_samples)
        members = s.LifeTableBootSample.row(b);
    else
        draw_members(run.seed, b, s.NOriginal, n, source.members.data());
    w.BootNo = b;
    build_replicate(w, s, in.NumStages, members, n, how);
    Life01Boot(w, in, s);
    life03Boot(w, in);
    CalStageDailyConsumpBoot(w, in, s, s);
    Life04Boot(w, in, s);
    Life05Boot(w, in, s);
    if (run.extra_step) run.extra_step(w, in);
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

// Stops and joins the workers however the waiting thread leaves.
struct Workers {
    Progress& progress;
    std::vector<std::thread> threads;
    ~Workers() { join(); }
    void join() {
        if (threads.empty()) return;
        progress.stop = progress.stop || std::uncaught_exceptions() > 0;
        for (std::thread& t : threads) t.join();
        threads.clear();
    }
};

}  // namespace

void run_bootstrap_replicates(lifetabl& s, const BootstrapRun& run) {
    const int total = run.replicates;
    if (total < 1) return;
    const ReplicateInputs in = replicate_inputs(s);

    // Replicate 1's steps, as the serial path traces them.
    Trace(s, run.same_samples ? "BootstrapSameAsLifeTable" : "Bootstrap");
    for (const char* step : {"life01Boot", "life03Boot", "life04Boot", "life05Boot"}) Trace(s, step);
    if (run.extra_step && !run.extra_trace_name.empty()) Trace(s, run.extra_trace_name);

    ReplicateBuild how;
    how.recompute_life_span = run.same_samples;
    const int threads = std::clamp(run.threads, 1, total);
    Progress progress;
    std::vector<std::unique_ptr<ReplicateWorkspace>> spaces;
    for (int t = 0; t < threads; ++t) {
        spaces.push_back(std::make_unique<ReplicateWorkspace>(s.workspace()));
        spaces.back()->DailyConsumption.release();
    }

    Workers workers{progress, {}};
    for (int t = 0; t < threads; ++t) {
        const int first = 1 + static_cast<int>(static_cast<long long>(total) * t / threads);
        const int last = static_cast<int>(static_cast<long long>(total) * (t + 1) / threads);
        workers.threads.emplace_back([&, t, first, last] {
            try {
                MemberSource source = member_source(s, run);
                // Completed replicates are counted in steps of 50.
                constexpr int kStep = 50;
                int unreported = 0;
                const auto report = [&] {
                    const int before = progress.done.fetch_add(unreported, std::memory_order_acq_rel);
                    if ((before + unreported) / 1000 != before / 1000) progress.changed.notify_one();
                    unreported = 0;
                };
                for (int b = first; b <= last && !progress.stop.load(std::memory_order_relaxed); ++b) {
                    compute_replicate(s, run, in, *spaces[static_cast<std::size_t>(t)], b, how, source);
                    if (++unreported == kStep) report();
                }
                report();
            } catch (...) {
                std::lock_guard lock(progress.mutex);
                if (!progress.fault) progress.fault = std::current_exception();
                progress.stop = true;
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
    for (; next_report < total; next_report += 1000)
        if (run.progress) run.progress(next_report);

    // The store keeps the last replicate, with its members and their daily values.
    how.copy_daily = true;
    MemberSource source = member_source(s, run);
    compute_replicate(s, run, in, s.workspace(), total, how, source);
    const std::uint16_t* members =
        run.same_samples ? s.LifeTableBootSample.row(total) : source.members.data();
    for (int k = 1; k <= run.members; ++k) s.BootSampleIndiv(total, k) = members[k - 1];
}
