#pragma once
// Descriptive statistics of the analysis steps.
//
// mean = S/N, variance = (Q - S^2/N)/(N - 1), S.D. its square root,
// S.E. = S.D./sqrt(N), where S and Q are the sum and the sum of squares of the
// N values, added in the order the values come.
//
// A statistic with too few values is 0: the mean needs N >= 1, the variance,
// S.D. and S.E. need N >= 2. When every value is exactly the same the
// variance, S.D. and S.E. are exactly 0: the formula would leave a rounding
// remainder of either sign when the value is not a whole number (ten copies
// of 2.48249027237354 give 3.2e-15). The caller says whether that holds
// (`EqualValues`, or `Tally`, which keeps it), since S and Q alone cannot tell
// such a set from one whose values differ in their last digits. Any other
// variance that rounding leaves slightly below 0 is 0 as well, so no step
// takes the square root of a negative number. A statistic that cannot be
// computed is therefore always 0 after the call, never what an earlier call
// left.
#include <cmath>

namespace descriptive {

struct Summary {
    int n = 0;
    double mean = 0, var = 0, sd = 0, se = 0;
};

// Whether the values seen so far are all exactly the same (true while none
// was seen). -0 and 0 count as the same; a NaN differs from everything.
class EqualValues {
   public:
    // No branch: the replicate steps add values up to 100000 times a run.
    void add(double v) {
        first_ = seen_ ? first_ : v;
        seen_ = true;
        equal_ = equal_ & (v == first_);
    }
    bool all_equal() const { return equal_; }

   private:
    double first_ = 0;
    bool seen_ = false, equal_ = true;
};

// The mean of n values summing to `sum`; 0 without values.
inline double mean_of(int n, double sum) {
    return n < 1 ? 0 : sum / n;
}

// The statistics of n values with sum `sum` and sum of squares `sumsq`;
// `all_equal`: every one of the values is the same.
inline Summary summarise(int n, double sum, double sumsq, bool all_equal) {
    Summary r;
    r.n = n;
    if (n < 1) return r;
    r.mean = mean_of(n, sum);
    if (n < 2 || all_equal) return r;
    const double v = (sumsq - sum * sum / n) / (n - 1);
    r.var = v < 0 ? 0 : v;
    r.sd = std::sqrt(r.var);
    r.se = r.sd / std::sqrt(static_cast<double>(n));
    return r;
}

// Count, sum and sum of squares of the values added so far, and whether
// they are all the same.
class Tally {
   public:
    void add(double v) {
        ++n_;
        sum_ += v;
        sumsq_ += v * v;
        equal_.add(v);
    }
    int n() const { return n_; }
    double sum() const { return sum_; }
    double sumsq() const { return sumsq_; }
    bool all_equal() const { return equal_.all_equal(); }
    Summary summary() const { return summarise(n_, sum_, sumsq_, equal_.all_equal()); }
    // The mean of summary(), for a step that keeps no spread.
    double mean() const { return mean_of(n_, sum_); }

   private:
    int n_ = 0;
    double sum_ = 0, sumsq_ = 0;
    EqualValues equal_;
};

// Largest and smallest value, starting from the first value added; 0 and 0
// when no value was added.
class Extremes {
   public:
    void add(double v) {
        if (!any_) {
            max_ = min_ = v;
            any_ = true;
            return;
        }
        if (v > max_) max_ = v;
        if (v < min_) min_ = v;
    }
    double max() const { return max_; }
    double min() const { return min_; }

   private:
    bool any_ = false;
    double max_ = 0, min_ = 0;
};

}  // namespace descriptive
