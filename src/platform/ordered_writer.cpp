#include "platform/ordered_writer.h"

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

}  // namespace

OrderedWriter::OrderedWriter(Write write, long long first, std::size_t most_waiting)
    : write_(std::move(write)), most_waiting_(most_waiting), next_(first), taken_(first), writer_([this] {
          write_pieces();
      }) {}

OrderedWriter::~OrderedWriter() {
    stop();
    writer_.join();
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

void OrderedWriter::give_back(std::span<std::string> texts) {
    std::lock_guard lock(mu_);
    for (std::string& text : texts) {
        waiting_bytes_ -= text.size();
        keep_room(text);
    }
    if (sleepers_ > 0) changed_.notify_all();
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

bool OrderedWriter::put(long long first, long long last, std::string text) {
    std::unique_lock lock(mu_);
    wait_for_change(
        lock, [&] { return stopped_before(first) || first == taken_ || waiting_bytes_ < most_waiting_; });
    if (stopped_before(first)) return false;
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

bool OrderedWriter::failed() const {
    std::lock_guard lock(mu_);
    return fault_ != nullptr;
}

void OrderedWriter::throw_if_failed() const {
    std::lock_guard lock(mu_);
    if (fault_) std::rethrow_exception(fault_);
}

void OrderedWriter::finish(long long last) {
    std::unique_lock lock(mu_);
    wait_for_change(lock, [&] { return stop_ || next_ > last || (fault_ && next_ >= fault_at_); });
    if (fault_) std::rethrow_exception(fault_);
    if (next_ <= last)
        throw std::logic_error("the writing was given up before piece " + std::to_string(next_));
}

void OrderedWriter::write_pieces() {
    std::vector<decltype(waiting_)::node_type> run;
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
        lock.unlock();
        std::size_t written = 0;
        std::exception_ptr fault;
        try {
            for (; written < run.size(); ++written) write_(run[written].key(), run[written].mapped().text);
        } catch (...) {
            fault = std::current_exception();
        }
        lock.lock();
        for (std::size_t k = 0; k < run.size(); ++k) {
            Piece& piece = run[k].mapped();
            // A text `write` kept counts until it comes back (give_back).
            if (k < written && piece.text.size() != piece.bytes) {
                next_ = piece.last + 1;
                continue;
            }
            waiting_bytes_ -= piece.bytes;
            if (k >= written) continue;
            next_ = piece.last + 1;
            keep_room(piece.text);
        }
        if (fault) fault_at(run[written].key(), std::move(fault));
        run.clear();
        if (sleepers_ > 0) changed_.notify_all();
    }
}

}  // namespace platform
