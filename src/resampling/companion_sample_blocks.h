#pragma once
// The samples of file no. 11 read in blocks on several threads, giving
// exactly what one reader going through the file from its first byte gives:
// the same tables, or the same first fault with the same line.
//
// Windows. The file is never held whole: a round reads one window of it
// (window_bytes, 4 MB for a real file) at the offset where the reading
// stands (InputFile::read_at), and its blocks are parsed from that window in
// memory, each on a reader of its own that counts lines on from where its
// block begins.
//
// Rounds. A round first reads one sample on the file's own reader. When that
// sample began and ended at the start of a line and took L lines, sample
// b + k is taken to begin k L lines further on (a file whose samples all take
// the same lines, as a program writes them); the round cuts the rest of the
// window into blocks of samples beginning at those lines (blocks_per_thread
// blocks per thread in a window, so every thread has work to the end of it)
// and parses them at once on a crew of threads (platform::Crew), which stays
// for every round of the reading.
//
// When a block counts. Then, in file order, a block counts only when it
// began exactly where the block before it ended (offset and line) and its
// reading did not reach the end of the window (unless that is the end of the
// file). A counted block was therefore read from the very state one reader
// would have been in at its start, over bytes that one reader would have
// read, so its results and its first fault are that reader's. The next round
// starts where the last counted block ended; the samples of the blocks that
// did not count are read again. Where the layout gives no hold (samples of
// differing lines, a sample in the middle of a line, a round whose blocks
// keep missing their guessed starts) the samples are read on the file's own
// reader.
//
// Why the first fault is the single reader's: blocks are read speculatively,
// so a block may fault on bytes one reader would never read as that sample
// (it began at the wrong place), or a later block may fault before an earlier
// one. Only the faults of counted blocks are kept, and the first counted
// block that faulted ends the reading there: every block before it counted,
// so one reader would have read them without fault and then met this fault
// first. An exception that is no fault of the file (memory running out) is
// thrown on the calling thread, the first one any thread met.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "textout/file_table.h"

// How the reading of a stretch of samples ended: after its last sample, or
// at the first fault, the samples before it read.
struct SamplesEnd {
    std::optional<std::string> refused;  // the message of a refused file
    int zero_r0 = 0;                     // the sample with R0 = 0, 0 when none
    bool faulted() const { return refused || zero_r0 != 0; }
};

// Reads samples first..last on `in` from where it stands, up to the first
// fault, and leaves `in` after the last sample read. It runs on several
// threads at once, each on a reader of its own and filling the rows of its
// own samples.
using ReadSamples = std::function<SamplesEnd(InputFile& in, int first, int last)>;

// How the samples are read. The defaults suit a real file; tests make them
// small to cross every seam.
struct SamplesReading {
    int threads = 1;
    std::size_t window_bytes = std::size_t{4} << 20;
    // Blocks per thread in one window: more blocks keep every thread busy
    // to the end of the window.
    int blocks_per_thread = 4;
};

// How a reading in blocks went, for the tests, which check that the blocks
// did read the samples of a regular file.
struct SampleBlockCounts {
    int blocks_counted = 0;     // blocks parsed at once that counted
    int samples_in_blocks = 0;  // the samples of those blocks
    int missed_rounds = 0;      // rounds cut short by a block that began elsewhere
};

// Reads samples 1..count with `read`, `in` standing at the start of sample 1;
// `in` then stands after the last sample read. `counts`, when given, learns
// how the blocks went.
SamplesEnd read_samples_in_blocks(InputFile& in, int count, const ReadSamples& read,
                                  const SamplesReading& how, SampleBlockCounts* counts = nullptr);
