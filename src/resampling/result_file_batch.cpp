#include "resampling/result_file_batch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "textout/number_text.h"

namespace {

void write_one(lifetabl& s, const ResultFile& file, const std::string& text) {
    const std::string path = s.BaseName + file.tail;
    if (file.names == NameCells::OutFile) {
        s.OutFile = path;
    } else {
        s.OutFileTail = file.tail;
        s.OutFile2 = path;
    }
    s.files.open_output(files::Report, path).write_lines(text);
    s.files.close_output(files::Report);
    if (file.after) file.after();
}

// A file of 100000 values holds about 2 MB of text: four files formatted
// ahead keep the writing busy with bounded memory.
constexpr int kMostAhead = 4;

// Workers take the files in batch order, never more than `ahead` beyond the
// one the calling thread writes, so at most that many texts wait in memory.
class FormatAhead {
   public:
    FormatAhead(const std::vector<ResultFile>& batch, int threads, std::size_t expected_bytes)
        : batch_(batch),
          texts_(batch.size()),
          ahead_(static_cast<std::size_t>(std::min(threads, kMostAhead))),
          expected_bytes_(expected_bytes) {
        for (int t = 0; t < threads; ++t) workers_.emplace_back([this] { work(); });
    }
    ~FormatAhead() {
        {
            std::lock_guard lock(mu_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& w : workers_) w.join();
    }
    FormatAhead(const FormatAhead&) = delete;
    FormatAhead& operator=(const FormatAhead&) = delete;

    // Hands the text of a written file back: its room serves a later file.
    void give_back(std::string text) {
        text.clear();
        std::lock_guard lock(mu_);
        spare_.push_back(std::move(text));
    }

    // The text of file k, once formatted; frees its place for the next file.
    // A fault in formatting file k, or in one before it, is thrown here, so
    // the files before the first faulty one are written, as one thread does.
    std::string take(std::size_t k) {
        std::unique_lock lock(mu_);
        changed_.wait(lock, [&] { return texts_[k].has_value() || (fault_ && fault_at_ <= k); });
        if (!texts_[k]) std::rethrow_exception(fault_);
        std::string text = std::move(*texts_[k]);
        texts_[k].reset();
        taken_ = k + 1;
        lock.unlock();
        changed_.notify_all();
        return text;
    }

   private:
    void work() {
        for (;;) {
            std::size_t k;
            std::string text;
            {
                std::unique_lock lock(mu_);
                changed_.wait(lock, [&] {
                    return stop_ || fault_ || next_ >= batch_.size() || next_ < taken_ + ahead_;
                });
                if (stop_ || fault_ || next_ >= batch_.size()) return;
                k = next_++;
                if (!spare_.empty()) {
                    text = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            // Room for the whole text at once: a text that grew by doubling
            // would hold up to twice its size while it waits. The room of a
            // written file serves the next one, so the memory of the texts
            // is touched once, not once per file.
            text.reserve(expected_bytes_);
            std::exception_ptr fault;
            try {
                batch_[k].format(text);
            } catch (...) {
                fault = std::current_exception();
            }
            {
                std::lock_guard lock(mu_);
                if (fault) {
                    if (!fault_ || k < fault_at_) {
                        fault_ = fault;
                        fault_at_ = k;
                    }
                } else {
                    texts_[k] = std::move(text);
                }
            }
            changed_.notify_all();
        }
    }

    const std::vector<ResultFile>& batch_;
    std::vector<std::optional<std::string>> texts_;
    std::vector<std::string> spare_;  // rooms of written files
    const std::size_t ahead_;
    const std::size_t expected_bytes_;
    std::size_t next_ = 0;   // the next file a worker takes
    std::size_t taken_ = 0;  // files handed to the writer so far
    bool stop_ = false;
    std::exception_ptr fault_;  // the fault of the earliest faulty file so far
    std::size_t fault_at_ = 0;
    std::mutex mu_;
    std::condition_variable changed_;
    std::vector<std::thread> workers_;
};

}  // namespace

void write_result_files(lifetabl& s, const std::vector<ResultFile>& batch, int threads) {
    if (threads <= 1 || batch.size() <= 1) {
        std::string text;
        for (const ResultFile& file : batch) {
            text.clear();
            file.format(text);
            write_one(s, file, text);
        }
        return;
    }
    // A value line holds at most about 24 bytes.
    FormatAhead ahead(batch, threads, static_cast<std::size_t>(std::max(s.BootCount, 0)) * 24 + 4096);
    for (std::size_t k = 0; k < batch.size(); ++k) {
        std::string text = ahead.take(k);
        write_one(s, batch[k], text);
        ahead.give_back(std::move(text));
    }
}

void append_result_header(std::string& out, const ResultHeader& h) {
    RecordText(out).value(h.title).end();
    RecordText(out).text(h.size_line).end();
    RecordText(out).num(h.n).end();
    RecordText(out).text(h.count_line).end();
    RecordText(out).num(h.replicates).end();
    RecordText(out).text(h.label).num(h.estimate_n).num(h.estimate).end();
}

std::string slot_text(int j) {
    return plain_form(j);
}
