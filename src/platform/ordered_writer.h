#pragma once
// One writer for texts that many threads make and that must reach their
// destination in a fixed order.
//
// Pieces are numbered: a piece covers the numbers first..last (a block of
// replicates, say, or one piece of one file), every number in exactly one
// piece, from the writer's first number on. Producers, on any threads, take
// an empty text (buffer(), which hands back the room of a piece already
// written), format a piece into it and put() it, in any order. The writer's
// own thread hands the pieces to `write` strictly in the order of their
// numbers, each as soon as the pieces before it are written, so the bytes
// do not depend on the thread count or on the order in which pieces come.
// A piece that overlaps one put before, or numbers taken already, is a
// mistake of the caller: put() throws std::logic_error at once. So is a
// number no piece covers: finish(), called once every producer is done,
// throws instead of waiting for it.
//
// Who owns what: a piece's text is its producer's until put(), then the
// writer's; `write` runs on the writer's thread only, and what it writes to
// belongs to that thread until finish() returns. At most `most_waiting`
// bytes of text wait to be written (texts `write` keeps for a while, see
// Kept and give_back(), among them): a producer whose piece is not the one
// the writer takes next waits in put() while that much or more waits, so
// memory stays bounded; that piece never waits, so the producers cannot all
// stand still. The room of a text written serves a later piece, so the
// memory of the texts is touched once, not once per piece.
//
// Faults, the first in the order of the numbers winning, as one thread
// writing piece after piece would meet them: a `write` that throws ends the
// writing there; a producer that cannot make its piece says so with fail(),
// and the pieces before it are still written, those after it not. Either
// way every producer waiting for a piece that will not be written goes on at
// once (put() drops its text), and finish() throws the fault. stop() gives
// everything up. Where the threads join: finish() returns once every piece
// up to its number is written, and ends the writer's thread; otherwise the
// destructor ends it.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

class OrderedWriter {
   public:
    // What `write` did with a text: left it where it was (its room then
    // serves a later piece), or moved it out to keep it until later pieces
    // are written; a text kept counts as waiting until give_back().
    enum class Kept { No, Yes };
    // Writes piece after piece from number `first` on, with `write(first
    // number of the piece, its text)`.
    using Write = std::function<Kept(long long first, std::string& text)>;
    OrderedWriter(Write write, long long first, std::size_t most_waiting);
    // Ends the writer's thread; pieces not written by then stay unwritten.
    ~OrderedWriter();
    OrderedWriter(const OrderedWriter&) = delete;
    OrderedWriter& operator=(const OrderedWriter&) = delete;

    // An empty text for the next piece, with the room of one written before.
    std::string buffer();
    // From `write` only (the writer's thread): hands back the text of the
    // piece beginning at `first` that a `write` kept (Kept::Yes), once
    // written. As soon as that `write` returns, it no longer counts as
    // waiting (the producers waiting for room go on) and its room serves a
    // later piece. Throws std::logic_error on another thread, and for a
    // piece whose text is not kept (out of `write`, a fault of the writing).
    void give_back(long long first, std::string& text);
    // The piece of numbers first..last. False when it was dropped: the
    // writing stopped before it (stop(), or a fault at an earlier piece).
    // Throws std::logic_error, before and after any wait, when the piece
    // covers no number or a number another piece covers or the writer took
    // already.
    bool put(long long first, long long last, std::string text);
    // The piece beginning at `first` cannot be made: `fault` is what went wrong.
    void fail(long long first, std::exception_ptr fault);
    // Whether a write or a piece failed so far.
    bool failed() const;
    // Throws the first fault so far, if any.
    void throw_if_failed() const;
    // Once every producer is done: waits until every piece up to number
    // `last` is written and ends the writer's thread; then throws the first
    // fault, if any, or std::logic_error when a number up to `last` has no
    // piece, or a text kept was never handed back.
    void finish(long long last);
    // Gives everything up (a run that failed elsewhere): nothing more is
    // written, and no producer waits in put() any longer.
    void stop();
    // Producers waiting in put() for room, for the tests of the bound.
    int producers_waiting() const;

   private:
    void write_pieces();
    // Whether the writing stopped before the piece at `first`. Under the mutex.
    bool stopped_before(long long first) const;
    // Waits on changed_ until `done`, counted among the sleepers, so that
    // nobody is woken in vain when nobody waits. Under the mutex.
    template <class Done>
    void wait_for_change(std::unique_lock<std::mutex>& lock, const Done& done);
    // Keeps the room of a written text for later pieces. Under the mutex.
    void keep_room(std::string& text);
    // Records a fault at piece `at` unless an earlier one is recorded, and
    // drops the pieces from `at` on. Under the mutex.
    void fault_at(long long at, std::exception_ptr fault);
    // Throws std::logic_error when a piece first..last may not be put. Under
    // the mutex.
    void check_piece(long long first, long long last) const;
    // Whether the writer's thread has written all it took and no piece
    // begins at the next number: once every producer is done, a number no
    // piece covers. Under the mutex.
    bool missing_next() const;

    const Write write_;
    const std::size_t most_waiting_;
    struct Piece {
        long long last;
        std::size_t bytes;  // of its text as put
        std::string text;
    };
    std::map<long long, Piece> waiting_;  // by the piece's first number
    std::size_t waiting_bytes_ = 0;
    // Bytes of the texts `write` kept, by first number: changed by the
    // writer's thread only, under the mutex.
    std::map<long long, std::size_t> kept_;
    std::vector<std::string> spare_;
    long long next_;        // the first number not yet written
    long long taken_;       // the first number the writer's thread has not taken yet
    int sleepers_ = 0;      // producers and finish() waiting on changed_
    int waiting_puts_ = 0;  // producers waiting in put() for room
    bool stop_ = false;
    std::exception_ptr fault_;
    long long fault_at_ = 0;  // the piece of the first fault; none from it on is written
    mutable std::mutex mu_;
    std::condition_variable ready_;    // the writer's: the next piece came, or stop
    std::condition_variable changed_;  // the producers' and finish(): a piece written, a fault
    // The writer's thread's own, while it writes a run of pieces: the texts
    // kept in the run, by first number, and those handed back within it.
    std::vector<long long> run_kept_;
    std::vector<std::pair<long long, std::string>> run_returned_;
    // Last, so that everything its thread uses is there before it starts.
    std::thread writer_;
};

}  // namespace platform
