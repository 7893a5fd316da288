#include "platform/ordered_writer.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Whether a text has room of its own worth keeping (more than an empty
// string holds in itself).
bool has_room(const std::string& text) {
    return text.capacity() > std::string().capacity();
}

std::string numbers(long long first, long long last) {
    return std::to_string(first) + ".." + std::to_string(last);
}

// The writer whose pieces this thread writes: set by the writer's own thread
// before its first `write`, and read by that thread alone, so that nothing
// about it is shared between threads.
thread_local const OrderedWriter* writing_for = nullptr;

}  // namespace

OrderedWriter::OrderedWriter(Write write, long long first, std::size_t most_waiting)
    : write_(std::move(write)),
      most_waiting_(most_waiting),
      next_(first),
      taken_(first),
      writer_(&OrderedWriter::write_pieces, this) {}

OrderedWriter::~OrderedWriter() {
    stop();
    if (writer_.joinable()) writer_.join();
}

void OrderedWriter::stop() {
    {
        std::lock_guard lock(mu_);
        stop_ = true;
    }
    ready_.notify_one();
    changed_.notify_all();
}

std::string OrderedWriter::buffer() {
    std::lock_guard lock(mu_);
    if (spare_.empty()) return {};
    std::string text = std::move(spare_.back());
    spare_.pop_back();
    return text;
}

void OrderedWriter::keep_room(std::string& text) {
    if (!has_room(text)) return;
    text.clear();
    spare_.push_back(std::move(text));
}

void OrderedWriter::give_back(long long first, std::string& text) {
    if (writing_for != this)
        throw std::logic_error("the text of piece " + std::to_string(first) +
                               " is handed back outside `write`");
    // kept_ changes on this thread only, so it is read here without the mutex.
    if (kept_.count(first) == 0 && std::find(run_kept_.begin(), run_kept_.end(), first) == run_kept_.end())
        throw std::logic_error("the text of piece " + std::to_string(first) +
                               " is handed back, but the writer does not miss it");
    // Settled with the run, under the mutex once.
    run_returned_.emplace_back(first, std::move(text));
}

template <class Done>
void OrderedWriter::wait_for_change(std::unique_lock<std::mutex>& lock, const Done& done) {
    if (done()) return;
    ++sleepers_;
    changed_.wait(lock, done);
    --sleepers_;
}

bool OrderedWriter::stopped_before(long long first) const {
    return stop_ || (fault_ && first >= fault_at_);
}

void OrderedWriter::check_piece(long long first, long long last) const {
    if (last < first) throw std::logic_error("piece " + numbers(first, last) + " covers no number");
    if (first < taken_)
        throw std::logic_error("piece " + numbers(first, last) + " covers numbers taken already (up to " +
                               std::to_string(taken_ - 1) + ")");
    auto after = waiting_.lower_bound(first);
    if (after != waiting_.end() && after->first <= last)
        throw std::logic_error("piece " + numbers(first, last) + " overlaps piece " +
                               numbers(after->first, after->second.last));
    if (after != waiting_.begin()) {
        const auto before = std::prev(after);
        if (before->second.last >= first)
            throw std::logic_error("piece " + numbers(first, last) + " overlaps piece " +
                                   numbers(before->first, before->second.last));
    }
}

bool OrderedWriter::put(long long first, long long last, std::string text) {
    std::unique_lock lock(mu_);
    check_piece(first, last);
    const auto may_go_on = [&] {
        return stopped_before(first) || first == taken_ || waiting_bytes_ < most_waiting_;
    };
    if (!may_go_on()) {
        ++waiting_puts_;
        wait_for_change(lock, may_go_on);
        --waiting_puts_;
    }
    if (stopped_before(first)) return false;
    // Another piece may have come in meanwhile.
    check_piece(first, last);
    const std::size_t bytes = text.size();
    waiting_bytes_ += bytes;
    waiting_.emplace(first, Piece{last, bytes, std::move(text)});
    // Only the piece the writer's thread takes next lets it go on.
    const bool next = first == taken_;
    lock.unlock();
    if (next) ready_.notify_one();
    return true;
}

void OrderedWriter::fail(long long first, std::exception_ptr fault) {
    {
        std::lock_guard lock(mu_);
        fault_at(first, std::move(fault));
    }
    changed_.notify_all();
}

void OrderedWriter::fault_at(long long at, std::exception_ptr fault) {
    if (fault_ && fault_at_ <= at) return;
    fault_ = std::move(fault);
    fault_at_ = at;
    for (auto it = waiting_.lower_bound(at); it != waiting_.end(); it = waiting_.erase(it))
        waiting_bytes_ -= it->second.bytes;
}

int OrderedWriter::producers_waiting() const {
    std::lock_guard lock(mu_);
    return waiting_puts_;
}

bool OrderedWriter::failed() const {
    std::lock_guard lock(mu_);
    return fault_ != nullptr;
}

void OrderedWriter::throw_if_failed() const {
    std::lock_guard lock(mu_);
    if (fault_) std::rethrow_exception(fault_);
}

bool OrderedWriter::missing_next() const {
    return next_ == taken_ && waiting_.count(taken_) == 0 && !(fault_ && next_ >= fault_at_);
}

void OrderedWriter::finish(long long last) {
    std::exception_ptr outcome;
    {
        std::unique_lock lock(mu_);
        wait_for_change(
            lock, [&] { return stop_ || next_ > last || (fault_ && next_ >= fault_at_) || missing_next(); });
        if (!stop_ && next_ <= last && missing_next()) {
            outcome =
                std::make_exception_ptr(std::logic_error("no piece covers number " + std::to_string(next_) +
                                                         " of the numbers to " + std::to_string(last)));
        } else if (fault_) {
            outcome = fault_;
        } else if (next_ <= last) {
            outcome = std::make_exception_ptr(
                std::logic_error("the writing was given up before piece " + std::to_string(next_)));
        } else if (!kept_.empty() && kept_.begin()->first <= last) {
            outcome = std::make_exception_ptr(std::logic_error("the text of piece " +
                                                               std::to_string(kept_.begin()->first) +
                                                               " was kept and never handed back"));
        }
    }
    stop();
    if (writer_.joinable()) writer_.join();
    if (outcome) std::rethrow_exception(outcome);
}

void OrderedWriter::write_pieces() {
    writing_for = this;
    std::vector<decltype(waiting_)::node_type> run;
    std::vector<Kept> kept;   // what `write` did with each text of the run
    std::size_t settled = 0;  // pieces of the run settled so far
    // Settles the pieces written since the last time and the texts handed
    // back: their numbers are written, their room serves later pieces, and
    // their bytes no longer wait, but for the texts still kept. Under the
    // mutex.
    const auto settle = [&] {
        for (; settled < kept.size(); ++settled) {
            Piece& piece = run[settled].mapped();
            next_ = piece.last + 1;
            if (kept[settled] == Kept::Yes) {
                kept_.emplace(run[settled].key(), piece.bytes);
                continue;
            }
            waiting_bytes_ -= piece.bytes;
            keep_room(piece.text);
        }
        run_kept_.clear();
        for (auto& [first, text] : run_returned_) {
            const auto it = kept_.find(first);
            waiting_bytes_ -= it->second;
            kept_.erase(it);
            keep_room(text);
        }
        run_returned_.clear();
    };
    std::unique_lock lock(mu_);
    for (;;) {
        ready_.wait(lock, [&] { return stop_ || waiting_.count(taken_) != 0; });
        if (stop_) return;
        // Every piece that follows on from there, taken at once; the pieces
        // after them may come in while these are written.
        for (auto it = waiting_.find(taken_); it != waiting_.end(); it = waiting_.find(taken_)) {
            taken_ = it->second.last + 1;
            run.push_back(waiting_.extract(it));
        }
        // The run is written without the mutex, which the producers need
        // meanwhile, and settled under it at its end; taking it for every
        // piece would make the writing wait for them piece after piece. Only
        // a write that hands texts back settles at once, so that the
        // producers waiting for room go on while the run is written.
        lock.unlock();
        std::exception_ptr fault;
        for (auto& node : run) {
            try {
                kept.push_back(write_(node.key(), node.mapped().text));
            } catch (...) {
                fault = std::current_exception();
                break;
            }
            if (kept.back() == Kept::Yes) run_kept_.push_back(node.key());
            if (run_returned_.empty()) continue;
            lock.lock();
            settle();
            const bool wake = sleepers_ > 0;
            lock.unlock();
            if (wake) changed_.notify_all();
        }
        lock.lock();
        settle();
        if (fault) {
            for (std::size_t k = settled; k < run.size(); ++k) waiting_bytes_ -= run[k].mapped().bytes;
            fault_at(run[settled].key(), std::move(fault));
        }
        run.clear();
        kept.clear();
        settled = 0;
        if (sleepers_ > 0) changed_.notify_all();
    }
}

}  // namespace platform
