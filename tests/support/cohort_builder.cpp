/*
 * Turns a Cohort into what the data-file reader leaves in the store. fill_records lays each record
 * out day by day in the cohort tables, fill_store adds the header cells, sex counts and
 * ConsumeOriginal around those tables, and data_file_text writes the matching file. Day indices
 * run from 0 across a whole life and stages from 1, and a record ends at its first negative
 * duration. Because fill_records clears the tables first, it can refill a store that already holds
 * a cohort.
 */
#include "support/cohort_builder.h"

#include <algorithm>
#include <cmath>

#include "lifetable/sex_line.h"
#include "textout/number_text.h"

namespace cohort_fixture {

namespace {

void clear_records(CohortRecords& c) {
    c.Duration.clear();
    // DailyConsumption is allocated to cap::Individual rows on first use, and only then cleared.
    if (!c.DailyConsumption.allocated()) c.DailyConsumption.allocate(cap::Individual);
    c.DailyConsumption.clear();
    c.StageConsumption.clear();
    c.Txj.clear();
    c.LifeSpan.clear();
    c.SexCode.clear();
    c.SexMask.clear();
    c.SerialNo.clear();
    c.MaxAgeWithData = 0;
}

std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

}  // namespace

// Sums absolute durations up to and including the first negative one: 2, -3 gives 5, and any stage
// after that is ignored.
double life_span(const Individual& ind) {
    double span = 0;
    for (double d : ind.durations) {
        span += std::fabs(d);
        if (d < 0) break;
    }
    return span;
}

double lifetime_consumption(const Individual& ind) {
    double sum = 0;
    for (const auto& block : ind.values)
        for (double v : block) sum += v;
    return sum;
}

void fill_records(CohortRecords& c, const Cohort& cohort) {
    clear_records(c);
    const int m = cohort.stages;
    const int n = static_cast<int>(cohort.individuals.size());
    c.NumIndividuals = n;
    const int lines = std::min(static_cast<int>(cohort.sex_names.size()), cap::SexLine);
    Vec<std::string, cap::SexLine> names;
    for (int g = 1; g <= lines; ++g) names(g) = cohort.sex_names[static_cast<std::size_t>(g - 1)];
    double longest = 0;
    for (int i = 1; i <= n; ++i) {
        const Individual& ind = cohort.individuals[static_cast<std::size_t>(i - 1)];
        c.SerialNo(i) = i;
        c.SexCode(i) = ind.sex;
        c.SexMask(i) = sex_code_bits(ind.sex, lines, names);
        // x is the day index across the whole life: with durations 2, 3 the larval days are x =
        // 2..4.
        int x = 0;
        for (int j = 1; j <= static_cast<int>(ind.durations.size()); ++j) {
            const double d = ind.durations[static_cast<std::size_t>(j - 1)];
            c.Duration(i, j) = d;
            const std::vector<double>& block = ind.values[static_cast<std::size_t>(j - 1)];
            // A male's positive adult stage (j >= m) is summed into Txj column m+1, which keeps
            // male adults apart from the female adults in column m.
            const int column = d > 0 && j >= m && ind.sex == "M" ? j + 1 : j;
            for (double v : block) {
                c.DailyConsumption(i, x) = v;
                c.StageConsumption(i, j) += v;
                c.Txj(x, column) += v;
                ++x;
            }
            // MaxAgeWithData counts only the days that have a value, not the zero days padded
            // after a block that ends early.
            if (c.MaxAgeWithData < x) c.MaxAgeWithData = x;
            // Days of the stage that have no value are written as 0: a block {3} on a duration of
            // 3 gives 3, 0, 0.
            for (int k = static_cast<int>(block.size()) + 1; k <= std::fabs(d); ++k)
                c.DailyConsumption(i, x++) = 0;
            if (d < 0) break;
        }
        // x is now one past the last day, so the -1 marker lands two places after that day and
        // DailyConsumption(i, x) keeps its cleared value.
        c.DailyConsumption(i, x + 1) = -1;
        c.LifeSpan(i) = life_span(ind);
        if (longest < c.LifeSpan(i)) longest = c.LifeSpan(i);
    }
    // The longest life less one: mixed_fixture's longest life of 12 time units gives 11.
    c.MaxLifeIndex = longest - 1;
}

void fill_store(lifetabl& s, const Cohort& cohort) {
    const int m = cohort.stages;
    s.Project = cohort.project;
    s.UserName = cohort.user;
    s.Treatment = cohort.treatment;
    s.SexCount = static_cast<int>(cohort.sex_names.size());
    s.NumStages = m;
    for (int g = 1; g <= s.SexCount; ++g) {
        s.SexName(g) = cohort.sex_names[static_cast<std::size_t>(g - 1)];
        for (int j = 1; j <= m; ++j)
            s.StageName(g, j) =
                cohort.stage_names[static_cast<std::size_t>(g - 1)][static_cast<std::size_t>(j - 1)];
    }
    s.SpecialGroup(1) = cohort.special_first;
    s.SpecialGroup(2) = cohort.special_last;
    s.TimeUnit = cohort.time_unit;
    fill_records(s, cohort);
    s.JackN = s.NumIndividuals;

    s.ConsumeOriginal.allocate(static_cast<long long>(cohort.individuals.size()));
    s.NumF = s.NumM = s.NumN = 0;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        const Individual& ind = cohort.individuals[static_cast<std::size_t>(i - 1)];
        // Each comparison adds 1 only to the count for its own code, so a code other than F, M or
        // N is counted nowhere.
        s.NumF += ind.sex == "F";
        s.NumM += ind.sex == "M";
        s.NumN += ind.sex == "N";
        for (std::size_t j = 0; j < ind.durations.size(); ++j) {
            const std::vector<double>& block = ind.values[j];
            for (std::size_t k = 0; k < block.size(); ++k)
                s.ConsumeOriginal(i, static_cast<long long>(j + 1), static_cast<long long>(k + 1)) = block[k];
            // Each stage's values end with a -1 right after the last one, so an empty block has
            // its -1 at position 1.
            s.ConsumeOriginal(i, static_cast<long long>(j + 1), static_cast<long long>(block.size() + 1)) =
                -1;
        }
    }
}

// Lines follow the file's order: project, user, treatment, N, then sex-line count and m, one line
// per sex with its stage names, the special group, and for each record its serial, sex and
// durations followed by one line per value block ending in -1.
std::string data_file_text(const Cohort& cohort) {
    std::vector<std::string> lines = {
        cohort.project, cohort.user, cohort.treatment, std::to_string(cohort.individuals.size()),
        std::to_string(cohort.sex_names.size()) + "," + std::to_string(cohort.stages)};
    for (std::size_t g = 0; g < cohort.sex_names.size(); ++g) {
        std::vector<std::string> items = {cohort.sex_names[g]};
        items.insert(items.end(), cohort.stage_names[g].begin(), cohort.stage_names[g].end());
        lines.push_back(join(items));
    }
    lines.push_back(cohort.special_first + "," + cohort.special_last);
    for (std::size_t i = 0; i < cohort.individuals.size(); ++i) {
        const Individual& ind = cohort.individuals[i];
        std::vector<std::string> head = {std::to_string(i + 1), ind.sex};
        for (double d : ind.durations) head.push_back(number_text(d));
        lines.push_back(join(head));
        for (const auto& block : ind.values) {
            std::vector<std::string> items;
            for (double v : block) items.push_back(number_text(v));
            items.push_back("-1");
            lines.push_back(join(items));
        }
    }
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

Cohort without(const Cohort& cohort, int left_out) {
    Cohort reduced = cohort;
    // Later records move up one place, and fill_records numbers records by position, so each of
    // them gets a SerialNo one lower.
    reduced.individuals.erase(reduced.individuals.begin() + (left_out - 1));
    return reduced;
}

}  // namespace cohort_fixture
