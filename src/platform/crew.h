#pragma once
// A crew of threads that work through numbered blocks together, the calling
// thread among them.
//
// Who owns what: the crew owns its helper threads. They start at the first
// run that needs them and stay for the next runs (a reader that runs the crew
// once per window of a file does not pay for starting threads each time);
// the destructor ends and joins them. What a block reads and writes belongs
// to the caller: the crew only hands out the block numbers, and tells each
// call which of its threads runs it (0 is the calling thread, helpers 1 up
// to threads() - 1), so that the caller can keep per-thread state.
//
// A run hands out blocks 0..count-1 in order from one counter: each thread
// takes the next block when it is done with its last, so every thread works
// to the end whatever the others meet on the way.
//
// Where the threads join: run() returns only when every thread of the run has
// finished its last block, so everything the blocks wrote is the caller's
// again. An exception out of a block (or out of `after_own_block`) stops
// the handing out: blocks not yet taken are never run, blocks under way
// finish, and run() throws, on the calling thread, the exception of the
// earliest block that threw, as one thread running the blocks in order
// would meet it, whatever the thread that met its fault first. stop() does
// the same without a fault: a block that finds the rest of the work pointless
// calls it, and run() returns normally.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Crew {
   public:
    // A crew of `threads` threads, the calling thread included (at least 1).
    explicit Crew(int threads);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    int threads() const { return threads_; }

    // Runs work(block, thread) for blocks 0..count-1 on at most
    // min(threads(), count) threads. `after_own_block`, when given, runs on
    // the calling thread after each block it ran (the progress display of a
    // long run, which belongs to the thread that owns the window).
    using Work = std::function<void(int block, int thread)>;
    void run(int count, const Work& work, const std::function<void()>& after_own_block = {});

    // Hands out no more blocks in the current run; any thread may call it.
    void stop() noexcept;
    bool stopped() const noexcept { return stop_.load(std::memory_order_relaxed); }

   private:
    void serve(int thread);
    void work_through(int thread, const std::function<void()>* after);

    const int threads_;
    std::vector<std::thread> helpers_;
    // The run in hand; set by the calling thread under the mutex.
    const Work* work_ = nullptr;
    int count_ = 0;
    alignas(64) std::atomic<int> next_{0};
    alignas(64) std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable start_, finished_;
    long long round_ = 0;       // runs so far: a helper joins each run once
    int wanted_ = 0;            // helpers still to join the run in hand
    int busy_ = 0;              // helpers inside the run in hand
    bool ending_ = false;       // the destructor: helpers leave
    std::exception_ptr fault_;  // the fault of the earliest block of the run in hand that threw
    int fault_block_ = 0;       // that block
};

}  // namespace platform
