#include "resampling/bootstrap_engine.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/crew.h"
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

// A thread's room for the members of the replicate in hand: drawn into it
// in random mode; in same-samples mode the members stand in row b of
// LifeTableBootSample and `members` stays empty.
struct MemberSource {
    std::vector<std::uint16_t> members;
};

// What every replicate of the run reads besides its workspace: the store as
// a const view, where its members come from, the inputs of its steps and the
// extra step. Nothing here lets a replicate's thread change anything (the
// progress display and the samples file of the run are not in it).
struct RunInputs {
    const lifetabl& s;
    const ReplicateInputs& in;
    const ObservedTerms& terms;
    int replicates = 0, members = 0;
    bool same_samples = false;
    std::uint64_t seed = 0;
    BootstrapRun::ExtraStep extra_step = nullptr;
};

RunInputs run_inputs(const lifetabl& s, const ReplicateInputs& in, const ObservedTerms& terms,
                     const BootstrapRun& run) {
    return {s, in, terms, run.replicates, run.members, run.same_samples, run.seed, run.extra_step};
}

// Replicate b from its members to its rows, on workspace w.
void compute_replicate(const RunInputs& r, const ReplicateRows& rows, ReplicateWorkspace& w, int b,
                       ReplicateBuild how, MemberSource& source) {
    const int n = r.members;
    const std::uint16_t* members = source.members.data();
    if (r.same_samples)
        members = r.s.LifeTableBootSample.row(b);
    else
        draw_members(r.seed, b, r.s.NOriginal, n, source.members.data());
    w.BootNo = b;
    build_replicate(w, r.s, r.terms, members, n, how);
    run_replicate_steps(w, r.in, rows);
    if (r.extra_step) r.extra_step(w, r.in, r.s, rows.sasd);
}

MemberSource member_source(const RunInputs& r) {
    const MemberTable& samples = r.s.LifeTableBootSample;
    if (r.same_samples &&
        (samples.first_row() != 1 || samples.rows() < r.replicates || samples.members() != r.members))
        throw std::logic_error("the companion samples in the store do not hold " +
                               std::to_string(r.replicates) + " samples of " + std::to_string(r.members) +
                               " members");
    MemberSource source;
    if (!r.same_samples) source.members.resize(static_cast<std::size_t>(r.members));
    return source;
}

// A thread's own workspace and members, built on the thread's first block so
// that their memory is first touched there, and given back to the system
// when the run ends. The builder and the steps write everything a replicate
// reads but the cohort's life spans: random members keep the basic run's.
struct ThreadRoom {
    explicit ThreadRoom(const RunInputs& r) : source(member_source(r)) {
        w->LifeSpan = r.s.LifeSpan;
        w->MaxLifeIndex = r.s.MaxLifeIndex;
        w->MaxAge = r.s.MaxAge;
    }
    const platform::LargeObject<ReplicateWorkspace> w;
    MemberSource source;
};

// Replicates are handed out in blocks of this many: small enough that the
// threads finish together, large enough that taking one costs nothing.
constexpr int kBlock = 32;

// The work of one block of replicates, on any thread of the crew: what it
// may change is its thread's room, the replicate rows, the samples file's
// queue and the count of replicates done.
struct ReplicateBlocks {
    const RunInputs& inputs;
    ReplicateRows rows;
    ReplicateBuild how;
    SamplesFileWriter* samples;
    std::vector<std::unique_ptr<ThreadRoom>>& rooms;  // by the crew's thread
    std::atomic<int>& done;
    platform::Crew& crew;

    void operator()(int block, int thread) const {
        const int first = 1 + block * kBlock;
        const int last = std::min(inputs.replicates, first + kBlock - 1);
        try {
            std::unique_ptr<ThreadRoom>& room = rooms[static_cast<std::size_t>(thread)];
            if (!room) room = std::make_unique<ThreadRoom>(inputs);
            std::string records;
            if (samples) records = samples->buffer();
            for (int b = first; b <= last; ++b) {
                compute_replicate(inputs, rows, *room->w, b, how, room->source);
                if (samples) append_samples_record(records, b, room->source.members.data(), inputs.members);
            }
            if (samples) {
                if (!samples->put(first, last, std::move(records))) crew.stop();
            }
        } catch (...) {
            // The samples file would wait in vain for this block: producers
            // waiting to put theirs must not wait for it.
            if (samples) samples->stop();
            throw;
        }
        done.fetch_add(last - first + 1, std::memory_order_relaxed);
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
    const RunInputs inputs = run_inputs(s, in, terms, run);

    // Replicate 1's steps, as the serial path traces them.
    Trace(s, run.same_samples ? "BootstrapSameAsLifeTable" : "Bootstrap");
    for (const char* step : {"life01Boot", "life03Boot", "life04Boot", "life05Boot"}) Trace(s, step);
    if (run.extra_step && !run.extra_trace_name.empty()) Trace(s, run.extra_trace_name);

    ReplicateBuild how;
    how.recompute_life_span = run.same_samples;
    const int blocks = (total + kBlock - 1) / kBlock;
    {
        platform::Crew crew(run.threads);
        std::vector<std::unique_ptr<ThreadRoom>> rooms(static_cast<std::size_t>(crew.threads()));
        std::atomic<int> done{0};
        // The calling thread, which owns the window, shows the progress
        // between its blocks; what passes while it waits for the last blocks
        // of the others is shown after them.
        int next_report = 1000;
        const auto report = [&](int complete) {
            for (; next_report < total && next_report <= complete; next_report += 1000)
                if (run.progress) run.progress(next_report);
        };
        crew.run(blocks, ReplicateBlocks{inputs, replicate_rows(s), how, run.samples, rooms, done, crew},
                 [&] { report(done.load(std::memory_order_relaxed)); });
        if (run.samples) run.samples->throw_if_failed();
        report(total);
    }

    // The store keeps the last replicate, with its members, their codes and
    // daily values, and its g(x,j) and d(x,j).
    how.keep_records = true;
    ReplicateInputs full = replicate_inputs(s);
    full.observed = &terms;
    const RunInputs last_inputs = run_inputs(s, full, terms, run);
    MemberSource source = member_source(last_inputs);
    compute_replicate(last_inputs, replicate_rows(s), s.workspace(), total, how, source);
    const std::uint16_t* members =
        run.same_samples ? s.LifeTableBootSample.row(total) : source.members.data();
    for (int k = 1; k <= run.members; ++k) s.BootSampleIndiv(total, k) = members[k - 1];
}
