#pragma once
// The bootstrap's result files as a batch: every file is a header and one
// value per replicate, up to 100000 lines, and a run writes about a hundred
// of them. Each file's text is built in memory, in pieces: a crew of threads
// (platform::Crew, the calling thread among them) formats the pieces of the
// files in batch order while an ordered writer (platform::OrderedWriter)
// writes the finished files to disk strictly in the batch's order on a
// thread of its own, so the bytes and the order of the files are the same
// whatever the thread count.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/lifetabl.h"
#include "textout/text_lines.h"

// The store cells left holding the name of the file written last.
enum class NameCells {
    OutFile,   // OutFile = BaseName & tail
    OutFile2,  // OutFileTail = tail, OutFile2 = BaseName & tail
};

// One file of a batch.
struct ResultFile {
    std::string tail;  // the name after BaseName
    NameCells names = NameCells::OutFile;
    // The text of the file in `parts` pieces: format(out, p) appends piece p
    // (0..parts-1), and the pieces in order are the whole text, so that the
    // pieces of one large file can be formatted on several threads at once.
    // It may run on any thread while other files are written: it reads the
    // store and changes nothing (the lists are built from a const store).
    int parts = 1;
    std::function<void(std::string&, int)> format;
};

// How far a batch got: the files it began to write (opened) and the files
// it wrote whole (closed with their result checked), both counted from the
// first in batch order, and the fault that stopped it, if any.
struct BatchWritten {
    std::size_t opened = 0;
    std::size_t written = 0;
    std::exception_ptr fault;
};

// Writes the batch in its order, each file created anew (replacing one of
// the same name), written and closed with its result checked once all its
// pieces are formatted. `threads` above 1 formats pieces ahead on that many
// threads, as far as a bounded amount of text waiting allows; 1 formats each
// file on the calling thread just before writing it. The first fault in
// batch order (in formatting a file, or in writing one) stops the batch
// after the files before it, before the faulty file is opened when its
// formatting failed, as one thread does; it is returned, not thrown.
//
// The files are written through a file table of the batch's own, by the
// writer's thread alone: no thread but the calling one touches the store
// or its file table. That table takes the plan of s.files (the names the
// command checked), so a file it does not name stops the batch as a fault
// (std::logic_error) before it is opened. The calling thread first closes
// number 3 (files::Report) of s.files, checked, so that a report still open
// there would be finished and named before the batch; but the batch opens
// its files in its own table, and every command has closed its report by
// then (the bootstrap's summary closes "_0B_"), so the close finds nothing
// open. When the batch is done the calling thread sets the name cells of
// each file opened, in batch order (`names`), and counts the files written
// among the closed outputs of s.files.
BatchWritten write_result_batch(lifetabl& s, const std::vector<ResultFile>& batch, int threads);
// The same, throwing the fault.
void write_result_files(lifetabl& s, const std::vector<ResultFile>& batch, int threads);

// The header of a file of replicate values, one item a line in record style
// but the last: the title, the sample-size announcement, n, the replicate
// count announcement, B, and the estimate line (label, its n, the value of
// the observed cohort).
struct ResultHeader {
    Value title;
    std::string_view size_line;
    int n = 0;
    std::string_view count_line;
    int replicates = 0;
    std::string label;
    int estimate_n = 0;
    double estimate = 0;
};
void append_result_header(std::string& out, const ResultHeader& h);

// The announcements of the headers, as the files' readers expect them
// (blanks at the end included).
namespace announce {
inline constexpr std::string_view SampleSize = "Next line is the bootstrap sample size (n)";
inline constexpr std::string_view CountB = "Next line is the effective bootstrap numbers (B) ";
inline constexpr std::string_view CountM = "Next line is the effective bootstrap numbers (m) ";
inline constexpr std::string_view CountBare = "Next line is the effective bootstrap numbers (B)";
// The stage result files word both differently.
inline constexpr std::string_view StageSampleSize = "Next line is Bootstrap sample size (n)";
inline constexpr std::string_view StageCount = "Next line is effective bootstrap number (B)";
}  // namespace announce

// How the replicate values b = 1..B follow the header.
enum class ValueLayout {
    RecordColumn,  // one a line, record style
    ReportColumn,  // one a line, report style, then a line "-1"
    ReportRows,    // report style, five to a line, "," after every value that
                   // does not end its line, then "-1" where the output stands
};

// Replicate values first..last of a file; `end` appends what follows the
// last value ("-1" in the report layouts).
template <class ValueOf>
void append_values(std::string& out, int first, int last, ValueLayout layout, ValueOf value_of, bool end) {
    if (last >= first) out.reserve(out.size() + static_cast<std::size_t>(last - first + 1) * 24 + 8);
    switch (layout) {
        case ValueLayout::RecordColumn:
            for (int b = first; b <= last; ++b) {
                append_record_number(out, value_of(b));
                append_line_end(out);
            }
            return;
        case ValueLayout::ReportColumn:
            for (int b = first; b <= last; ++b) {
                append_report_number(out, value_of(b));
                append_line_end(out);
            }
            break;
        case ValueLayout::ReportRows:
            // Five to a line, counted from replicate 1.
            for (int b = first; b <= last; ++b) {
                append_report_number(out, value_of(b));
                if ((b - 1) % 5 == 4)
                    append_line_end(out);
                else
                    out += ',';
            }
            break;
    }
    if (!end) return;
    out += "-1";
    append_line_end(out);
}

// Values a piece of a file holds (a multiple of five, for the row layout).
inline constexpr int kValuesPerPiece = 16000;

// A file of a header and replicate values, in pieces of kValuesPerPiece
// values (the header with the first, the end with the last).
template <class ValueOf>
ResultFile replicate_value_file(std::string tail, NameCells names, ResultHeader header, ValueLayout layout,
                                ValueOf value_of) {
    ResultFile f;
    f.tail = std::move(tail);
    f.names = names;
    const int replicates = header.replicates;
    f.parts = std::max(1, (replicates + kValuesPerPiece - 1) / kValuesPerPiece);
    f.format = [header = std::move(header), layout, value_of, parts = f.parts](std::string& out, int part) {
        if (part == 0) append_result_header(out, header);
        const int first = 1 + part * kValuesPerPiece;
        const int last = std::min(header.replicates, first + kValuesPerPiece - 1);
        append_values(out, first, last, layout, value_of, part == parts - 1);
    };
    return f;
}

// `j` as a file name writes a stage slot: a plain whole number.
std::string slot_text(int j);
