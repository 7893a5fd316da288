#include "resampling/result_file_batch.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "textout/number_text.h"

namespace {

// The one place where a file of the batch is opened, written piece by piece
// and closed.
template <class Texts>
void write_one(lifetabl& s, const ResultFile& file, const Texts& texts) {
    const std::string path = s.BaseName + file.tail;
    if (file.names == NameCells::OutFile) {
        s.OutFile = path;
    } else {
        s.OutFileTail = file.tail;
        s.OutFile2 = path;
    }
    OutputFile& out = s.files.open_output(files::Report, path, OutputMode::WholeOnClose);
    for (const std::string& text : texts) out.write_lines(text);
    s.files.close_output(files::Report);
    if (file.after) file.after();
}

// A piece of a file of the batch: the unit the threads format.
struct Piece {
    std::size_t file;
    int part;
};

// Workers take the pieces of the files in batch order, never more than
// `ahead` pieces beyond the first piece of the file the calling thread
// writes, so a bounded number of texts waits in memory while every thread
// formats. The calling thread writes a file once all its pieces are ready.
class FormatAhead {
   public:
    FormatAhead(const std::vector<ResultFile>& batch, int threads)
        : batch_(batch), first_piece_(batch.size() + 1) {
        std::size_t most_parts = 1;
        for (std::size_t k = 0; k < batch.size(); ++k) {
            first_piece_[k + 1] = first_piece_[k] + static_cast<std::size_t>(std::max(batch[k].parts, 1));
            most_parts = std::max(most_parts, first_piece_[k + 1] - first_piece_[k]);
            for (std::size_t p = first_piece_[k]; p < first_piece_[k + 1]; ++p)
                pieces_.push_back({k, static_cast<int>(p - first_piece_[k])});
        }
        texts_.resize(pieces_.size());
        // The pieces of the file being written and of the next, and one more
        // piece per thread: the threads format the next file whole while
        // the calling thread writes one.
        ahead_ = 2 * most_parts + static_cast<std::size_t>(threads);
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

    // The texts of file k, once every piece is formatted. A fault in
    // formatting file k, or one before it, is thrown here, so the files
    // before the first faulty one are written, as one thread does.
    std::vector<std::string> take(std::size_t k) {
        const std::size_t first = first_piece_[k], last = first_piece_[k + 1];
        std::unique_lock lock(mu_);
        changed_.wait(lock, [&] {
            if (fault_ && fault_at_ <= k) return true;
            for (std::size_t p = first; p < last; ++p)
                if (!texts_[p]) return false;
            return true;
        });
        if (fault_ && fault_at_ <= k) std::rethrow_exception(fault_);
        std::vector<std::string> texts;
        for (std::size_t p = first; p < last; ++p) {
            texts.push_back(std::move(*texts_[p]));
            texts_[p].reset();
        }
        return texts;
    }

    // Hands the texts of a written file back: their room serves later
    // pieces, so the memory of the texts is touched once, not once per file.
    void give_back(std::size_t k, std::vector<std::string>& texts) {
        {
            std::lock_guard lock(mu_);
            for (std::string& text : texts) {
                text.clear();
                spare_.push_back(std::move(text));
            }
            written_ = first_piece_[k + 1];
        }
        changed_.notify_all();
    }

   private:
    void work() {
        for (;;) {
            std::size_t u;
            std::string text;
            {
                std::unique_lock lock(mu_);
                changed_.wait(lock, [&] {
                    return stop_ || fault_ || next_ >= pieces_.size() || next_ < written_ + ahead_;
                });
                if (stop_ || fault_ || next_ >= pieces_.size()) return;
                u = next_++;
                if (!spare_.empty()) {
                    text = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            const Piece piece = pieces_[u];
            std::exception_ptr fault;
            try {
                batch_[piece.file].format(text, piece.part);
            } catch (...) {
                fault = std::current_exception();
            }
            {
                std::lock_guard lock(mu_);
                if (fault) {
                    if (!fault_ || piece.file < fault_at_) {
                        fault_ = fault;
                        fault_at_ = piece.file;
                    }
                } else {
                    texts_[u] = std::move(text);
                }
            }
            changed_.notify_all();
        }
    }

    const std::vector<ResultFile>& batch_;
    std::vector<std::size_t> first_piece_;  // file k's pieces: first_piece_[k] .. first_piece_[k+1]-1
    std::vector<Piece> pieces_;
    std::vector<std::optional<std::string>> texts_;  // by piece
    std::vector<std::string> spare_;                 // rooms of written pieces
    std::size_t ahead_ = 1;
    std::size_t next_ = 0;     // the next piece a worker takes
    std::size_t written_ = 0;  // pieces of the files written so far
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
        // One text whose room serves every file.
        std::vector<std::string> text(1);
        for (const ResultFile& file : batch) {
            text[0].clear();
            for (int p = 0; p < std::max(file.parts, 1); ++p) file.format(text[0], p);
            write_one(s, file, text);
        }
        return;
    }
    FormatAhead ahead(batch, threads);
    for (std::size_t k = 0; k < batch.size(); ++k) {
        std::vector<std::string> texts = ahead.take(k);
        write_one(s, batch[k], texts);
        ahead.give_back(k, texts);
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
