#pragma once
// Seeded generator of valid cohorts: what passes the checks made when a data
// file is opened (positive durations of all m stages for "F" and "M", one
// negative duration below the adult stage for "N", at most 304 values per
// stage, lives of at most 604 time units). The same seed and options always
// give the same cohort, on every platform.
#include <cstdint>

#include "support/cohort_builder.h"

namespace cohort_fixture {

struct GeneratorOptions {
    int individuals = 30;
    int stages = 4;                // m, adult stage included (2..12)
    int max_stage_duration = 6;    // pre-adult stages last 1..this
    int max_adult_duration = 12;   // adult life 1..this
    int max_life = 604;            // no life longer than this
    double death_share = 0.3;      // share of "N" records
    double male_share = 0.5;       // share of "M" among the adults
    double early_end_share = 0.2;  // share of value blocks that end early
    int max_daily_value = 9;       // values 0..this, some of them halves
    double time_unit = 1;
};

Cohort generate_cohort(std::uint32_t seed, const GeneratorOptions& options);

// A typical cohort: 100 individuals, 7 stages, lives of about 80 time units.
GeneratorOptions typical_cohort_options();
// The largest cohort the reader accepts: 355 individuals, 12 stages, lives up
// to 604 time units.
GeneratorOptions largest_cohort_options();

}  // namespace cohort_fixture
