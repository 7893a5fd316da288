#include "resampling/companion_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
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

// Samples first..last on `in`, up to the first fault.
SamplesEnd read_stretch(InputFile& in, const std::string& path, int first, int last, const Cohort& cohort,
                        Samples& got) {
    SamplesEnd end;
    SamplesFileReader f(in, path);
    try {
        for (int b = first; b <= last; ++b)
            if (read_sample(f, b, cohort, got) == SampleEnd::ZeroR0) {
                end.zero_r0 = b;
                break;
            }
    } catch (Refusal& r) {
        end.refused = std::move(r.message);
    }
    return end;
}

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

namespace {

CompanionSamplesResult read_file(lifetabl& s, const std::string& path, int cohort_size,
                                 const SamplesReading& how, SampleBlockCounts* counts) {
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

    const SamplesEnd end = read_samples_in_blocks(
        in, got.count,
        [&](InputFile& from, int first, int last) {
            return read_stretch(from, path, first, last, cohort, got);
        },
        how, counts);
    if (end.refused) {
        s.files.close(files::CompanionBoot);
        return CompanionSamplesRefused{*end.refused};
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

}  // namespace

CompanionSamplesResult read_companion_samples(lifetabl& s, const std::string& path, int cohort_size,
                                              const SamplesReading& how) {
    return read_file(s, path, cohort_size, how, nullptr);
}

CompanionSamplesResult read_companion_samples(lifetabl& s, const std::string& path, int cohort_size,
                                              const SamplesReading& how, SampleBlockCounts& counts) {
    return read_file(s, path, cohort_size, how, &counts);
}
