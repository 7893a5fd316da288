#include "resampling/sasd_file.h"

#include <cmath>

#include "cohort/data_file_fields.h"
#include "cohort/field_reader.h"
#include "resampling/companion_messages.h"
#include "textout/number_text.h"

namespace {

// The last age index a life may reach (the data file holds at most 604 days).
constexpr double kLastAge = 604;

std::string n(double v) {
    return plain_form(v);
}

bool is_whole(double v) {
    return v == std::floor(v);
}

// The tokenizer with every fault worded for the user, naming the line.
class SasdReader {
   public:
    explicit SasdReader(InputFile& in) : r_(in) {}

    // A field whose content is not used.
    void skip(const std::string& what) {
        try {
            r_.text();
        } catch (const FieldFault& e) {
            fault(e, what);
        }
    }
    std::string text(const std::string& what) {
        try {
            return r_.text().text;
        } catch (const FieldFault& e) {
            fault(e, what);
        }
    }
    double number(const std::string& what) {
        try {
            return r_.number();
        } catch (const FieldFault& e) {
            fault(e, what);
        }
    }
    // A number that a sum or product of the analysis may take: a(x,j) of at
    // least 0, lambda above 0, both below the magnitude every number of the
    // data file stays under, so that Psi and Omega stay finite.
    double bounded(const std::string& what, bool zero_allowed) {
        const double v = number(what);
        if (!(zero_allowed ? v >= 0 : v > 0) || !(v < data_limits::MaxMagnitude))
            fail(sasd_messages::out_of_bounds(what, v, zero_allowed));
        return v;
    }
    // A number from `low` to `high`.
    double number_in(const std::string& what, double low, double high) {
        const double v = number(what);
        if (v < low || v > high) fail(sasd_messages::out_of_range(what, v, low, high));
        return v;
    }
    [[noreturn]] void fail(const std::string& what) const { throw SasdFileFault(r_.field_line(), what); }

   private:
    [[noreturn]] void fault(const FieldFault& e, const std::string& what) const {
        switch (e.kind()) {
            case FieldFault::Kind::EndOfFile:
                fail(sasd_messages::ends_where(what));
            case FieldFault::Kind::NotPlainText:
                fail(sasd_messages::not_plain_text());
            case FieldFault::Kind::TooLong:
                fail(sasd_messages::field_too_long(what, e.field()));
            case FieldFault::Kind::NotANumber:
            case FieldFault::Kind::OutOfRange:
                break;
        }
        fail(sasd_messages::not_a_number(what, e.field()));
    }

    FieldReader r_;
};

// The a(x,j) are the proportions of a distribution of the population over
// ages and stages: they sum to 1, give or take the rounding of the values as
// written. A block in percent (summing to 100), or one that is not a
// distribution at all, would make Psi and Omega wrong by its factor.
constexpr double kLowestSum = 0.99, kHighestSum = 1.01;

// The sum of the values read, judged against the bounds as the box states
// them. Each value and each bound is the double nearest to its decimals, off
// by at most 2^-53 of itself, and the sum is compensated, so that the order
// of the values does not decide: values whose decimals add up to exactly 0.99
// or 1.01 give a sum off the bound by less than 2^-51 of the sum, which
// counts as the bound, in either file and either layout.
class BlockSum {
   public:
    void add(double v) {
        const double t = sum_ + v;
        carry_ += std::fabs(sum_) >= std::fabs(v) ? (sum_ - t) + v : (v - t) + sum_;
        sum_ = t;
    }
    double value() const { return sum_ + carry_; }
    bool within_bounds() const {
        const double sum = value();
        const double slack = std::ldexp(sum, -51);
        return sum >= kLowestSum - slack && sum <= kHighestSum + slack;
    }

   private:
    double sum_ = 0, carry_ = 0;
};

void read_block(SasdReader& r, const lifetabl& s, bool stage_major, SasdFileContent& c) {
    const int m = s.NumStages;
    BlockSum sum;
    if (stage_major) {
        for (int j = 1; j <= m + 1; ++j) {
            if (j == m + 1 && s.NumM == 0) break;
            const int first = static_cast<int>(s.StageAgeRange(j, 1));
            const int last = static_cast<int>(s.StageAgeRange(j, 2));
            for (int x = first; x <= last; ++x)
                sum.add(c.SASD(x, j) = r.bounded(sasd_messages::cell(x, j), true));
        }
    } else {
        for (int x = 0; x <= s.MaxAge; ++x)
            for (int j = 1; j <= m + 1; ++j)
                sum.add(c.SASD(x, j) = r.bounded(sasd_messages::cell(x, j), true));
    }
    if (!sum.within_bounds()) r.fail(sasd_messages::block_sum(sum.value()));
}

void read_records(SasdReader& r, const lifetabl& s, SasdFileContent& c) {
    const int N = s.NumIndividuals;
    const double R = r.number("the number of individual records");
    if (!is_whole(R) || R < 0 || R > N) r.fail(sasd_messages::record_count(R, N));
    c.NumSASDRecords = static_cast<int>(R);
    r.skip("the field before the individual records");
    Vec<bool, cap::Individual> seen;
    for (int k = 1; k <= c.NumSASDRecords; ++k) {
        const std::string rec = "record " + n(k);
        // Records are filed by their serial number, rounded ties to even.
        const double serial = std::nearbyint(r.number("the serial number of " + rec));
        if (serial < 1 || serial > N) r.fail(sasd_messages::serial_out_of_range(k, serial, N));
        const int i = static_cast<int>(serial);
        if (seen(i)) r.fail(sasd_messages::serial_twice(i, k));
        seen(i) = true;
        const std::string ind = "individual " + n(i);
        c.SASDSex(i) = r.text("the sex code of " + ind);
        c.SASDDeathAge(i) = r.number_in("the age at death of " + ind, 0, kLastAge);
        c.Fecundity(i) = r.number("the fecundity of " + ind);
        c.TPOP(i) = r.number_in("the age at the first oviposition of " + ind, 0, kLastAge);
        c.LastOviAge(i) = r.number_in("the age at the last oviposition of " + ind, 0, kLastAge);
        c.PostP(i) = r.number("the last value of the record of " + ind);
    }
}

void read_age_lines(SasdReader& r, const lifetabl& s, SasdFileContent& c) {
    r.skip("the field before the age lines");
    for (int x = 0; x <= s.MaxAge; ++x) {
        const std::string line = "the age line of age " + n(x);
        const double age = r.number("the age of " + line);
        if (age != x) r.fail(sasd_messages::age_line_out_of_order(x, age, s.MaxAge));
        r.number("the second value of " + line);
        r.number("the third value of " + line);
        c.Rx(x) = r.number("R(x) of " + line);
    }
    r.skip("the field after the age lines");
    for (int j = 1; j <= s.NumStages; ++j)
        r.number("value " + n(j) + " of the " + n(s.NumStages) + " stage values");
    r.number("the last value of the file");
}

}  // namespace

std::unique_ptr<SasdFileContent> read_sasd_file(InputFile& in, const lifetabl& s, SasdForm form) {
    auto c = std::make_unique<SasdFileContent>();
    SasdReader r(in);
    for (int k = 1; k <= 5; ++k) r.skip("field " + n(k) + " of the file's head");
    c->Lambda = r.bounded(sasd_messages::kLambda, false);
    c->SASDLayout = r.text("the layout of the a(x,j) block");
    r.skip("the field before the a(x,j) block");
    read_block(r, s, form == SasdForm::No10 && c->SASDLayout == "In Row", *c);
    r.skip("the field before the cohort size N");
    const double N = r.number("the cohort size N");
    if (N != s.NumIndividuals) throw SasdCohortSizeDiffers{N};
    c->NLifeTable = static_cast<int>(N);
    r.skip("the field before the number of individual records");
    read_records(r, s, *c);
    if (form == SasdForm::No10A) read_age_lines(r, s, *c);
    return c;
}
