#pragma once
// One record of the raw data file, as every reader of it walks the record:
// serial number and sex code (read by the caller, which checks them its own
// way), the stage durations, then one value block per stage read.
//
// A value block of a completed stage of d time units holds up to d daily
// values and the end marker -1; when the -1 comes early, the remaining days
// ate nothing. A number other than -1 in the marker's place is one more day of
// the stage. The death stage's block ends the record, with or without its -1.
// Every reader refuses a block of more than 304 values and a life that passes
// age index 604, so the end marker always fits the age tables.
//
// The readers differ only in where the values go: the cohort slots of the
// store (the reader, the jackknife), the cohort as read for resampling (the
// bootstrap), or nowhere (the left-out record of the jackknife).
#include <array>
#include <string>

#include "cohort/data_error.h"
#include "cohort/data_file_fields.h"
#include "store/tables.h"

struct lifetabl;

// The durations of one record: d(1..stages), the last one negative when the
// individual died in that stage.
struct RecordDurations {
    std::array<double, cap::Stage + 1> d{};
    int stages = 0;
};

enum class ZeroDuration { Refused, Accepted };

// Reads the durations of record i for j = 1..m, stopping after the first
// negative one. An "N" record that reaches the adult stage m is out of step:
// `out_of_step(i)` is its error. A duration of 0 is refused with the
// zero-duration error, or accepted.
RecordDurations read_durations(DataFileFields& f, int i, int m, const std::string& sex, ZeroDuration zero,
                               DataError (*out_of_step)(int));

// Whether a number in the place of a completed stage's -1 is taken as one
// more day (the reader) or refused (the check read).
enum class ExtraValue { Taken, Refused };

// How a record's blocks are read into a slot of the cohort records.
struct SlotRead {
    int slot = 0;             // where the record goes (i, or i - 1 after a left-out record)
    bool keep_fields = true;  // ConsumeOriginal(slot, j, k): every field as read
    ExtraValue extra = ExtraValue::Taken;
};

// Reads the value blocks of record i into `how.slot`: DailyConsumption by age
// index (0 for the days after an early -1, the end marker -1 one slot after
// the day after the last), StageConsumption, T(x,j) with male adults in column
// m + 1, MaxAgeWithData raised; RunningAge and ValueRead hold their last
// values. Adds onto what the slot holds.
void read_blocks_into_slot(lifetabl& s, DataFileFields& f, int i, const std::string& sex,
                           const RecordDurations& durations, const SlotRead& how);

// Reads the value blocks of record i into the cohort as read for resampling:
// OrigDailyConsumption, OrigStageConsumption, OrigTxj, OrigConsumptionXJ,
// OrigTotalConsumption, OrigMaxAgeWithData.
void read_blocks_into_original(lifetabl& s, DataFileFields& f, int i, const std::string& sex,
                               const RecordDurations& durations);

// Reads the value blocks of record i and keeps none of their values; true
// when every daily value of the record is 0 (or it has none).
bool skip_blocks(lifetabl& s, DataFileFields& f, int i, const std::string& sex,
                 const RecordDurations& durations);
