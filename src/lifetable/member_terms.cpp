#include "lifetable/member_terms.h"

#include <cmath>

#include "lifetable/sex_line.h"

namespace {

// A duration the counting form of the age-stage table takes: a whole number
// of time units, not 0, and small enough to be an age.
bool countable_duration(double d) {
    if (!(std::fabs(d) <= cap::Age + 1) || d == 0) return false;
    return static_cast<double>(static_cast<int>(d)) == d;
}

// The stays of the record in the age-stage table, stage by stage up to the
// death stage, as the counting form lays them out.
void stays_of(const double* durations, bool female, int m, IndividualTerms& out) {
    constexpr int row = cap::Stage + 1;
    out.countable = false;
    out.stays = 0;
    int age = 0;
    for (int j = 1; j <= m; ++j) {
        const double d = durations[j];
        // Whole completed stages (d > 0) up to a death stage (d < 0) before
        // the adult stage, or every stage completed; anything else (a
        // duration of 0, a death in the adult stage) is left to the stepping
        // form, which defines what such a record gives.
        if (!countable_duration(d) || (d < 0 && j == m)) return;
        const int days = static_cast<int>(std::fabs(d));
        const int column = j < m ? j : (female ? m : m + 1);
        // d(x,m) holds the males' move out of the last pre-adult stage.
        const int moves_to = d > 0 && j < m ? (j == m - 1 && !female ? m : j) : 0;
        const int last = age + days - 1;
        IndividualTerms::Stay& stay = out.stay[static_cast<std::size_t>(out.stays++)];
        stay.first_cell = static_cast<std::uint16_t>(age * row + column);
        stay.last_cell = static_cast<std::uint16_t>(last * row + column);
        stay.end_cell = static_cast<std::uint16_t>((last + 1) * row + column);
        stay.move_cell = static_cast<std::uint16_t>(last * row + moves_to);
        age += days;
        if (d < 0) break;
    }
    out.end_age = age;
    out.countable = true;
    // Every record of the cohort has m stays, so a replicate's loop over
    // them takes the same turns for every member: a stay after the death
    // stage counts at age 0 in column 0, which no table reads.
    for (; out.stays < m; ++out.stays) {
        IndividualTerms::Stay& stay = out.stay[static_cast<std::size_t>(out.stays)];
        stay.first_cell = stay.last_cell = stay.move_cell = 0;
        stay.end_cell = row;
    }
}

}  // namespace

double entered_preadult_consumption(const double* durations, const double* consumed, int stages) {
    double sum = 0;
    for (int j = 1; j <= stages - 1; ++j) {
        const double d = durations[j];
        if (d == 0) continue;
        sum += consumed[j];
        if (d < 0) break;
    }
    return sum;
}

void individual_terms(const double* durations, const double* consumed, std::uint8_t sex, int stages,
                      double time_unit, IndividualTerms& out) {
    const int m = stages;
    out.sex = sex;
    for (int j = 0; j <= cap::Stage; ++j) {
        const auto slot = static_cast<std::size_t>(j);
        out.recorded_duration[slot] = durations[j];
        out.consumed[slot] = consumed[j];
        out.duration[slot] = out.development[slot] = out.survived[slot] = out.entered[slot] = 0;
        out.development_count[slot] = out.survived_count[slot] = out.entered_count[slot] = 0;
    }
    const auto count_in = [](IndividualTerms::Slots& values, IndividualTerms::Counts& counts, int j,
                             double v) {
        values[static_cast<std::size_t>(j)] = v;
        counts[static_cast<std::size_t>(j)] = 1;
    };
    for (int j = 1; j <= m; ++j) {
        const double d = durations[j];
        if (d != 0) count_in(out.entered, out.entered_count, j, consumed[j]);
        if (d > 0) {
            count_in(out.survived, out.survived_count, j, consumed[j]);
            out.duration[static_cast<std::size_t>(j)] = time_unit * d;
        }
    }
    const int adult_slot = (sex & kFemaleCode) ? m + 1 : (sex & kMaleCode) ? m + 2 : 0;
    if (adult_slot != 0) {
        count_in(out.survived, out.survived_count, adult_slot, consumed[m]);
        count_in(out.entered, out.entered_count, adult_slot, consumed[m]);
    }
    // Development time through stage j: the stages 1..j all completed.
    double sum = 0;
    for (int j = 1; j <= m; ++j) {
        const double d = durations[j];
        if (d <= 0) break;
        sum += d;
        if (j >= 2) count_in(out.development, out.development_count, j, time_unit * sum);
    }
    const double preadult = entered_preadult_consumption(durations, consumed, m);
    count_in(out.survived, out.survived_count, m + 3, preadult);
    count_in(out.entered, out.entered_count, m + 3, preadult);
    double span = 0;
    for (int j = 1; j <= m; ++j) {
        const double d = durations[j];
        span += std::fabs(d);
        if (d < 0) break;
    }
    out.life_span = span;
    stays_of(durations, (sex & kFemaleCode) != 0, m, out);
}

void terms_of_cohort(const ResamplingCohort& observed, const Vec<std::uint8_t, cap::Individual>& sex,
                     int stages, double time_unit, ObservedTerms& out) {
    const int m = stages;
    const int n = observed.NOriginal;
    constexpr int row = cap::Stage + 1;
    out.individuals = n;
    out.stages = m;
    out.of.assign(static_cast<std::size_t>(n) + 1, IndividualTerms{});
    out.last_age = static_cast<int>(std::nearbyint(observed.OrigMaxAgeWithData));
    out.day_cell.clear();
    out.day_value.clear();
    for (int i = 1; i <= n; ++i) {
        IndividualTerms& t = out.of[static_cast<std::size_t>(i)];
        individual_terms(&observed.OrigDuration(i, 0), &observed.OrigStageConsumption(i, 0), sex(i), m,
                         time_unit, t);
        t.first_day = static_cast<std::uint32_t>(out.day_cell.size());
        const double* daily = &observed.OrigDailyConsumption(i, 0);
        for (int j = 1; j <= m; ++j) {
            const int days = observed.OrigStayDays(i, j);
            const int first = observed.OrigStayStart(i, j);
            const int column = observed.OrigStayColumn(i, j);
            for (int x = first; x < first + days && x <= out.last_age; ++x) {
                if (daily[x] == 0) continue;
                out.day_cell.push_back(static_cast<std::uint32_t>(x * row + column));
                out.day_value.push_back(daily[x]);
            }
        }
        t.days = static_cast<std::uint32_t>(out.day_cell.size()) - t.first_day;
    }
}
