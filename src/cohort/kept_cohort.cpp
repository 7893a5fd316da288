/*
 * Copies the cohort header, records, RunningAge and ValueRead on construction, and copies them
 * back over the store on destruction unless keep_read was called.
 */
#include "cohort/kept_cohort.h"

#include "cohort/input_data_a.h"

KeptCohort::KeptCohort(lifetabl& s)
    : s_(s),
      header_(std::make_unique<CohortHeader>(s)),
      records_(std::make_unique<CohortRecords>(s)),
      running_age_(s.RunningAge),
      value_read_(s.ValueRead) {}

KeptCohort::~KeptCohort() {
    if (!put_back_) return;
    static_cast<CohortHeader&>(s_) = *header_;
    static_cast<CohortRecords&>(s_) = *records_;
    s_.RunningAge = running_age_;
    s_.ValueRead = value_read_;
}

void read_data_file_anew(lifetabl& s) {
    // InputDataA adds onto StageConsumption and Txj, so the tables are cleared first.
    s.clear_read_tables();
    s.LifeSpan.clear();
    InputDataA(s);
}
