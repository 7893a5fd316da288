#pragma once
// The two reads of the raw data file when it is opened, before any analysis:
// CheckData2005 looks for faults in the sex codes, the stage coding and the
// daily values; InputDataAforCheckingData reads the file as the reader does,
// counts the sex codes (NumF, NumM, NumN), and finally clears the tables the
// Basic Run's reader adds onto. The first fault in file order raises a
// DataError; CheckData2005 runs over the whole file first.
struct lifetabl;

void CheckData2005(lifetabl& s);
void InputDataAforCheckingData(lifetabl& s);

// Both checks again, without their trace lines, on the file as it is now:
// MaxAgeWithData and the sex counts are those of this file, and the tables
// the reader adds onto are cleared. The Basic Run runs it before its read,
// since the file may have changed since it was opened.
void check_data_file_again(lifetabl& s);
