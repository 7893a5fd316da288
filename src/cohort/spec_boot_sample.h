#pragma once
// The one-sample side path of Open data file: a bootstrap-sample record of
// the companion life-table program names the members of one sample (record
// numbers of the cohort, possibly repeated); the writer turns that sample into
// a raw data file of its own, members renumbered 1..N.
//
// Bootstrap-sample record (read field by field, lines do not matter): three
// texts, a field not used, a count not used, a field not used, the number of
// members n, a field not used, the sample number, the n member numbers, then
// a field, a value, a field, a value, none of them used.
struct lifetabl;

// Reads the record open as file number 4 into SpecSampleLine1..3, SpecBootN,
// SpecSampleNo and BootSampleIndiv(k, 1), then closes it. The record must
// list exactly N members (N of the data file, read by the checker), each a
// record number 1..N; otherwise, and when the record is cut short or holds a
// text where a number is expected, it raises a DataError.
void InputSpecBootSample(lifetabl& s);

// Reads the data file (InputDataA) and writes the sample as a data file into
// file number 10, open for writing, then closes it. A failure removes the
// half-written file.
void WriteSpecBootSampleFile(lifetabl& s);
