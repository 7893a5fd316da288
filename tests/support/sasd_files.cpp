/*
 * Derives a textbook age-stage life table from a cohort and invented eggs, then writes it as the
 * text of SASD file no. 10 or 10A. life_table first counts individuals, consumption and eggs per
 * age and column, then builds l(x), R(x), lambda by bisection and the normalised stable
 * distribution. Its *_printed fields pass each value through printed and read_back, so tests
 * compare against what a reader of the file gets. file_text calls life_table once and joins CRLF
 * lines; sasd10_text and sasd10a_text only choose its form.
 */
#include "support/sasd_files.h"

#include <cmath>

#include "cohort/field_reader.h"
#include "textout/number_text.h"

namespace sasd_fixture {

namespace {

using cohort_fixture::Cohort;
using cohort_fixture::Individual;

// A number as the file prints it, and the value a reader gets back.
std::string printed(double v, int decimals) {
    // Rounding before number_text makes the text carry exactly `decimals` places at most.
    // read_back returns 0 if parse_number leaves its output unset, since v starts at 0.
    return number_text(round_decimals(v, decimals));
}
double read_back(const std::string& text) {
    double v = 0;
    parse_number(text, v);
    return v;
}

std::string quoted(const std::string& t) {
    return "\"" + t + "\"";
}

// Euler-Lotka: sum over x of lambda^-((x+1)T) l(x)m(x) = 1, by bisection.
double euler_lotka(const std::vector<double>& lxmx, double T) {
    // With non-negative l(x)m(x), f falls as lambda grows, so f(mid) > 0 puts the root above mid
    // and raises lo. Two hundred halvings of [0.001, 100] go far past double precision. If every
    // l(x)m(x) is 0, f is -1 throughout and the result sinks to about 0.001.
    auto f = [&](double lambda) {
        double sum = 0;
        for (std::size_t x = 0; x < lxmx.size(); ++x) sum += std::pow(lambda, -(x + 1.0) * T) * lxmx[x];
        return sum - 1;
    };
    double lo = 1e-3, hi = 100;
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace

LifeTable life_table(const Cohort& cohort, const Eggs& eggs) {
    LifeTable t;
    t.m = cohort.stages;
    t.time_unit = cohort.time_unit;
    const int m = t.m;
    const double N = static_cast<double>(cohort.individuals.size());
    // The longest life span sets the number of age rows; an empty cohort gives no rows, max_age -1
    // and N 0.
    int longest = 0;
    for (const Individual& ind : cohort.individuals)
        longest = std::max(longest, static_cast<int>(cohort_fixture::life_span(ind)));
    t.max_age = longest - 1;
    const auto ages = static_cast<std::size_t>(longest);
    // Columns run 0..m+1: 0 stays unused, 1..m are the stages and m+1 holds adult males.
    std::vector<std::vector<double>> total(ages, std::vector<double>(m + 2, 0.0));
    t.n.assign(ages, std::vector<double>(m + 2, 0.0));
    t.lxmx.assign(ages, 0.0);

    for (std::size_t i = 0; i < cohort.individuals.size(); ++i) {
        const Individual& ind = cohort.individuals[i];
        // Egg lists are keyed by the 1-based individual number.
        const auto laid = eggs.find(static_cast<int>(i + 1));
        Record r;
        r.sex = ind.sex;
        r.death_age = cohort_fixture::life_span(ind);
        std::size_t x = 0;
        for (std::size_t k = 0; k < ind.durations.size(); ++k) {
            const double d = ind.durations[k];
            const int stage = static_cast<int>(k + 1);
            // A male's positive duration in stage m or later goes to the male column: with m = 4,
            // his fourth duration lands in column 5.
            const int column = d > 0 && stage >= m && ind.sex == "M" ? m + 1 : stage;
            if (column == m + 1) t.has_males = true;
            // Each day of the duration advances the age index x, which runs on across stages; a
            // negative duration is the stage of death, and the break after the day loop ends the
            // individual there.
            for (int day = 0; day < std::fabs(d); ++day, ++x) {
                t.n[x][column] += 1;
                const std::vector<double>& block = ind.values[k];
                // A value block shorter than the stage still counts the day in n, adding nothing
                // to the total.
                if (day < static_cast<int>(block.size())) total[x][column] += block[day];
                // Eggs count only on days of stage m. first_egg is taken while fecundity is still
                // 0, so it marks the first day with eggs: individual 1 of the mixed fixture lays
                // 0, 3, 5, 2, so her first egg day is her second adult day.
                if (stage == m && laid != eggs.end() && day < static_cast<int>(laid->second.size())) {
                    const double e = laid->second[day];
                    t.lxmx[x] += e / N;
                    if (e > 0) {
                        if (r.fecundity == 0) r.first_egg = static_cast<double>(x);
                        r.last_egg = static_cast<double>(x);
                        r.fecundity += e;
                    }
                }
            }
            if (d < 0) break;
        }
        // For example, a last egg at age index 9 and a death age of 12 days give 2 days after it.
        if (r.fecundity > 0) r.post = r.death_age - r.last_egg - 1;
        t.records.push_back(r);
    }

    t.c.assign(ages, std::vector<double>(m + 2, 0.0));
    t.lx.assign(ages, 0.0);
    t.rx.assign(ages, 0.0);
    // (0, -1) marks a column with no ages; a negative second means first is still unset.
    t.range.assign(static_cast<std::size_t>(m + 2), {0, -1});
    double cumulative = 0;
    for (std::size_t x = 0; x < ages; ++x) {
        for (int j = 1; j <= m + 1; ++j) {
            if (t.n[x][j] > 0) {
                t.c[x][j] = total[x][j] / t.n[x][j];
                auto& r = t.range[static_cast<std::size_t>(j)];
                if (r.second < 0) r.first = static_cast<int>(x);
                r.second = static_cast<int>(x);
            }
            // l(x) sums every column, males included, over N.
            t.lx[x] += t.n[x][j] / N;
        }
        cumulative += t.lxmx[x];
        t.rx[x] = cumulative;
    }
    for (double r : t.rx) t.rx_printed.push_back(read_back(printed(r, 6)));

    t.lambda = euler_lotka(t.lxmx, t.time_unit);
    t.lambda_printed = read_back(printed(t.lambda, 8));
    t.a.assign(ages, std::vector<double>(m + 2, 0.0));
    t.a_printed = t.a;
    double sum = 0;
    for (std::size_t x = 0; x < ages; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            // The discount uses x T, not (x + 1) T as Euler-Lotka does, matching a(x,j) = n
            // lambda^(-xT) before normalising.
            t.a[x][j] = t.n[x][j] * std::pow(t.lambda, -static_cast<double>(x) * t.time_unit);
            sum += t.a[x][j];
        }
    for (std::size_t x = 0; x < ages; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            t.a[x][j] /= sum;
            t.a_printed[x][j] = read_back(printed(t.a[x][j], 6));
        }
    // Psi uses the printed distribution and sums x outer, j inner, so its rounding follows a
    // reader who sums the file in that order.
    for (std::size_t x = 0; x < ages; ++x)
        for (int j = 1; j <= m + 1; ++j) t.psi_printed += t.c[x][j] * t.a_printed[x][j];
    return t;
}

namespace {

enum class Form { No10, No10A };

std::string file_text(const Cohort& cohort, const Eggs& eggs, const std::string& keyword, Form form) {
    const LifeTable t = life_table(cohort, eggs);
    const int m = t.m;
    const std::string crlf = "\r\n";
    std::string f;
    f += quoted(cohort.project) + crlf + quoted(cohort.user) + crlf + quoted(cohort.treatment) + crlf;
    f += quoted("Stable age-stage distribution of the life table") + crlf;
    f += quoted("Finite rate of increase (lambda)") + crlf;
    f += printed(t.lambda, 8) + crlf;
    f += quoted(keyword) + crlf;
    f += quoted("a(x,j): stable age-stage distribution, total 1") + crlf;
    const auto a = [&](int x, int j) { return printed(t.a[static_cast<std::size_t>(x)][j], 6); };
    // Only file no. 10 with the keyword exactly "In Row" gets stage-major lines, each over that
    // stage's own age range; the male line is left out without males, and empty stages are
    // skipped.
    if (form == Form::No10 && keyword == "In Row") {
        for (int j = 1; j <= m + 1; ++j) {
            if (j == m + 1 && !t.has_males) break;
            const auto [first, last] = t.range[static_cast<std::size_t>(j)];
            if (last < first) continue;
            std::string line;
            for (int x = first; x <= last; ++x) line += (x > first ? "," : "") + a(x, j);
            f += line + crlf;
        }
    } else {
        for (int x = 0; x <= t.max_age; ++x) {
            std::string line;
            for (int j = 1; j <= m + 1; ++j) line += (j > 1 ? "," : "") + a(x, j);
            f += line + crlf;
        }
    }
    // N is written twice, once as individuals and once as records, since each individual gives one
    // record.
    const std::string n = number_text(static_cast<double>(cohort.individuals.size()));
    f += quoted("Number of individuals (N)") + crlf + n + crlf;
    f += quoted("Number of individual records") + crlf + n + crlf;
    f += quoted("No., sex, age at death, fecundity, first and last oviposition, post-oviposition") + crlf;
    for (std::size_t i = 0; i < t.records.size(); ++i) {
        const Record& r = t.records[i];
        f += number_text(static_cast<double>(i + 1)) + "," + quoted(r.sex) + "," + number_text(r.death_age) +
             "," + number_text(r.fecundity) + "," + number_text(r.first_egg) + "," + number_text(r.last_egg) +
             "," + number_text(r.post) + crlf;
    }
    if (form == Form::No10A) {
        f += quoted("Age, l(x), m(x), R(x)") + crlf;
        for (int x = 0; x <= t.max_age; ++x) {
            const auto k = static_cast<std::size_t>(x);
            // m(x) is l(x)m(x) over l(x), and 0 at an age nobody reaches.
            const double mx = t.lx[k] > 0 ? t.lxmx[k] / t.lx[k] : 0;
            f += number_text(x) + "," + printed(t.lx[k], 6) + "," + printed(mx, 6) + "," +
                 printed(t.rx[k], 6) + crlf;
        }
        f += quoted("Individuals entering each stage, then R0") + crlf;
        std::string line;
        for (int j = 1; j <= m; ++j) {
            double entered = 0;
            for (const Individual& ind : cohort.individuals)
                if (static_cast<int>(ind.durations.size()) >= j) entered += 1;
            line += (j > 1 ? "," : "") + number_text(entered);
        }
        // The last R(x) is written again as R0.
        f += line + crlf + printed(t.rx.back(), 6) + crlf;
    }
    return f;
}

}  // namespace

std::string sasd10_text(const Cohort& cohort, const Eggs& eggs, const std::string& keyword) {
    return file_text(cohort, eggs, keyword, Form::No10);
}

std::string sasd10a_text(const Cohort& cohort, const Eggs& eggs, const std::string& keyword) {
    return file_text(cohort, eggs, keyword, Form::No10A);
}

Eggs mixed_fixture_eggs() {
    return {{1, {0, 3, 5, 2}}, {3, {0, 0}}, {7, {4, 6, 0, 3, 0}}};
}

Eggs decimal_fixture_eggs() {
    return {{1, {0, 4, 6, 3}}, {3, {2, 5, 1}}, {6, {0, 3, 7, 2, 0}}, {10, {1, 2}}, {12, {0, 5, 4, 2}}};
}

}  // namespace sasd_fixture
