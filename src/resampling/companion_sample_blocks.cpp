#include "resampling/companion_sample_blocks.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/crew.h"

namespace {

// A block of samples parsed from a window of the file in memory.
struct Block {
    int first = 0, last = 0;   // its samples
    InputFile::Position from;  // where sample `first` was taken to begin
    InputFile::Position to;    // where its reading stopped
    SamplesEnd end;
    bool trusted = false;  // the reading did not reach the end of the window
};

// Where line `line` begins in `window` (which stands at `at` in the file):
// the position just after the line end before it, as a reader stands after
// a field that ended its line. Lines are counted as InputFile counts them.
class LineStarts {
   public:
    LineStarts(std::string_view window, const InputFile::Position& at) : w_(window), at_(at) {
        line_ = at.line;
        last_ = at.last;
    }
    // The start of `line`, at or after the previous one asked for; nullopt
    // when it does not begin inside the window.
    std::optional<InputFile::Position> find(long line) {
        while (line_ < line) {
            if (i_ >= w_.size()) return std::nullopt;
            const char c = w_[i_++];
            if (c == '\r') {
                ++line_;
                // A CR LF ends its line after the LF; a CR at the window's end
                // leaves open which it is.
                if (i_ >= w_.size()) return std::nullopt;
                if (w_[i_] == '\n')
                    ++i_, last_ = '\n';
                else
                    last_ = '\r';
            } else if (c == '\n') {
                if (last_ != '\r') ++line_;
                last_ = '\n';
            } else {
                last_ = static_cast<unsigned char>(c);
            }
        }
        if (i_ >= w_.size()) return std::nullopt;
        return InputFile::Position{at_.offset + static_cast<long long>(i_), line_, last_};
    }

   private:
    std::string_view w_;
    InputFile::Position at_;
    std::size_t i_ = 0;
    long line_;
    int last_;
};

bool at_line_start(const InputFile::Position& p) {
    return p.last == '\n' || p.last == '\r';
}

// Reads samples 1..count: on the file's own reader where the layout gives no
// hold, else in rounds of blocks parsed at once over windows of the file (the
// scheme is in the header).
class SamplesReader {
   public:
    SamplesReader(InputFile& in, int count, const ReadSamples& read, const SamplesReading& how,
                  SampleBlockCounts* counts)
        : in_(in), count_(count), read_(read), how_(how), counts_(counts), crew_(how.threads) {}

    // How the reading ended; the file's reader stands after the last sample
    // read.
    SamplesEnd read() {
        const int count = count_;
        int b = 1;
        while (b <= count) {
            const InputFile::Position before = in_.position();
            SamplesEnd end = read_(in_, b, b);
            if (end.faulted() || ++b > count) return end;
            const InputFile::Position after = in_.position();
            const Shape shape{after.line - before.line, after.offset - before.offset};
            const long long per_block = samples_per_block(shape);
            // Blocks need samples that begin lines, and room for two of
            // them in a window.
            const bool regular = at_line_start(before) && at_line_start(after) && shape.lines > 0 &&
                                 static_cast<std::size_t>(2 * shape.bytes) <= how_.window_bytes;
            if (how_.threads <= 1 || !regular || missed_rounds_ >= kMissedRounds ||
                count - b + 1 < 2 * per_block) {
                // No hold for blocks here: a block's worth (or the rest) on
                // the file's own reader.
                const int last = how_.threads <= 1 || missed_rounds_ >= kMissedRounds
                                     ? count
                                     : static_cast<int>(std::min<long long>(count, b - 1 + per_block));
                end = read_(in_, b, last);
                if (end.faulted()) return end;
                b = last + 1;
                continue;
            }
            end = round(after, b, shape, per_block);
            if (end.faulted()) return end;
            b = next_sample_;
        }
        return {};
    }

   private:
    // Rounds whose blocks stopped counting at a block that began elsewhere
    // than guessed: after these, the rest is read on the file's own reader
    // (the samples do not all take the same lines).
    static constexpr int kMissedRounds = 4;

    struct Shape {
        long lines;       // lines of one sample
        long long bytes;  // bytes of one sample
    };

    // Samples per block: the window holds blocks_per_thread blocks per thread.
    long long samples_per_block(const Shape& shape) const {
        const long long blocks =
            static_cast<long long>(std::max(how_.threads, 1)) * std::max(how_.blocks_per_thread, 1);
        return std::max<long long>(1, static_cast<long long>(std::max<std::size_t>(how_.window_bytes, 1)) /
                                          (std::max(shape.bytes, 1LL) * blocks));
    }

    // One round from sample b, which begins at `at`; next_sample_ and the
    // file's reader move past the blocks that counted.
    SamplesEnd round(const InputFile::Position& at, int b, const Shape& shape, long long per_block) {
        const std::size_t room = std::max<std::size_t>(how_.window_bytes, 1);
        // Not zeroed: the file's bytes are the first to be written into it.
        if (!window_) window_.reset(new char[room]);
        std::size_t size = 0;
        try {
            size = in_.read_at(at.offset, window_.get(), room);
        } catch (const std::runtime_error&) {
            // Not a file that can be read at an offset: the rest on its own reader.
            missed_rounds_ = kMissedRounds;
            next_sample_ = b;
            return {};
        }
        const std::string_view window(window_.get(), size);
        const bool final = size < room;
        const long long window_end = at.offset + static_cast<long long>(size);

        std::vector<Block> blocks;
        LineStarts starts(window, at);
        for (long long first = b; first <= count_; first += per_block) {
            Block block;
            block.first = static_cast<int>(first);
            block.last = static_cast<int>(std::min<long long>(count_, first + per_block - 1));
            if (first == b) {
                block.from = at;
            } else {
                const std::optional<InputFile::Position> start =
                    starts.find(at.line + (first - b) * shape.lines);
                if (!start) break;
                block.from = *start;
            }
            blocks.push_back(block);
        }
        parse(blocks, window, at, [&](const Block& block) { return final || block.to.offset < window_end; });

        InputFile::Position resume = at;
        std::size_t k = 0;
        for (; k < blocks.size(); ++k) {
            const Block& block = blocks[k];
            if (!block.trusted) break;
            if (!(block.from == resume)) {
                ++missed_rounds_;
                if (counts_) ++counts_->missed_rounds;
                break;
            }
            if (block.end.faulted()) return block.end;
            resume = block.to;
            if (counts_) {
                ++counts_->blocks_counted;
                counts_->samples_in_blocks += block.last - block.first + 1;
            }
        }
        if (k == 0) {
            // The first block did not fit in the window: its samples on the
            // file's own reader.
            in_.seek(at);
            const SamplesEnd end = read_(in_, blocks[0].first, blocks[0].last);
            next_sample_ = blocks[0].last + 1;
            return end;
        }
        in_.seek(resume);
        next_sample_ = blocks[k - 1].last + 1;
        return {};
    }

    // Parses every block at once, each from its start to the end of the
    // window at the most.
    template <class Trusted>
    void parse(std::vector<Block>& blocks, std::string_view window, const InputFile::Position& at,
               const Trusted& trusted) {
        crew_.run(static_cast<int>(blocks.size()), [&](int k, int) {
            Block& block = blocks[static_cast<std::size_t>(k)];
            InputFile part(window.substr(static_cast<std::size_t>(block.from.offset - at.offset)), block.from,
                           in_.path());
            block.end = read_(part, block.first, block.last);
            block.to = part.position();
            block.trusted = trusted(block);
        });
    }

    InputFile& in_;
    const int count_;
    const ReadSamples& read_;
    const SamplesReading& how_;
    SampleBlockCounts* counts_;
    std::unique_ptr<char[]> window_;
    platform::Crew crew_;
    int missed_rounds_ = 0;
    int next_sample_ = 0;
};

}  // namespace

SamplesEnd read_samples_in_blocks(InputFile& in, int count, const ReadSamples& read,
                                  const SamplesReading& how, SampleBlockCounts* counts) {
    return SamplesReader(in, count, read, how, counts).read();
}
