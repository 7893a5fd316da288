#include "resampling/companion_samples.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cohort/data_file_fields.h"
#include "cohort/field_reader.h"
#include "resampling/companion_messages.h"
#include "textout/number_text.h"

namespace {

// A fault of the file, with the line it stands on.
struct Refusal {
    std::string message;
};

[[noreturn]] void refuse_at(const std::string& path, long line, const std::string& fault) {
    throw Refusal{file11_messages::refusal(path, line, fault)};
}

// Fields of file no. 11 on one reader. `what` names the field for a message,
// in lower case; it is a function, called only when a message needs it.
class SamplesFileReader {
   public:
    SamplesFileReader(InputFile& in, const std::string& path) : in_(in), r_(in), path_(path) {}

    template <class What>
    void skip(const What& what) {
        try {
            r_.text();
        } catch (const FieldFault& e) {
            refuse_field(e, what);
        }
    }
    template <class What>
    std::string text(const What& what) {
        try {
            return r_.text().text;
        } catch (const FieldFault& e) {
            refuse_field(e, what);
        }
    }
    template <class What>
    double number(const What& what) {
        const long line = in_.line();
        try {
            return r_.number();
        } catch (const FieldFault& e) {
            if (e.kind() == FieldFault::Kind::NotANumber || e.kind() == FieldFault::Kind::OutOfRange)
                refuse_at(path_, line, file11_messages::not_a_number(what(), e.field()));
            refuse_field(e, what);
        }
    }
    // A whole number within first..last.
    template <class What>
    long whole(const What& what, long first, long last) {
        const long line = in_.line();
        const double v = number(what);
        if (v != std::floor(v) || v < static_cast<double>(first) || v > static_cast<double>(last))
            refuse_at(path_, line, file11_messages::not_whole(what(), first, last, v));
        return static_cast<long>(v);
    }
    [[noreturn]] void refuse(const std::string& fault) { refuse_at(path_, in_.line(), fault); }
    long line() const { return in_.line(); }
    const std::string& path() const { return path_; }

   private:
    // What ended the reading of a field other than a text where a number
    // belongs: the end of the file, a NUL byte, a field too long.
    template <class What>
    [[noreturn]] void refuse_field(const FieldFault& e, const What& what) {
        switch (e.kind()) {
            case FieldFault::Kind::NotPlainText:
                refuse(file11_messages::not_plain_text());
            case FieldFault::Kind::TooLong:
                refuse(file11_messages::field_too_long(e.field()));
            default:
                refuse(file11_messages::ends_before(what()));
        }
    }
    InputFile& in_;
    FieldReader r_;
    const std::string& path_;
};

// The eight statistics at the end of the file, as messages name them.
const char* const kStatisticNames[8] = {
    "the mean of R0",     "the variance of R0",     "the S.E. of R0",     "the R0 of all individuals",
    "the mean of lambda", "the variance of lambda", "the S.E. of lambda", "the lambda of all individuals"};

// What the reading gathers; it reaches the store only when the whole file
// is right.
struct Samples {
    std::string kind;
    int count = 0, size = 0;
    MemberTable members;
    RunTable<double, cap::Replicate> r0, lambda;
    // Per sample: the lines of its R0 and lambda, and the last age index of
    // its replicate, for the check of the values after the reading.
    std::vector<long> r0_line, lambda_line;
    std::vector<std::int16_t> last_age;
    double stats[8] = {};
    long stats_line[8] = {};

    void allocate(int samples, int members_each) {
        count = samples;
        size = members_each;
        members.allocate(samples, members_each);
        r0.allocate(samples);
        lambda.allocate(samples);
        r0_line.resize(static_cast<std::size_t>(samples) + 1);
        lambda_line.resize(static_cast<std::size_t>(samples) + 1);
        last_age.resize(static_cast<std::size_t>(samples) + 1);
    }
};

// The cohort a sample's members come from: its size and each individual's
// life span (time units, as the replicates recompute it).
struct Cohort {
    int size = 0;
    std::vector<double> life_span;  // by serial number 1..size
};

enum class SampleEnd { Read, ZeroR0 };

// Sample b's record into the slots of sample b, checking its fields; R0 = 0
// ends the reading there.
SampleEnd read_sample(SamplesFileReader& f, int b, const Cohort& cohort, Samples& got) {
    const auto sample = [b] { return "sample " + plain_form(b); };
    f.skip([&] { return "the members of " + sample(); });
    std::uint16_t* row = got.members.row(b);
    double longest = 0;
    for (int k = 1; k <= got.size; ++k) {
        const long member =
            f.whole([&] { return "member " + plain_form(k) + " of " + sample(); }, 1, cohort.size);
        row[k - 1] = static_cast<std::uint16_t>(member);
        longest = std::max(longest, cohort.life_span[static_cast<std::size_t>(member)]);
    }
    // As the replicate's age-stage table takes it (MaxLifeIndex rounded).
    got.last_age[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(std::nearbyint(longest - 1));
    f.skip([&] { return "the R0 of " + sample(); });
    got.r0_line[static_cast<std::size_t>(b)] = f.line();
    got.r0(b) = f.number([&] { return "the R0 of " + sample(); });
    f.skip([&] { return "the lambda of " + sample(); });
    const long lambda_line = f.line();
    got.lambda_line[static_cast<std::size_t>(b)] = lambda_line;
    got.lambda(b) = f.number([&] { return "the lambda of " + sample(); });
    if (got.r0(b) == 0) return SampleEnd::ZeroR0;
    if (!(got.lambda(b) > 0))
        refuse_at(f.path(), lambda_line, file11_messages::lambda_not_positive(b, got.lambda(b)));
    return SampleEnd::Read;
}

// How the reading of a stretch of samples ended.
struct StretchEnd {
    std::optional<Refusal> refused;
    int zero_r0 = 0;  // the sample with R0 = 0, 0 when none
    bool faulted() const { return refused || zero_r0 != 0; }
};

// Samples first..last on `in`, up to the first fault.
StretchEnd read_stretch(InputFile& in, const std::string& path, int first, int last, const Cohort& cohort,
                        Samples& got) {
    StretchEnd end;
    SamplesFileReader f(in, path);
    try {
        for (int b = first; b <= last; ++b)
            if (read_sample(f, b, cohort, got) == SampleEnd::ZeroR0) {
                end.zero_r0 = b;
                break;
            }
    } catch (Refusal& r) {
        end.refused = std::move(r);
    }
    return end;
}

// A block of samples parsed from a window of the file in memory.
struct Block {
    int first = 0, last = 0;   // its samples
    InputFile::Position from;  // where sample `first` was taken to begin
    InputFile::Position to;    // where its reading stopped
    StretchEnd end;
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

// Threads that stay for every round of one reading, so that a round does
// not pay for starting them.
class Crew {
   public:
    Crew() = default;
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;
    ~Crew() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        start_.notify_all();
        for (std::thread& t : threads_) t.join();
    }
    // Runs `work` on `helpers` threads of the crew and on the calling thread,
    // and returns when every one has finished. `work` must not throw.
    void run(int helpers, const std::function<void()>& work) {
        while (static_cast<int>(threads_.size()) < helpers) threads_.emplace_back([this] { serve(); });
        {
            std::lock_guard lock(mutex_);
            work_ = &work;
            wanted_ = helpers;
            ++round_;
        }
        start_.notify_all();
        work();
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return wanted_ == 0 && busy_ == 0; });
        work_ = nullptr;
    }

   private:
    void serve() {
        long long seen = 0;
        for (;;) {
            const std::function<void()>* work = nullptr;
            {
                std::unique_lock lock(mutex_);
                start_.wait(lock, [&] { return stop_ || (round_ != seen && wanted_ > 0); });
                if (stop_) return;
                seen = round_;
                --wanted_;
                ++busy_;
                work = work_;
            }
            (*work)();
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            finished_.notify_one();
        }
    }
    std::mutex mutex_;
    std::condition_variable start_, finished_;
    std::vector<std::thread> threads_;
    const std::function<void()>* work_ = nullptr;
    long long round_ = 0;
    int wanted_ = 0, busy_ = 0;
    bool stop_ = false;
};

bool at_line_start(const InputFile::Position& p) {
    return p.last == '\n' || p.last == '\r';
}

// Reads samples 1..count: on the file's own reader where the layout gives no
// hold, else in rounds of blocks parsed at once over windows of the file.
//
// A round reads one sample on the file's reader first: when it began and
// ended at the start of a line, and took L lines, sample b + k is taken to
// begin k L lines further on (a file whose samples all take the same lines,
// as a program writes them). The blocks of the window begin at those lines
// and are parsed at once; then, in file order, a block counts only when it
// began exactly where the block before it ended (offset and line), and its
// reading never reached the end of the window (unless that is the end of
// the file). Its results and its first fault are then those of one reader
// going through the file, since that reader would stand at the block's
// start in the same state. The next round starts where the last counted
// block ended; the rows of the blocks that did not count are read again.
class SamplesReader {
   public:
    SamplesReader(InputFile& in, const std::string& path, const Cohort& cohort, Samples& got,
                  const SamplesReading& how)
        : in_(in), path_(path), cohort_(cohort), got_(got), how_(how) {}

    // How the reading ended; the file's reader stands after the last sample
    // read.
    StretchEnd read() {
        const int count = got_.count;
        int b = 1;
        while (b <= count) {
            const InputFile::Position before = in_.position();
            StretchEnd end = read_stretch(in_, path_, b, b, cohort_, got_);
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
                end = read_stretch(in_, path_, b, last, cohort_, got_);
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
    StretchEnd round(const InputFile::Position& at, int b, const Shape& shape, long long per_block) {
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
        for (long long first = b; first <= got_.count; first += per_block) {
            Block block;
            block.first = static_cast<int>(first);
            block.last = static_cast<int>(std::min<long long>(got_.count, first + per_block - 1));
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
                if (how_.counts) ++how_.counts->missed_rounds;
                break;
            }
            if (block.end.faulted()) return block.end;
            resume = block.to;
            if (how_.counts) {
                ++how_.counts->blocks_counted;
                how_.counts->samples_in_blocks += block.last - block.first + 1;
            }
        }
        if (k == 0) {
            // The first block did not fit in the window: its samples on the
            // file's own reader.
            in_.seek(at);
            const StretchEnd end = read_stretch(in_, path_, blocks[0].first, blocks[0].last, cohort_, got_);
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
        std::atomic<std::size_t> next{0};
        std::atomic<bool> failed{false};
        std::exception_ptr failure;
        const std::function<void()> work = [&] {
            try {
                for (std::size_t k = next++; k < blocks.size() && !failed; k = next++) {
                    Block& block = blocks[k];
                    InputFile part(window.substr(static_cast<std::size_t>(block.from.offset - at.offset)),
                                   block.from, path_);
                    block.end = read_stretch(part, path_, block.first, block.last, cohort_, got_);
                    block.to = part.position();
                    block.trusted = trusted(block);
                }
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        };
        crew_.run(std::min(how_.threads, static_cast<int>(blocks.size())) - 1, work);
        if (failure) std::rethrow_exception(failure);
    }

    InputFile& in_;
    const std::string& path_;
    const Cohort& cohort_;
    Samples& got_;
    const SamplesReading& how_;
    std::unique_ptr<char[]> window_;
    Crew crew_;
    int missed_rounds_ = 0;
    int next_sample_ = 0;
};

// The first sample (in file order), then the first statistic, whose values
// would not keep every result of the run a number; nullopt when none. A
// lambda enters a power of the ages only when the run computes the stable
// distribution of every replicate (`stable_distribution`, after an SASD
// file); otherwise it is only printed, and no lambda is too small.
std::optional<Refusal> finite_value_fault(const Samples& got, double time_unit, bool stable_distribution,
                                          const std::string& path) {
    using data_limits::MaxMagnitude;
    const auto r0_fits = [](double r0) {
        return std::fabs(r0) >= companion_limits::MinR0 && std::fabs(r0) < MaxMagnitude;
    };
    try {
        for (int b = 1; b <= got.count; ++b) {
            const auto at = static_cast<std::size_t>(b);
            const double r0 = got.r0(b), lambda = got.lambda(b);
            if (!r0_fits(r0)) refuse_at(path, got.r0_line[at], file11_messages::r0_out_of_range(b, r0));
            if (!(lambda < MaxMagnitude))
                refuse_at(path, got.lambda_line[at], file11_messages::lambda_too_large(b, lambda));
            // lambda^-(T A) above the limit, in logarithms, which cannot overflow.
            const int last_age = got.last_age[at];
            if (stable_distribution && lambda < 1 && last_age >= 1 &&
                time_unit * last_age * -std::log(lambda) > std::log(companion_limits::MaxStableGrowth))
                refuse_at(path, got.lambda_line[at],
                          file11_messages::lambda_too_small(b, lambda, last_age * time_unit));
        }
        for (int k = 0; k < 8; ++k) {
            const double v = got.stats[k];
            if (k == 3 && std::fabs(v) < companion_limits::MinR0)
                refuse_at(path, got.stats_line[k], file11_messages::r0_of_all_out_of_range(v));
            if (!(std::fabs(v) < MaxMagnitude))
                refuse_at(path, got.stats_line[k],
                          file11_messages::statistic_too_large(kStatisticNames[k], v));
        }
    } catch (Refusal& r) {
        return std::move(r);
    }
    return std::nullopt;
}

}  // namespace

void set_sample_kind_flags(lifetabl& s, const std::string& kind_text) {
    struct Kind {
        const char* text;
        const char* effect;
        const char* bissant;
    };
    static const Kind kinds[] = {
        {"EffectBoot-Yes and BissantM-Yes", "Yes", "Yes"},
        {"EffectBoot-Yes and BissantM-No", "Yes", "No"},
        {"AllBoot-Yes and BissantM-Yes", "No", "Yes"},
        {"AllBoot-Yes and BissantM-No", "No", "No"},
    };
    for (const Kind& k : kinds)
        if (kind_text == k.text) {
            s.EffectBoot = k.effect;
            s.BissantM = k.bissant;
        }
}

std::string zero_r0_text(int sample) {
    return "Bootstrap no. " + plain_form(sample) +
           ".  R0 = 0.  Please reanalyze your life table and make sure all bootstrap samples are effective.";
}

CompanionSamplesResult read_companion_samples(lifetabl& s, const std::string& path, int cohort_size,
                                              const SamplesReading& how) {
    Cohort cohort;
    cohort.size = cohort_size;
    cohort.life_span.resize(static_cast<std::size_t>(std::max(cohort_size, 0)) + 1);
    for (int i = 1; i <= cohort_size; ++i) cohort.life_span[static_cast<std::size_t>(i)] = s.LifeSpan(i);

    InputFile& in = s.files.open_input(files::CompanionBoot, path);
    Samples got;
    const auto the = [](const char* what) { return [what] { return std::string(what); }; };
    try {
        SamplesFileReader f(in, path);
        f.skip(the("the sample-kind text"));
        f.skip(the("the sample-kind text"));
        got.kind = f.text(the("the sample-kind text"));
        f.skip(the("the number of samples"));
        const int count =
            static_cast<int>(f.whole(the("the number of bootstrap samples"), 2, cap::Replicates));
        f.skip(the("the sample size"));
        const long size_line = f.line();
        const int size = static_cast<int>(f.whole(the("the sample size"), 1, cap::Individual));
        if (size != cohort_size)
            refuse_at(path, size_line, file11_messages::sample_size_differs(size, cohort_size));
        got.allocate(count, size);
    } catch (const Refusal& r) {
        s.files.close(files::CompanionBoot);
        return CompanionSamplesRefused{r.message};
    }

    const StretchEnd end = SamplesReader(in, path, cohort, got, how).read();
    if (end.refused) {
        s.files.close(files::CompanionBoot);
        return CompanionSamplesRefused{end.refused->message};
    }
    if (end.zero_r0 != 0) {
        s.files.close(files::CompanionBoot);
        return CompanionSampleWithoutR0{end.zero_r0};
    }

    try {
        SamplesFileReader f(in, path);
        for (int k = 0; k < 8; ++k) {
            f.skip(the(kStatisticNames[k]));
            got.stats_line[k] = f.line();
            got.stats[k] = f.number(the(kStatisticNames[k]));
            if (k == 3 && got.stats[k] == 0)
                refuse_at(path, got.stats_line[k], file11_messages::r0_of_all_zero());
        }
    } catch (const Refusal& r) {
        s.files.close(files::CompanionBoot);
        return CompanionSamplesRefused{r.message};
    }
    s.files.close(files::CompanionBoot);
    if (std::optional<Refusal> fault = finite_value_fault(got, s.TimeUnit, s.SASDRead == "Yes", path))
        return CompanionSamplesRefused{fault->message};

    s.LifeTableBootFile = path;
    s.BootModeText = got.kind;
    set_sample_kind_flags(s, got.kind);
    s.BootCount = got.count;
    s.BootSampleSize = got.size;
    s.LifeTableBootSample = std::move(got.members);
    s.BootR0LT = std::move(got.r0);
    s.BootLambdaLT = std::move(got.lambda);
    s.LTBootMeanR0 = got.stats[0];
    s.LTBootVarR0 = got.stats[1];
    s.LTBootSER0 = got.stats[2];
    s.OriginalR0 = got.stats[3];
    s.LTBootMeanLambda = got.stats[4];
    s.LTBootVarLambda = got.stats[5];
    s.LTBootSELambda = got.stats[6];
    s.OriginalLambda = got.stats[7];
    return CompanionSamplesRead{};
}
