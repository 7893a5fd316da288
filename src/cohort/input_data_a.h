#pragma once
// The reader of the raw data file. It fills the cohort part of the store from
// the file named by DataFile: header, serial numbers, sex codes, durations,
// the fields of every value block as read (ConsumeOriginal), the daily series
// by age index, the stage totals and T(x,j), life spans and MaxLifeIndex.
//
// It adds onto StageConsumption and Txj and only raises MaxAgeWithData, so it
// expects the first two cleared (the check read at Open data file leaves them
// so). A fault of the file raises a DataError.
#include "cohort/data_file_fields.h"
#include "store/cohort_cells.h"

struct lifetabl;

void InputDataA(lifetabl& s);
// InputDataA, giving the print of the cohort it read: the Basic Run keeps it
// as AnalysedCohort, which the resampling readers compare the file with.
CohortPrint read_data_file_printed(lifetabl& s);
// The same without the reader's trace line, and that line alone: the Basic
// Run reads before it checks the names of its files, and traces the read
// once it may write.
CohortPrint read_data_file_untraced(lifetabl& s);
void trace_data_file_read(lifetabl& s);

// How a record is read: by the reader, or by the check read, which counts the
// sex codes and refuses a value > 0 in the place of a completed stage's -1.
enum class RecordRead { Reader, CheckRead };

// Reads record i (serial number, sex code, durations, value blocks) into slot
// i, as the reader does.
void ReadRecordA(lifetabl& s, DataFileFields& f, int i, RecordRead mode);
