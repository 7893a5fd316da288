#include "resampling/companion_samples.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "cohort/field_reader.h"
#include "textout/number_text.h"

namespace {

// A fault of the file, with the line it stands on.
struct Refusal {
    std::string message;
};

class SamplesFileReader {
   public:
    SamplesFileReader(InputFile& in, std::string path) : in_(in), r_(in), path_(std::move(path)) {}

    void skip(const char* what) {
        try {
            r_.text();
        } catch (const FieldFault&) {
            refuse("the file ends before " + std::string(what));
        }
    }
    std::string text(const char* what) {
        try {
            return r_.text().text;
        } catch (const FieldFault&) {
            refuse("the file ends before " + std::string(what));
        }
    }
    double number(const std::string& what) {
        const long line = in_.line();
        try {
            return r_.number();
        } catch (const FieldFault& e) {
            if (e.kind() == FieldFault::Kind::EndOfFile) refuse("the file ends before " + what);
            refuse_at(line, what + " should be a number, not " + shown(e.field()));
        }
    }
    // A whole number within first..last.
    long whole(const std::string& what, long first, long last) {
        const long line = in_.line();
        const double v = number(what);
        if (v != std::floor(v) || v < static_cast<double>(first) || v > static_cast<double>(last))
            refuse_at(line, what + " should be a whole number from " + plain_form(first) + " to " +
                                plain_form(last) + ", not " + plain_form(v));
        return static_cast<long>(v);
    }
    [[noreturn]] void refuse(const std::string& fault) { refuse_at(in_.line(), fault); }
    [[noreturn]] void refuse_at(long line, const std::string& fault) {
        throw Refusal{"Line " + plain_form(line) + " of the bootstrap file no. 11 " + path_ + ":\n" + fault +
                      ".\n\nThe bootstrap was not run; nothing was changed. Choose the file no. 11 that the "
                      "life table program wrote for this cohort."};
    }
    long line() const { return in_.line(); }

   private:
    static std::string shown(const std::string& field) {
        if (field.empty()) return "an empty field";
        return "\"" + (field.size() > 40 ? field.substr(0, 40) + "..." : field) + "\"";
    }
    InputFile& in_;
    FieldReader r_;
    std::string path_;
};

struct Samples {
    std::string kind;
    int count = 0, size = 0;
    RunTable<std::uint16_t, cap::Replicate, cap::Individual> members;  // the last sample's
    RunTable<std::int64_t, cap::Replicate> members_at;
    RunTable<double, cap::Replicate> r0, lambda;
    double stats[8] = {};
};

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

namespace {

std::FILE* open_for_reading(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) throw FileError(path, std::strerror(errno));
    return f;
}

}  // namespace

CompanionSampleReader::CompanionSampleReader(const lifetabl& s)
    : s_(s), in_(open_for_reading(s.LifeTableBootFile), s.LifeTableBootFile) {}

void CompanionSampleReader::members(int b, std::uint16_t* out) {
    const int n = s_.BootSampleSize;
    try {
        in_.seek(s_.LifeTableBootSampleAt(b));
        FieldReader r(in_);
        for (int k = 0; k < n; ++k) {
            const double v = r.number();
            if (v != std::floor(v) || v < 1 || v > s_.NOriginal)
                throw FieldFault(FieldFault::Kind::NotANumber, "");
            out[k] = static_cast<std::uint16_t>(v);
        }
    } catch (const FieldFault&) {
        throw std::runtime_error("the bootstrap file no. 11 " + s_.LifeTableBootFile +
                                 " no longer holds sample " + plain_form(b) + " as it did when it was read");
    }
}

std::string zero_r0_text(int sample) {
    return "Bootstrap no. " + plain_form(sample) +
           ".  R0 = 0.  Please reanalyze your life table and make sure all bootstrap samples are effective.";
}

CompanionSamplesResult read_companion_samples(lifetabl& s, const std::string& path, int cohort_size) {
    InputFile& in = s.files.open_input(files::CompanionBoot, path);
    Samples got;
    try {
        SamplesFileReader f(in, path);
        f.skip("the sample-kind text");
        f.skip("the sample-kind text");
        got.kind = f.text("the sample-kind text");
        f.skip("the number of samples");
        got.count = static_cast<int>(f.whole("The number of bootstrap samples", 2, cap::Replicates));
        f.skip("the sample size");
        const long size_line = f.line();
        got.size = static_cast<int>(f.whole("The sample size", 1, cap::Individual));
        if (got.size != cohort_size)
            f.refuse_at(size_line, "the samples hold " + plain_form(got.size) +
                                       " individuals each, but the data file holds " +
                                       plain_form(cohort_size));
        got.members.allocate_rows({got.count, got.count}, {1, got.size});
        got.members_at.allocate(got.count);
        got.r0.allocate(got.count);
        got.lambda.allocate(got.count);
        for (int b = 1; b <= got.count; ++b) {
            const std::string sample = "sample " + plain_form(b);
            f.skip(("the members of " + sample).c_str());
            got.members_at(b) = in.tell();
            for (int k = 1; k <= got.size; ++k) {
                const auto member = static_cast<std::uint16_t>(
                    f.whole("Member " + plain_form(k) + " of " + sample, 1, cohort_size));
                if (b == got.count) got.members(b, k) = member;
            }
            f.skip(("the R0 of " + sample).c_str());
            got.r0(b) = f.number("The R0 of " + sample);
            f.skip(("the lambda of " + sample).c_str());
            const long lambda_line = f.line();
            got.lambda(b) = f.number("The lambda of " + sample);
            if (got.r0(b) == 0) {
                s.files.close(files::CompanionBoot);
                return CompanionSampleWithoutR0{b};
            }
            if (!(got.lambda(b) > 0))
                f.refuse_at(lambda_line, "the finite rate of increase (lambda) of " + sample +
                                             " should be above 0, not " + plain_form(got.lambda(b)));
        }
        static const char* const names[8] = {"The mean of R0",     "The variance of R0",
                                             "The S.E. of R0",     "The R0 of all individuals",
                                             "The mean of lambda", "The variance of lambda",
                                             "The S.E. of lambda", "The lambda of all individuals"};
        for (int k = 0; k < 8; ++k) {
            f.skip(names[k]);
            const long line = f.line();
            got.stats[k] = f.number(names[k]);
            if (k == 3 && got.stats[k] == 0)
                f.refuse_at(line,
                            "the R0 of all individuals is 0, so the transformation rate Qp = C0/R0 "
                            "cannot be computed");
        }
    } catch (const Refusal& r) {
        s.files.close(files::CompanionBoot);
        return CompanionSamplesRefused{r.message};
    }
    s.files.close(files::CompanionBoot);

    s.LifeTableBootFile = path;
    s.BootModeText = got.kind;
    set_sample_kind_flags(s, got.kind);
    s.BootCount = got.count;
    s.BootSampleSize = got.size;
    s.LifeTableBootSample = std::move(got.members);
    s.LifeTableBootSampleAt = std::move(got.members_at);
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
