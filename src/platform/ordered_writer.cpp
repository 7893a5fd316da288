#include "platform/ordered_writer.h"

#include <stdexcept>
#include <utility>

namespace platform {

OrderedWriter::OrderedWriter(Write write, long long first, std::size_t most_waiting)
    : write_(std::move(write)),
      most_waiting_(most_waiting),
      next_(first),
      writer_([this] { write_pieces(); }) {}

OrderedWriter::~OrderedWriter() {
    stop();
    writer_.join();
}

void OrderedWriter::stop() {
    {
        std::lock_guard lock(mu_);
        stop_ = true;
    }
    changed_.notify_all();
}

std::string OrderedWriter::buffer() {
    std::lock_guard lock(mu_);
    if (spare_.empty()) return {};
    std::string text = std::move(spare_.back());
    spare_.pop_back();
    return text;
}

void OrderedWriter::put(long long first, long long last, std::string text) {
    std::unique_lock lock(mu_);
    const auto dropped = [&] { return stop_ || (fault_ && first >= fault_at_); };
    changed_.wait(lock, [&] { return dropped() || first == next_ || waiting_bytes_ < most_waiting_; });
    if (dropped()) return;
    waiting_bytes_ += text.size();
    waiting_.emplace(first, Piece{last, std::move(text)});
    lock.unlock();
    changed_.notify_all();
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
        waiting_bytes_ -= it->second.text.size();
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
    changed_.wait(lock, [&] { return stop_ || next_ > last || (fault_ && next_ >= fault_at_); });
    if (fault_) std::rethrow_exception(fault_);
    if (next_ <= last)
        throw std::logic_error("the writing was given up before piece " + std::to_string(next_));
}

void OrderedWriter::write_pieces() {
    std::unique_lock lock(mu_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || waiting_.count(next_) != 0; });
        if (stop_) return;
        auto piece = waiting_.extract(next_);
        const std::size_t bytes = piece.mapped().text.size();
        lock.unlock();
        std::exception_ptr fault;
        try {
            write_(piece.key(), piece.mapped().text);
        } catch (...) {
            fault = std::current_exception();
        }
        lock.lock();
        waiting_bytes_ -= bytes;
        if (fault) {
            fault_at(piece.key(), std::move(fault));
        } else {
            next_ = piece.mapped().last + 1;
            piece.mapped().text.clear();
            spare_.push_back(std::move(piece.mapped().text));
        }
        changed_.notify_all();
    }
}

}  // namespace platform
