/*
 * Computes the cohort statistics of a basic run and stores them in the store. life10 zeroes each
 * individual's longevity and lifetime consumption, then runs its steps in the order the data
 * needs: longevity fills Longevity and IndivLastAge, the per-age daily consumption reads
 * Longevity, lifetime consumption sums up to IndivLastAge, and the extremes by sex and the
 * effective consumers read LifetimeConsumption.
 */
#include "consumption/cohort_statistics.h"

#include <cmath>

#include "lifetable/descriptive.h"
#include "store/flow_record.h"

using namespace descriptive;

namespace {

// Life span in time units: the stages up to and including the death stage.
double unscaled_longevity(const lifetabl& s, int i) {
    // A negative duration marks the stage of death: its magnitude is counted and the sum stops.
    // Durations 3, 5, -2, 4 give 3 + 5 + 2 = 10; with no negative, all stages add up.
    double d = 0;
    for (int j = 1; j <= s.NumStages; ++j) {
        d += std::fabs(s.Duration(i, j));
        if (s.Duration(i, j) < 0) break;
    }
    return d;
}

void longevity(lifetabl& s) {
    const double tu = s.TimeUnit;
    s.LongevityMax = s.LongevityMin = 0;
    Tally t;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        const double d = unscaled_longevity(s, i);
        // IndivLastAge is the unscaled life rounded to an age index; Longevity is the same life
        // times TimeUnit.
        s.IndivLastAge(i) = static_cast<int>(std::nearbyint(d));
        const double l = tu * d;
        s.Longevity(i) = l;
        if (l > s.LongevityMax) s.LongevityMax = l;
        // A minimum of 0 counts as not yet set, so the first life sets it, and a life of 0 is
        // replaced by any later one.
        if (s.LongevityMin <= 0 || l < s.LongevityMin) s.LongevityMin = l;
        t.add(l);
    }
    const Summary r = t.summary();
    s.LongevityMean = r.mean;
    s.LongevitySD = r.sd;
    s.LongevitySE = r.se;
}

void stage_duration_extremes(lifetabl& s) {
    const int m = s.NumStages;
    s.MaxFemaleAdultLongevity = s.MaxMaleAdultLongevity = 0;
    for (int j = 1; j <= m; ++j) {
        Extremes e;
        for (int i = 1; i <= s.NumIndividuals; ++i) {
            // Only positive durations count, so the death stage's negative marker and zero
            // durations stay out of the extremes.
            if (s.Duration(i, j) <= 0) continue;
            const double v = s.TimeUnit * s.Duration(i, j);
            e.add(v);
            // The adult longevity maxima come from the last stage only, and only for codes F and
            // M.
            if (j != m) continue;
            if (s.SexCode(i) == "F" && v > s.MaxFemaleAdultLongevity) s.MaxFemaleAdultLongevity = v;
            if (s.SexCode(i) == "M" && v > s.MaxMaleAdultLongevity) s.MaxMaleAdultLongevity = v;
        }
        s.StageDurationMax(j) = e.max();
        s.StageDurationMin(j) = e.min();
    }
}

void daily_consumption_by_age(lifetabl& s) {
    const double tu = s.TimeUnit;
    s.MaxDailyConsumption = 0;
    for (int x = 0; x <= s.MaxAge; ++x) {
        int alive = 0;
        double sum = 0, sumsq = 0;
        // Every individual alive counts, one that ate nothing (or a value
        // below 0) with 0.
        EqualValues same;
        for (int i = 1; i <= s.NumIndividuals; ++i) {
            // Alive at age x while (x + 1) times TimeUnit fits in the life: with TimeUnit 1 and
            // longevity 10, ages 0 to 9.
            if (!(x * tu <= s.Longevity(i) - tu)) continue;
            ++alive;
            const double c = s.DailyConsumption(i, x);
            same.add(c <= 0 ? 0 : c);
            // Such a value still counts in alive and enters same as 0, but adds nothing to the
            // sums or the maximum.
            if (c <= 0) continue;
            if (c > s.MaxDailyConsumption) s.MaxDailyConsumption = c;
            sum += c;
            sumsq += c * c;
        }
        const Summary r = summarise(alive, sum, sumsq, same.all_equal());
        s.AliveCount(x) = alive;
        s.DailyConsumptionMean(x) = r.mean;
        s.KxSD(x) = r.sd;
        s.KxSE(x) = r.se;
    }
}

void lifetime_consumption(lifetabl& s) {
    s.MaxLifetimeConsumption = 0;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        double sum = 0;
        // The sum runs to IndivLastAge inclusive and ends early at a value of exactly -1.
        for (int x = 0; x <= s.IndivLastAge(i); ++x) {
            const double c = s.DailyConsumption(i, x);
            if (c == -1) break;
            sum += c;
        }
        s.LifetimeConsumption(i) = sum;
        if (sum > s.MaxLifetimeConsumption) s.MaxLifetimeConsumption = sum;
    }
}

void consumption_extremes_by_sex(lifetabl& s) {
    const int m = s.NumStages;
    Extremes female_life, female_adult, male_life, male_adult, adult;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        const std::string& code = s.SexCode(i);
        const double life = s.LifetimeConsumption(i);
        const double as_adult = s.StageConsumption(i, m);
        if (code == "F") {
            female_life.add(life);
            female_adult.add(as_adult);
        } else if (code == "M") {
            male_life.add(life);
            male_adult.add(as_adult);
        } else {
            continue;
        }
        adult.add(as_adult);
    }
    s.MaxFemaleLifetimeConsumption = female_life.max();
    s.MinFemaleLifetimeConsumption = female_life.min();
    s.MaxMaleLifetimeConsumption = male_life.max();
    s.MinMaleLifetimeConsumption = male_life.min();
    s.MaxFemaleAdultConsumption = female_adult.max();
    s.MinFemaleAdultConsumption = female_adult.min();
    s.MaxMaleAdultConsumption = male_adult.max();
    s.MinMaleAdultConsumption = male_adult.min();
    s.MaxAdultConsumption = adult.max();
    s.MinAdultConsumption = adult.min();
}

void effective_consumers(lifetabl& s) {
    s.Np = 0;
    s.TotalConsumption = 0;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        if (s.LifetimeConsumption(i) <= 0) continue;
        ++s.Np;
        s.TotalConsumption += s.LifetimeConsumption(i);
    }
    // With no effective consumers Pbar is set to 0 instead of dividing.
    s.Pbar = s.Np != 0 ? s.TotalConsumption / s.Np : 0;
}

}  // namespace

void life10(lifetabl& s) {
    Trace(s, "life10");
    for (int i = 1; i <= s.NumIndividuals; ++i) s.Longevity(i) = s.LifetimeConsumption(i) = 0;
    longevity(s);
    stage_duration_extremes(s);
    daily_consumption_by_age(s);
    lifetime_consumption(s);
    consumption_extremes_by_sex(s);
    effective_consumers(s);
}
