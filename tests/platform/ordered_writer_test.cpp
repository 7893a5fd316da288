// The ordered writer: pieces made on many threads in any order reach the
// destination in the order of their numbers; a failed piece, a failed write
// and a stop each let every producer go that waits for a piece that will not
// be written, and the first fault in that order is the one finish() throws.
#include "platform/ordered_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Kept = platform::OrderedWriter::Kept;

// Piece k of the test texts covers numbers 3k+1..3k+3.
std::string piece_text(long long first) {
    return "[" + std::to_string(first) + "-" + std::to_string(first + 2) + "]";
}

// What reached the destination, with the number of each piece's first.
struct Destination {
    std::mutex mu;
    std::condition_variable added;
    std::string text;
    std::vector<long long> firsts;
    void add(long long first, const std::string& piece) {
        {
            std::lock_guard lock(mu);
            text += piece;
            firsts.push_back(first);
        }
        added.notify_all();
    }
    // Until `pieces` pieces have reached the destination.
    void wait_for(std::size_t pieces) {
        std::unique_lock lock(mu);
        added.wait(lock, [&] { return firsts.size() >= pieces; });
    }
    platform::OrderedWriter::Write writer() {
        return [this](long long first, std::string& piece) {
            add(first, piece);
            return Kept::No;
        };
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
    platform::OrderedWriter w(d.writer(), 1, 64);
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
    platform::OrderedWriter w(d.writer(), 1, 64);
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
        std::atomic<int> writes{0};
        platform::OrderedWriter* writer = nullptr;
        platform::OrderedWriter w(
            [&](long long, std::string&) {
                ++writes;
                // Every other producer is inside put(), waiting for room
                // (the one of piece 1, which the writer takes next, never
                // waits).
                while (writer->producers_waiting() < producers - 1) std::this_thread::yield();
                if (stop) {
                    writer->stop();
                    return Kept::No;
                }
                throw std::runtime_error("disk full");
            },
            0, 1);
        writer = &w;
        w.put(0, 0, "first");
        std::vector<std::thread> later;
        for (int k = 1; k <= producers; ++k)
            later.emplace_back([&, k] {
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

// Pieces that do not cover each number exactly once are the caller's
// mistake: put() raises it at once, finish() raises a number no piece
// covers instead of waiting for it, and a kept text that never comes back
// (or one handed back that was not kept) is raised too. None of them hangs.
TEST(OrderedWriter, APieceThatOverlapsOrLeavesAGapIsALogicError) {
    struct Case {
        const char* name;
        std::vector<std::pair<long long, long long>> before;  // pieces put first, from number 0
        long long first, last;                                // the mistaken piece
        std::size_t written = 0;                              // pieces of `before` written before it comes
    };
    const Case cases[] = {
        {"the same numbers as one waiting", {{4, 6}}, 4, 6},
        {"overlapping the end of one waiting", {{4, 6}}, 6, 8},
        {"overlapping the start of one waiting", {{4, 6}}, 2, 4},
        {"around one waiting", {{4, 6}}, 3, 7},
        // Written, so no waiting piece is there to overlap.
        {"numbers written already", {{0, 2}}, 1, 1, 1},
        {"covering no number", {}, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Destination d;
        platform::OrderedWriter w(d.writer(), 0, 1 << 20);
        for (const auto& [first, last] : c.before) w.put(first, last, "piece");
        d.wait_for(c.written);
        EXPECT_THROW(w.put(c.first, c.last, "mistaken"), std::logic_error);
    }

    {
        SCOPED_TRACE("a gap");
        Destination d;
        platform::OrderedWriter w(d.writer(), 0, 1 << 20);
        w.put(0, 1, "[0-1]");
        w.put(3, 4, "[3-4]");
        try {
            w.finish(4);
            ADD_FAILURE() << "no fault";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "no piece covers number 2 of the numbers to 4");
        }
        EXPECT_EQ(d.text, "[0-1]");
    }
    {
        SCOPED_TRACE("a text kept and never handed back");
        platform::OrderedWriter w([](long long, std::string&) { return Kept::Yes; }, 0, 1 << 20);
        w.put(0, 0, "kept");
        EXPECT_THROW(w.finish(0), std::logic_error);
    }
    {
        SCOPED_TRACE("a text handed back that was not kept");
        platform::OrderedWriter* writer = nullptr;
        platform::OrderedWriter w(
            [&](long long first, std::string& text) {
                if (first == 1) writer->give_back(0, text);
                return Kept::No;
            },
            0, 1 << 20);
        writer = &w;
        w.put(0, 0, "written");
        w.put(1, 1, "hands 0 back");
        EXPECT_THROW(w.finish(1), std::logic_error);
    }
    {
        SCOPED_TRACE("a text handed back outside the write");
        Destination d;
        platform::OrderedWriter w(d.writer(), 0, 1 << 20);
        std::string text;
        EXPECT_THROW(w.give_back(0, text), std::logic_error);
    }
}

// The bound on waiting text, exactly: a piece that is not the next one goes
// in while less than the bound waits and waits once the bound is reached; a
// text the write keeps counts until it is handed back, and the producer
// waiting for room goes on then, not before.
TEST(OrderedWriter, PutWaitsAtTheBoundUntilAKeptTextComesBack) {
    constexpr std::size_t bound = 10;
    std::atomic<bool> put_returned{false};
    std::string kept;                   // piece 0's text, which the write keeps
    int waiting_when_handed_back = -1;  // producers waiting in put() then
    bool returned_when_handed_back = true;
    platform::OrderedWriter* writer = nullptr;
    platform::OrderedWriter w(
        [&](long long first, std::string& text) {
            if (first == 0) {
                kept = std::move(text);
                return Kept::Yes;
            }
            if (first == 3) {
                // Pieces 0..2 are written and settled: piece 0's kept
                // text still counts, as much as the bound.
                waiting_when_handed_back = writer->producers_waiting();
                returned_when_handed_back = put_returned;
                writer->give_back(0, kept);
            }
            return Kept::No;
        },
        0, bound);
    writer = &w;
    // 9 bytes wait, then 10: neither put waits (this thread would hang).
    EXPECT_TRUE(w.put(1, 1, std::string(bound - 1, '1')));
    EXPECT_TRUE(w.put(2, 2, "2"));
    // The bound is reached: piece 5 waits. (Piece 4 would go on as soon as
    // the writer took piece 3: the next piece never waits.)
    std::thread producer([&] {
        EXPECT_TRUE(w.put(5, 5, "5"));
        put_returned = true;
    });
    while (w.producers_waiting() == 0) std::this_thread::yield();
    // Pieces 0 and 3 are the next ones when they come: neither waits.
    EXPECT_TRUE(w.put(0, 0, std::string(bound, '0')));
    EXPECT_TRUE(w.put(3, 3, "3"));
    producer.join();
    EXPECT_EQ(waiting_when_handed_back, 1);
    EXPECT_FALSE(returned_when_handed_back);
    EXPECT_TRUE(w.put(4, 4, "4"));
    w.finish(5);
}

// The first fault in the order of the numbers wins, whichever came first:
// a later piece failing before an earlier one, or before an earlier write.
TEST(OrderedWriter, TheEarliestFaultWinsWhicheverCameFirst) {
    for (const bool earlier_is_a_write : {false, true}) {
        SCOPED_TRACE(earlier_is_a_write ? "an earlier write fails" : "an earlier piece fails");
        Destination d;
        platform::OrderedWriter w(
            [&](long long first, std::string& text) {
                if (first == 2) throw std::runtime_error("write 2");
                d.add(first, text);
                return Kept::No;
            },
            0, 1 << 20);
        w.fail(5, std::make_exception_ptr(std::runtime_error("piece 5")));
        EXPECT_TRUE(w.failed());
        w.put(0, 0, "0");
        w.put(1, 1, "1");
        if (earlier_is_a_write)
            w.put(2, 2, "2");
        else
            w.fail(2, std::make_exception_ptr(std::runtime_error("piece 2")));
        EXPECT_FALSE(w.put(6, 6, "after the fault"));
        try {
            w.finish(6);
            ADD_FAILURE() << "no fault";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), earlier_is_a_write ? "write 2" : "piece 2");
        }
        EXPECT_EQ(d.text, "01");
    }
}
