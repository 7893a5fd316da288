// The ordered writer: pieces made on many threads in any order reach the
// destination in the order of their numbers; a failed piece, a failed write
// and a stop each let every producer go that waits for a piece that will not
// be written, and the first fault in that order is the one finish() throws.
#include "platform/ordered_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Piece k of the test texts covers numbers 3k+1..3k+3.
std::string piece_text(long long first) {
    return "[" + std::to_string(first) + "-" + std::to_string(first + 2) + "]";
}

// What reached the destination, with the number of each piece's first.
struct Destination {
    std::mutex mu;
    std::string text;
    std::vector<long long> firsts;
    void add(long long first, const std::string& piece) {
        std::lock_guard lock(mu);
        text += piece;
        firsts.push_back(first);
    }
};

// Producers on `threads` threads taking the pieces in turn from one counter,
// as a crew does, each after a pause of its own, so that the pieces come in
// a mixed order.
void produce(platform::OrderedWriter& w, int pieces, int threads,
             const std::function<bool(long long)>& fails) {
    std::atomic<int> next{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < threads; ++t)
        producers.emplace_back([&, t] {
            std::mt19937 pause(static_cast<unsigned>(t));
            for (int k = next++; k < pieces; k = next++) {
                std::this_thread::sleep_for(std::chrono::microseconds(pause() % 50));
                const long long first = 3LL * k + 1;
                if (fails(first)) {
                    w.fail(first,
                           std::make_exception_ptr(std::runtime_error("piece " + std::to_string(first))));
                    continue;
                }
                std::string text = w.buffer();
                text += piece_text(first);
                w.put(first, first + 2, std::move(text));
            }
        });
    for (std::thread& p : producers) p.join();
}

}  // namespace

// Little room for waiting text: producers wait their turn, the order holds.
TEST(OrderedWriter, PiecesInTheOrderOfTheirNumbers) {
    const int pieces = 400;
    Destination d;
    platform::OrderedWriter w([&](long long first, std::string& text) { d.add(first, text); }, 1, 64);
    produce(w, pieces, 6, [](long long) { return false; });
    w.finish(3LL * pieces);
    std::string expected;
    for (int k = 0; k < pieces; ++k) expected += piece_text(3LL * k + 1);
    EXPECT_EQ(d.text, expected);
}

// A piece that fails: the pieces before it are written, none after it, and
// the producers of later pieces are not held up; the earliest failed piece
// is the fault thrown.
TEST(OrderedWriter, AFailedPieceEndsTheWritingThere) {
    const int pieces = 400;
    Destination d;
    platform::OrderedWriter w([&](long long first, std::string& text) { d.add(first, text); }, 1, 64);
    const long long first_failed = 3 * 150 + 1, later_failed = 3 * 260 + 1;
    produce(w, pieces, 6, [&](long long first) { return first == first_failed || first == later_failed; });
    EXPECT_TRUE(w.failed());
    try {
        w.finish(3LL * pieces);
        ADD_FAILURE() << "no fault";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "piece " + std::to_string(first_failed));
    }
    std::string expected;
    for (int k = 0; k < 150; ++k) expected += piece_text(3LL * k + 1);
    std::lock_guard lock(d.mu);
    EXPECT_EQ(d.text, expected);
}

// A write that fails while the producers of later pieces wait for room:
// every one of them goes on, nothing more is written, finish() throws the
// write's fault. stop() lets them go the same way, with nothing thrown but
// that the writing was given up.
TEST(OrderedWriter, AFailedWriteOrAStopLetsTheWaitingProducersGo) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stop" : "failed write");
        const int producers = 6;
        std::atomic<int> putting{0};
        std::atomic<int> writes{0};
        platform::OrderedWriter* writer = nullptr;
        platform::OrderedWriter w(
            [&](long long, std::string&) {
                ++writes;
                // Every other producer is inside put(), waiting for room.
                while (putting < producers) std::this_thread::sleep_for(100us);
                std::this_thread::sleep_for(20ms);
                if (stop) {
                    writer->stop();
                    return;
                }
                throw std::runtime_error("disk full");
            },
            0, 1);
        writer = &w;
        w.put(0, 0, "first");
        std::vector<std::thread> later;
        for (int k = 1; k <= producers; ++k)
            later.emplace_back([&, k] {
                ++putting;
                // Piece 1, the one the writer takes next, may get in first.
                const bool taken = w.put(k, k, "later");
                if (k > 1) {
                    EXPECT_FALSE(taken) << k;
                }
            });
        for (std::thread& t : later) t.join();  // they do not wait for ever
        try {
            w.finish(producers);
            ADD_FAILURE() << "no fault";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "disk full");
            EXPECT_FALSE(stop);
        } catch (const std::logic_error& e) {
            EXPECT_TRUE(stop) << e.what();
        }
        EXPECT_EQ(writes, 1);
    }
}
