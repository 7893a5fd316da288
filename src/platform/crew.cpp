/*
 * Runs numbered blocks on the calling thread and on helper threads created on demand that persist
 * between runs. run() publishes a round under the mutex, wakes the helpers and works through
 * blocks itself. It then waits until every helper the round wants has joined and left. Blocks come
 * from the atomic counter next_, and round_, wanted_ and busy_ decide which helpers join.
 */
#include "platform/crew.h"

#include <algorithm>
#include <utility>

namespace platform {

// A count of 0 or less still leaves the calling thread.
Crew::Crew(int threads) : threads_(std::max(threads, 1)) {}

Crew::~Crew() {
    {
        std::lock_guard lock(mutex_);
        // ending_ is set under the mutex so that a helper in start_.wait sees it on waking.
        ending_ = true;
    }
    start_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

void Crew::stop() noexcept {
    stop_.store(true, std::memory_order_relaxed);
}

void Crew::run(int count, const Work& work, const std::function<void()>& after_own_block) {
    if (count <= 0) return;
    // With 4 threads and 2 blocks, one helper is used. helpers_ only grows, so helpers from a
    // larger earlier run stay.
    const int helpers = std::min(threads_, count) - 1;
    while (static_cast<int>(helpers_.size()) < helpers) {
        const int thread = static_cast<int>(helpers_.size()) + 1;
        helpers_.emplace_back([this, thread] { serve(thread); });
    }
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        stop_.store(false, std::memory_order_relaxed);
        fault_ = nullptr;
        // wanted_ caps how many sleeping helpers join this round.
        wanted_ = helpers;
        ++round_;
    }
    start_.notify_all();
    work_through(0, after_own_block ? &after_own_block : nullptr);
    std::exception_ptr fault;
    {
        std::unique_lock lock(mutex_);
        // Waiting for wanted_ as well as busy_ means every helper this round wants has joined and
        // finished before work_ is cleared below.
        finished_.wait(lock, [&] { return wanted_ == 0 && busy_ == 0; });
        work_ = nullptr;
        fault = std::exchange(fault_, nullptr);
    }
    if (fault) std::rethrow_exception(fault);
}

void Crew::work_through(int thread, const std::function<void()>* after) {
    int block = 0;
    try {
        while (!stop_.load(std::memory_order_relaxed)) {
            // The counter may run past count_. It is reset at the start of each run.
            block = next_.fetch_add(1, std::memory_order_relaxed);
            if (block >= count_) break;
            (*work_)(block, thread);
            if (after) (*after)();
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        // Blocks are handed out in order, so every block before this one
        // was taken already and may still fault: the earliest block's fault
        // wins, whichever thread meets its fault first.
        if (!fault_ || block < fault_block_) {
            fault_ = std::current_exception();
            fault_block_ = block;
        }
        // Setting stop_ keeps the other threads from taking further blocks.
        stop_.store(true, std::memory_order_relaxed);
    }
}

void Crew::serve(int thread) {
    long long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing round_ with `seen` lets a helper join each round at most once.
            start_.wait(lock, [&] { return ending_ || (round_ != seen && wanted_ > 0); });
            if (ending_) return;
            seen = round_;
            --wanted_;
            ++busy_;
        }
        work_through(thread, nullptr);
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        finished_.notify_all();
    }
}

}  // namespace platform
