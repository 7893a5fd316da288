#pragma once
// The companion life-table program's SASD files (no. 10 and no. 10A) of our
// own test cohorts, written from the textbook age-stage two-sex life table of
// the cohort with fecundity we invent: every value is derived here from the
// records, independently of the program's analysis steps.
//
//   n(x,j)   individuals of age x in stage j (adult males in column m+1)
//   c(x,j)   their consumption at age x over n(x,j)
//   l(x)m(x) eggs laid at age x over N
//   lambda   the root of the Euler-Lotka equation
//            sum over x of lambda^-((x+1)T) l(x)m(x) = 1
//   a(x,j)   the stable age-stage distribution: one newborn projected with
//            the cohort's g(x,j) and d(x,j) and discounted by lambda^T per
//            step, normalised; the projection of one newborn through the
//            cohort's own transitions is n(x,j)/N, so a(x,j) =
//            n(x,j) lambda^(-xT) / sum of n lambda^(-xT)
//   R(x)     the cumulative l(x)m(x) up to age x
// The file prints a(x,j) to six decimals and lambda to eight.
#include <map>
#include <string>
#include <vector>

#include "support/cohort_builder.h"

namespace sasd_fixture {

// Eggs of female i (1-based) on each of her adult days, in order.
using Eggs = std::map<int, std::vector<double>>;

struct Record {
    std::string sex;
    double death_age = 0;  // days lived
    double fecundity = 0;  // eggs laid
    double first_egg = 0;  // age index of the first day with eggs (0 without eggs)
    double last_egg = 0;   // age index of the last day with eggs (0 without eggs)
    double post = 0;       // days after the last egg day (0 without eggs)
};

struct LifeTable {
    int m = 0, max_age = 0;
    double time_unit = 1;
    std::vector<std::vector<double>> n, c;   // [x][j], j = 0..m+1 (0 unused)
    std::vector<double> lxmx, lx, rx;        // [x]
    std::vector<double> rx_printed;          // [x], R(x) as file no. 10A prints it
    std::vector<std::pair<int, int>> range;  // [j]: first and last age with n > 0; (0, -1) if none
    bool has_males = false;
    double lambda = 0;
    std::vector<std::vector<double>> a;          // [x][j], unrounded
    std::vector<std::vector<double>> a_printed;  // [x][j], as the file prints them
    double lambda_printed = 0;
    std::vector<Record> records;  // [i - 1]
    // Psi of the printed distribution: sum over x = 0..max_age (outer) and
    // j = 1..m+1 (inner) of a_printed c.
    double psi_printed = 0;
};

LifeTable life_table(const cohort_fixture::Cohort& cohort, const Eggs& eggs);

enum class Layout { InRow, AgeMajor };

// File no. 10; `keyword` is written as the layout field ("In Row" for the
// stage-major block, anything else for the age-major block).
std::string sasd10_text(const cohort_fixture::Cohort& cohort, const Eggs& eggs, const std::string& keyword);
// File no. 10A: always age-major, whatever `keyword` says; then the age lines.
std::string sasd10a_text(const cohort_fixture::Cohort& cohort, const Eggs& eggs, const std::string& keyword);

// The eggs we give the mixed fixture's females: individual 1 lays 0, 3, 5, 2
// on her four adult days; individual 3 lays nothing; individual 7 lays
// 4, 6, 0, 3, 0 on her five.
Eggs mixed_fixture_eggs();

// The eggs we give the decimal fixture's five females.
Eggs decimal_fixture_eggs();

}  // namespace sasd_fixture
