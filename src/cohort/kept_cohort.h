#pragma once
// The cohort part of the store kept aside while a command reads the data file
// again for a file of its own (the time-unit split, the stage grouping), and
// put back when the command ends, however it ends: the analysed cohort, the
// stage labels and every result built on them stay as they were. A command
// that goes on with what it read (the Basic Run, once its names are checked)
// keeps it instead (keep_read).
#include <memory>

#include "store/lifetabl.h"

class KeptCohort {
   public:
    explicit KeptCohort(lifetabl& s);
    ~KeptCohort();
    KeptCohort(const KeptCohort&) = delete;
    KeptCohort& operator=(const KeptCohort&) = delete;
    // The cohort read since stays; nothing is put back.
    void keep_read() { put_back_ = false; }

   private:
    bool put_back_ = true;
    lifetabl& s_;
    std::unique_ptr<CohortHeader> header_;
    std::unique_ptr<CohortRecords> records_;
    double running_age_ = 0;
    double value_read_ = 0;
};

// Reads DataFile with InputDataA into cleared cohort tables, so that nothing
// of another cohort (a bootstrap replicate, a reduced jackknife cohort, the
// totals of a basic run) mixes with what is read.
void read_data_file_anew(lifetabl& s);
