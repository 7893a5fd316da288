#include "resampling/result_file_batch.h"

#include <algorithm>
#include <exception>
#include <span>

#include "platform/crew.h"
#include "platform/ordered_writer.h"
#include "textout/number_text.h"

namespace {

// The one place where a file of the batch is opened, written piece by piece
// and closed.
void write_one(lifetabl& s, const ResultFile& file, std::span<const std::string> texts) {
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

}  // namespace

void write_result_files(lifetabl& s, const std::vector<ResultFile>& batch, int threads) {
    if (threads <= 1 || batch.size() <= 1) {
        // One text whose room serves every file.
        std::string text;
        for (const ResultFile& file : batch) {
            text.clear();
            for (int p = 0; p < parts_of(file); ++p) file.format(text, p);
            write_one(s, file, {&text, 1});
        }
        return;
    }
    // Every piece of every file, numbered in batch order.
    std::vector<Piece> pieces;
    for (std::size_t k = 0; k < batch.size(); ++k)
        for (int p = 0; p < parts_of(batch[k]); ++p) pieces.push_back({k, p});
    const long long count = static_cast<long long>(pieces.size());

    // The writer's thread keeps a file's pieces until its last one comes,
    // then opens, writes and closes the file: a file whose formatting fails
    // is never opened. Their texts' room then serves later pieces.
    std::vector<std::string> kept;
    platform::OrderedWriter writer(
        [&](long long u, std::string& text) {
            const Piece piece = pieces[static_cast<std::size_t>(u)];
            const ResultFile& file = batch[piece.file];
            const auto part = static_cast<std::size_t>(piece.part);
            if (kept.size() <= part) kept.resize(part + 1);
            kept[part] = std::move(text);
            if (piece.part + 1 < parts_of(file)) return;
            write_one(s, file, {kept.data(), part + 1});
            writer.give_back({kept.data(), part + 1});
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
