// The crew: every block once, on the threads it names, the calling thread's
// hook on the calling thread; a fault or a stop ends the handing out, and
// run() returns only once every block under way has finished.
#include "platform/crew.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Blocks that were started and finished, and when the fault or stop came.
struct Tally {
    explicit Tally(int count) : started(static_cast<std::size_t>(count)), finished(started.size()) {}
    std::vector<std::atomic<int>> started, finished;
    std::atomic<int> started_after{0};  // blocks started once the crew had stopped
    int total(const std::vector<std::atomic<int>>& v) const {
        int n = 0;
        for (const auto& x : v) n += x.load();
        return n;
    }
};

}  // namespace

TEST(Crew, EveryBlockOnceAndTheHookOnTheCallingThread) {
    for (const int threads : {1, 3, 8}) {
        platform::Crew crew(threads);
        // Runs one after the other on the same crew, larger and smaller.
        for (const int count : {1000, 0, 1, 5, 1000}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) + " blocks");
            Tally t(count);
            const std::thread::id caller = std::this_thread::get_id();
            std::atomic<int> own_blocks{0}, bad_thread{0};
            int hooks = 0;
            bool hook_elsewhere = false;
            crew.run(
                count,
                [&](int block, int thread) {
                    ++t.started[static_cast<std::size_t>(block)];
                    if (thread < 0 || thread >= threads ||
                        (thread == 0) != (std::this_thread::get_id() == caller))
                        ++bad_thread;
                    if (thread == 0) ++own_blocks;
                },
                [&] {
                    ++hooks;
                    hook_elsewhere = hook_elsewhere || std::this_thread::get_id() != caller;
                });
            for (int b = 0; b < count; ++b) ASSERT_EQ(t.started[static_cast<std::size_t>(b)], 1) << b;
            EXPECT_EQ(bad_thread, 0);
            EXPECT_EQ(hooks, own_blocks);
            EXPECT_FALSE(hook_elsewhere);
        }
    }
}

// A fault in one block, or a stop: once the crew has stopped no thread takes
// another block (at most one a thread was taken as it stopped), every block
// under way finishes before run() returns, and the crew runs the next run
// whole.
TEST(Crew, AFaultOrAStopEndsTheRun) {
    const int threads = 8, count = 20000;
    for (const bool fault : {true, false}) {
        SCOPED_TRACE(fault ? "fault" : "stop");
        platform::Crew crew(threads);
        Tally t(count);
        const auto run = [&] {
            crew.run(count, [&](int block, int) {
                // A thread that took a block just before the stop came.
                if (crew.stopped()) ++t.started_after;
                ++t.started[static_cast<std::size_t>(block)];
                std::this_thread::sleep_for(10us);
                if (block == 300) {
                    if (fault) throw std::runtime_error("block 300");
                    crew.stop();
                }
                ++t.finished[static_cast<std::size_t>(block)];
            });
        };
        if (fault) {
            try {
                run();
                ADD_FAILURE() << "no fault";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "block 300");
            }
        } else {
            run();
        }
        EXPECT_LE(t.started_after, threads - 1);
        EXPECT_LT(t.total(t.started), count);
        // Every block that started finished (but the faulty one).
        EXPECT_EQ(t.total(t.finished), t.total(t.started) - (fault ? 1 : 0));
        std::atomic<int> again{0};
        crew.run(count, [&](int, int) { ++again; });
        EXPECT_EQ(again, count);
    }
}

// The calling thread's block fails while every helper is inside a block that
// waits on: run() waits for them, then throws the caller's fault.
TEST(Crew, AFaultWhileTheOthersWaitReachesTheCallerAfterThem) {
    const int threads = 6;
    platform::Crew crew(threads);
    std::atomic<int> inside{0};
    std::atomic<bool> thrown{false};
    std::vector<std::atomic<bool>> helper_done(threads);
    try {
        crew.run(threads, [&](int, int thread) {
            if (thread != 0) {
                ++inside;
                while (!thrown) std::this_thread::sleep_for(100us);
                std::this_thread::sleep_for(20ms);
                helper_done[static_cast<std::size_t>(thread)] = true;
                return;
            }
            while (inside < threads - 1) std::this_thread::sleep_for(100us);
            thrown = true;
            throw std::runtime_error("the caller's block");
        });
        ADD_FAILURE() << "no fault";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "the caller's block");
    }
    int done = 0;
    for (const auto& d : helper_done) done += d ? 1 : 0;
    EXPECT_EQ(done, threads - 1);
}

// Blocks that fault out of order: the later block's fault reaches the crew
// first, the earlier block throws only once the crew has stopped for it;
// the earlier block's fault is the one run() throws, as one thread running
// the blocks in order would meet it.
TEST(Crew, TheEarliestBlocksFaultWinsWhicheverCameFirst) {
    platform::Crew crew(8);
    try {
        crew.run(8, [&](int block, int) {
            if (block == 5) throw std::runtime_error("block 5");
            if (block != 2) return;
            // Block 2 was handed out before block 5; some other thread of
            // the eight takes block 5 meanwhile.
            while (!crew.stopped()) std::this_thread::yield();
            throw std::runtime_error("block 2");
        });
        ADD_FAILURE() << "no fault";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "block 2");
    }
}
