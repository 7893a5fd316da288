#include "resampling/result_file_batch.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/crew.h"
#include "platform/ordered_writer.h"
#include "textout/number_text.h"

namespace {

using platform::OrderedWriter;

int parts_of(const ResultFile& file) {
    return std::max(file.parts, 1);
}

// A piece of a file of the batch: the unit the threads format.
struct Piece {
    std::size_t file;
    int part;
};

// Text that may wait to be written, the pieces the writer keeps until their
// file's last piece comes among them: about two files' worth (a piece is
// some hundred kilobytes), so that the threads format on while a file is
// written.
constexpr std::size_t kMostWaiting = 4u << 20;

// The files of a batch, written one after the other through a table of
// their own, on one thread at a time (the writer's, or the caller's alone).
class BatchFiles {
   public:
    // `plan`: the command's, which this table takes as the command's own
    // table does.
    BatchFiles(std::string base, const std::vector<ResultFile>& batch, FileTable::Plan plan)
        : base_(std::move(base)), batch_(batch) {
        table_.set_plan(std::move(plan));
    }

    // The one place where a file of the batch is opened, written piece by
    // piece and closed: the pieces before its last, then the last.
    void write(std::size_t k, std::span<const std::string> before, const std::string& last) {
        ++opened_;
        OutputFile& out = table_.open_output(files::Report, base_ + batch_[k].tail, OutputMode::WholeOnClose);
        for (const std::string& text : before) out.write_lines(text);
        out.write_lines(last);
        table_.close_output(files::Report);
    }
    std::size_t opened() const { return opened_; }
    std::size_t written() const { return table_.closed_outputs().size(); }
    const std::vector<std::string>& paths() const { return table_.closed_outputs(); }

   private:
    const std::string base_;
    const std::vector<ResultFile>& batch_;
    // A file still open when the batch fails is dropped with the table,
    // its temporary file removed: the earlier file of its name stays.
    FileTable table_;
    std::size_t opened_ = 0;
};

// One thread: each file formatted into one text whose room serves every
// file, then written.
void write_on_one_thread(BatchFiles& out, const std::vector<ResultFile>& batch) {
    std::string text;
    for (std::size_t k = 0; k < batch.size(); ++k) {
        text.clear();
        for (int p = 0; p < parts_of(batch[k]); ++p) batch[k].format(text, p);
        out.write(k, {}, text);
    }
}

// The pieces of every file formatted by a crew of `threads` threads and
// written in batch order by an ordered writer's thread.
void write_on_threads(BatchFiles& out, const std::vector<ResultFile>& batch, int threads) {
    // Every piece of every file, numbered in batch order.
    std::vector<Piece> pieces;
    for (std::size_t k = 0; k < batch.size(); ++k)
        for (int p = 0; p < parts_of(batch[k]); ++p) pieces.push_back({k, p});
    const long long count = static_cast<long long>(pieces.size());

    // The writer's thread keeps a file's pieces until its last one comes,
    // then writes the file: a file whose formatting fails is never opened.
    // Their texts' room then serves later pieces. `kept` is that thread's.
    std::vector<std::string> kept;
    OrderedWriter writer(
        [&](long long u, std::string& text) {
            const Piece piece = pieces[static_cast<std::size_t>(u)];
            const auto part = static_cast<std::size_t>(piece.part);
            if (piece.part + 1 < parts_of(batch[piece.file])) {
                if (kept.size() <= part) kept.resize(part + 1);
                kept[part] = std::move(text);
                return OrderedWriter::Kept::Yes;
            }
            out.write(piece.file, {kept.data(), part}, text);
            for (std::size_t p = 0; p < part; ++p)
                writer.give_back(u - static_cast<long long>(part - p), kept[p]);
            return OrderedWriter::Kept::No;
        },
        0, kMostWaiting);
    platform::Crew crew(threads);
    crew.run(static_cast<int>(count), [&](int u, int) {
        const Piece piece = pieces[static_cast<std::size_t>(u)];
        std::string text = writer.buffer();
        try {
            batch[piece.file].format(text, piece.part);
        } catch (...) {
            writer.fail(u, std::current_exception());
            crew.stop();
            return;
        }
        if (!writer.put(u, u, std::move(text))) crew.stop();
    });
    writer.finish(count - 1);
}

}  // namespace

BatchWritten write_result_batch(lifetabl& s, const std::vector<ResultFile>& batch, int threads) {
    s.files.close(files::Report);
    BatchFiles out(s.BaseName, batch, s.files.plan());
    BatchWritten result;
    try {
        if (threads <= 1 || batch.size() <= 1)
            write_on_one_thread(out, batch);
        else
            write_on_threads(out, batch, threads);
    } catch (...) {
        result.fault = std::current_exception();
    }
    // The writer's thread has ended: what it wrote is the caller's again.
    result.opened = out.opened();
    result.written = out.written();
    for (std::size_t k = 0; k < result.opened; ++k) {
        const ResultFile& file = batch[k];
        if (file.names == NameCells::OutFile) {
            s.OutFile = s.BaseName + file.tail;
        } else {
            s.OutFileTail = file.tail;
            s.OutFile2 = s.BaseName + file.tail;
        }
    }
    for (const std::string& path : out.paths()) s.files.count_closed(path);
    return result;
}

void write_result_files(lifetabl& s, const std::vector<ResultFile>& batch, int threads) {
    const BatchWritten written = write_result_batch(s, batch, threads);
    if (written.fault) std::rethrow_exception(written.fault);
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
