#include "resampling/samples_file_writer.h"

#include <stdexcept>
#include <string>

namespace {

// Text that may wait for the blocks before it: a few hundred blocks of the
// largest cohort's records.
constexpr std::size_t kMostWaiting = 8u << 20;

}  // namespace

SamplesFileWriter::SamplesFileWriter(OutputFile& file) : file_(file), writer_([this] { write_blocks(); }) {}

SamplesFileWriter::~SamplesFileWriter() {
    stop();
    writer_.join();
}

void SamplesFileWriter::stop() {
    {
        std::lock_guard lock(mu_);
        stop_ = true;
    }
    changed_.notify_all();
}

std::string SamplesFileWriter::buffer() {
    std::lock_guard lock(mu_);
    if (spare_.empty()) return {};
    std::string text = std::move(spare_.back());
    spare_.pop_back();
    return text;
}

void SamplesFileWriter::put(int first, int last, std::string text) {
    std::unique_lock lock(mu_);
    // The block the file waits for never waits, so the threads cannot all
    // stand still.
    changed_.wait(lock, [&] { return fault_ || stop_ || first == next_ || waiting_bytes_ < kMostWaiting; });
    if (fault_ || stop_) return;
    waiting_bytes_ += text.size();
    waiting_.emplace(first, Block{last, std::move(text)});
    lock.unlock();
    changed_.notify_all();
}

bool SamplesFileWriter::failed() const {
    std::lock_guard lock(mu_);
    return fault_ != nullptr;
}

void SamplesFileWriter::throw_if_failed() const {
    std::lock_guard lock(mu_);
    if (fault_) std::rethrow_exception(fault_);
}

void SamplesFileWriter::finish(int last) {
    std::unique_lock lock(mu_);
    finishing_ = true;
    finish_at_ = last;
    changed_.notify_all();
    changed_.wait(lock, [&] { return fault_ || stop_ || next_ > last; });
    if (fault_) std::rethrow_exception(fault_);
    if (next_ <= last)
        throw std::logic_error("the samples file was given up before replicate " + std::to_string(next_));
}

void SamplesFileWriter::write_blocks() {
    std::unique_lock lock(mu_);
    for (;;) {
        changed_.wait(
            lock, [&] { return stop_ || waiting_.count(next_) != 0 || (finishing_ && next_ > finish_at_); });
        if (stop_ || (finishing_ && next_ > finish_at_ && waiting_.count(next_) == 0)) return;
        auto block = waiting_.extract(next_);
        lock.unlock();
        try {
            file_.write_lines(block.mapped().text);
        } catch (...) {
            lock.lock();
            fault_ = std::current_exception();
            waiting_.clear();
            waiting_bytes_ = 0;
            changed_.notify_all();
            return;
        }
        lock.lock();
        next_ = block.mapped().last + 1;
        waiting_bytes_ -= block.mapped().text.size();
        block.mapped().text.clear();
        spare_.push_back(std::move(block.mapped().text));
        changed_.notify_all();
    }
}
