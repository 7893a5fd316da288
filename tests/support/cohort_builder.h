#pragma once
// Test cohorts without the data-file reader: a cohort described record by
// record, filled into the store exactly as the reader leaves it after reading
// the matching data file into a cleared store, or rendered as that data file.
#include <string>
#include <vector>

#include "store/lifetabl.h"

namespace cohort_fixture {

struct Individual {
    std::string sex;  // "F", "M" or "N"
    // Durations as written in the file: positive for completed stages, one
    // negative value for the death stage of an "N" record (the last one).
    std::vector<double> durations;
    // Daily values of each stage read, in order. A block shorter than its
    // duration ends early (the file's -1 comes sooner; the other days are 0).
    std::vector<std::vector<double>> values;
};

struct Cohort {
    std::string project = "Project A", user = "user", treatment = "treatment 1";
    int stages = 0;                                     // m
    std::vector<std::string> sex_names;                 // heads of the sex lines
    std::vector<std::vector<std::string>> stage_names;  // per sex line, m names
    std::string special_first, special_last;
    std::vector<Individual> individuals;
    double time_unit = 1;
};

// Clears the cohort tables of `c` and fills them for `cohort` as the reader
// does: SexCode, SerialNo, Duration, DailyConsumption (end marker -1 two
// places after the last day), StageConsumption, Txj (male adults in column
// m+1), LifeSpan, MaxLifeIndex, MaxAgeWithData; NumIndividuals = N. Also
// SexMask on the cohort's sex lines, as the replicate builder leaves it for
// the replicate steps.
void fill_records(CohortRecords& c, const Cohort& cohort);

// The whole cohort part of the store: the header cells (NumIndividuals,
// JackN, SexCount, NumStages, SexName, StageName, SpecialGroup, the project
// lines), ConsumeOriginal, the records above, the sex-code counts NumF, NumM,
// NumN of the check read, and TimeUnit.
void fill_store(lifetabl& s, const Cohort& cohort);

// The data file of `cohort`, one item per line as the one-sample writer lays
// it out, lines ended by CR LF.
std::string data_file_text(const Cohort& cohort);

// The cohort without individual `left_out` (1-based), as a leave-one-out run
// reads it.
Cohort without(const Cohort& cohort, int left_out);

// Life span of one record in time units (the stages through the death stage).
double life_span(const Individual& ind);
// Its consumption over its whole life.
double lifetime_consumption(const Individual& ind);

}  // namespace cohort_fixture
