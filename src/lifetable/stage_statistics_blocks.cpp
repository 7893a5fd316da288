/*
 * Computes the stage statistic blocks from one cohort's per-individual stage durations and stage
 * consumption. Each block feeds a Tally per stage slot (and per sex line) and stores the tally's
 * summary. Individuals are always visited in ascending order, so every tally receives its values
 * in that order. A positive duration marks a completed stage and a zero duration a stage never
 * entered. Durations are scaled by in.tu, but consumption is not.
 */
#include "lifetable/stage_statistics_blocks.h"

#include "lifetable/member_terms.h"

namespace stage_blocks {

namespace {

// Sums the consumption of stages 1..m-1 without looking at durations, and only for an individual
// on the female or male mask (m = 4 sums stages 1, 2 and 3); any other individual gives 0.
double adult_preadult_consumption(const Input& in, int i) {
    const CohortRecords& c = in.c;
    const int m = in.m;
    if (!is_female(in.masks, i) && !is_male(in.masks, i)) return 0;
    double sum = 0;
    for (int k = 1; k <= m - 1; ++k) sum += c.StageConsumption(i, k);
    return sum;
}

}  // namespace

void stage_durations(const Input& in, Slots& out) {
    const CohortRecords& c = in.c;
    std::array<Tally, cap::Stage + 1> tallies{};
    // One pass over the individuals in order: each slot still sums its values
    // in individual order.
    for (int i = 1; i <= c.NumIndividuals; ++i) {
        // Indexing d[j] for stages 1..m assumes an individual's Duration(i, j) values lie
        // contiguously in j.
        const double* d = &c.Duration(i, 0);
        for (int j = 1; j <= in.m; ++j)
            if (d[j] > 0) tallies[static_cast<std::size_t>(j)].add(in.tu * d[j]);
    }
    // Only slots 1..m are written; the other slots of `out` keep what they held.
    for (int j = 1; j <= in.m; ++j) out[j] = tallies[static_cast<std::size_t>(j)].summary();
}

void stage_durations_by_sex(const Input& in, SexSlots& out) {
    const CohortRecords& c = in.c;
    // Each (line, stage) cell takes its own pass over the individuals, and an individual on
    // several lines counts in each of them.
    for (int g = 1; g <= in.lines; ++g)
        for (int j = 1; j <= in.m; ++j) {
            Tally t;
            for (int i = 1; i <= c.NumIndividuals; ++i)
                if (on_line(in.masks, i, g) && c.Duration(i, j) > 0) t.add(in.tu * c.Duration(i, j));
            out[g][j] = t.summary();
        }
}

void development_times(const Input& in, Slots& out) {
    const CohortRecords& c = in.c;
    std::array<Tally, cap::Stage + 1> tallies{};
    // Individuals in ascending order feed every slot they reach, so each slot
    // still sums its values in individual order.
    for (int i = 1; i <= c.NumIndividuals; ++i) {
        // Holds the unscaled running total of consecutive completed stages.
        double sum = 0;
        for (int j = 1; j <= in.m; ++j) {
            const double d = c.Duration(i, j);
            // The first non-positive duration ends the chain, so later stages never count. With
            // durations 3, 4, 0 and tu = 1, slot 2 gets 7 and slot 3 gets nothing.
            if (d <= 0) break;
            sum += d;
            if (j >= 2) tallies[j].add(in.tu * sum);
        }
    }
    // Slot 1 has no development time and is left as it was.
    for (int j = 2; j <= in.m; ++j) out[j] = tallies[j].summary();
}

void development_times_by_sex(const Input& in, SexSlots& out, Vec<double, cap::Individual>& preadult_time) {
    const CohortRecords& c = in.c;
    std::array<std::array<Tally, cap::Stage + 1>, cap::SexLine + 1> tallies{};
    for (int i = 1; i <= c.NumIndividuals; ++i) {
        // With m <= 2 every individual gets tu times its stage-1 duration, lines or not. Otherwise
        // it starts at 0 and is set only once stage m-1 is completed.
        preadult_time(i) = in.m <= 2 ? in.tu * c.Duration(i, 1) : 0;
        if (!on_any_line(in.masks, i)) continue;
        double t = 0;
        for (int j = 1; j <= in.m; ++j) {
            const double d = c.Duration(i, j);
            if (d <= 0) break;
            // Each term is scaled before summing, unlike development_times, which scales the
            // running total.
            t += in.tu * d;
            // With m = 4, durations 2, 3, 5 and tu = 0.5, this stores t = 5 at j = 3.
            if (j == in.m - 1 && in.m >= 3) preadult_time(i) = t;
            if (j < 2) continue;
            for (int g = 1; g <= in.lines; ++g)
                if (on_line(in.masks, i, g)) tallies[g][j].add(t);
        }
    }
    for (int g = 1; g <= in.lines; ++g)
        for (int j = 2; j <= in.m; ++j) out[g][j] = tallies[g][j].summary();
}

void stage_consumption(const Input& in, SurvivedAndEntered& out) {
    const CohortRecords& c = in.c;
    const int m = in.m;
    std::array<Tally, cap::Stage + 1> survived{}, entered{};
    // The lambda adds into `out`'s extremes directly, so they must be reset here. The tallies are
    // local and start empty.
    out.survived_extremes = SlotExtremes{};
    out.entered_extremes = SlotExtremes{};
    const auto add = [](std::array<Tally, cap::Stage + 1>& tallies, SlotExtremes& extremes, int slot,
                        double v) {
        tallies[static_cast<std::size_t>(slot)].add(v);
        extremes[static_cast<std::size_t>(slot)].add(v);
    };
    // One pass over the individuals in order: each slot still sums in that order.
    for (int i = 1; i <= c.NumIndividuals; ++i) {
        const double* d = &c.Duration(i, 0);
        const double* consumed = &c.StageConsumption(i, 0);
        for (int j = 1; j <= m; ++j) {
            // Any nonzero duration counts the stage as entered. Only a positive one adds it to
            // `survived` as well.
            if (d[j] == 0) continue;
            add(entered, out.entered_extremes, j, consumed[j]);
            if (d[j] > 0) add(survived, out.survived_extremes, j, consumed[j]);
        }
        // The female mask is checked first. The adult slots take stage m's consumption whatever
        // that stage's duration.
        const int adult_slot = is_female(in.masks, i) ? m + 1 : is_male(in.masks, i) ? m + 2 : 0;
        if (adult_slot != 0) {
            add(survived, out.survived_extremes, adult_slot, consumed[m]);
            add(entered, out.entered_extremes, adult_slot, consumed[m]);
        }
        // Every individual adds to slot m+3, and one on neither mask adds 0, so it still raises
        // the count.
        add(survived, out.survived_extremes, m + 3, adult_preadult_consumption(in, i));
        add(entered, out.entered_extremes, m + 3,
            entered_preadult_consumption(&c.Duration(i, 0), &c.StageConsumption(i, 0), m));
    }
    // Writing slots up to m+3 requires m + 3 <= cap::Stage.
    for (int j = 1; j <= m + 3; ++j) {
        out.survived[j] = survived[static_cast<std::size_t>(j)].summary();
        out.entered[j] = entered[static_cast<std::size_t>(j)].summary();
    }
}

void consumption_by_sex(const Input& in, SexSlots& out) {
    const CohortRecords& c = in.c;
    std::array<std::array<Tally, cap::Stage + 1>, cap::SexLine + 1> tallies{};
    // One pass over the individuals in order: each cell still sums in that order.
    for (int i = 1; i <= c.NumIndividuals; ++i) {
        // Only completed stages count, once for each line the individual is on.
        if (!on_any_line(in.masks, i)) continue;
        const double* d = &c.Duration(i, 0);
        const double* consumed = &c.StageConsumption(i, 0);
        for (int g = 1; g <= in.lines; ++g) {
            if (!on_line(in.masks, i, g)) continue;
            for (int j = 1; j <= in.m; ++j)
                if (d[j] > 0)
                    tallies[static_cast<std::size_t>(g)][static_cast<std::size_t>(j)].add(consumed[j]);
        }
    }
    for (int g = 1; g <= in.lines; ++g)
        for (int j = 1; j <= in.m; ++j)
            out[g][j] = tallies[static_cast<std::size_t>(g)][static_cast<std::size_t>(j)].summary();
}

}  // namespace stage_blocks
