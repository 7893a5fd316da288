#pragma once
// Descriptive statistics of the analysis steps.
//
// mean = S/N, variance = (Q - S^2/N)/(N - 1), S.D. its square root,
// S.E. = S.D./sqrt(N), where S and Q are the sum and the sum of squares of the
// N values, added in the order the values come.
//
// A statistic with too few values is 0: the mean needs N >= 1, the variance,
// S.D. and S.E. need N >= 2. A variance that rounding leaves slightly below 0
// (all values equal but not whole numbers) is 0, so no step takes the square
// root of a negative number. A statistic that cannot be computed is therefore
// always 0 after the call, never what an earlier call left.
#include <cmath>

namespace descriptive {

struct Summary {
    int n = 0;
    double mean = 0, var = 0, sd = 0, se = 0;
};

// The mean of n values summing to `sum`; 0 without values.
inline double mean_of(int n, double sum) {
    return n < 1 ? 0 : sum / n;
}

inline Summary summarise(int n, double sum, double sumsq) {
    Summary r;
    r.n = n;
    if (n < 1) return r;
    r.mean = mean_of(n, sum);
    if (n < 2) return r;
    const double v = (sumsq - sum * sum / n) / (n - 1);
    r.var = v < 0 ? 0 : v;
    r.sd = std::sqrt(r.var);
    r.se = r.sd / std::sqrt(static_cast<double>(n));
    return r;
}

// Count, sum and sum of squares of the values added so far.
class Tally {
   public:
    void add(double v) {
        ++n_;
        sum_ += v;
        sumsq_ += v * v;
    }
    int n() const { return n_; }
    double sum() const { return sum_; }
    double sumsq() const { return sumsq_; }
    Summary summary() const { return summarise(n_, sum_, sumsq_); }
    // The mean of summary(), for a step that keeps no spread.
    double mean() const { return mean_of(n_, sum_); }

   private:
    int n_ = 0;
    double sum_ = 0, sumsq_ = 0;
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
