#pragma once
// The readers of the raw data file for the resampling runs. They read the
// file anew instead of reusing the basic run's cohort, in the grammar of the
// reader (InputDataA), and differ from it as stated here.
//
// InputDataForBootstrap reads the whole cohort once into the cohort as read
// (NOriginal, OrigSerialNo, OrigSex, OrigDuration, OrigDailyConsumption,
// OrigStageConsumption, OrigTxj, the stays of the recorded days with male adults in
// column m + 1, OrigTotalConsumption, OrigMaxAgeWithData), from which every
// replicate draws its members; BootSampleSize = N. It clears those tables
// first, and leaves the cohort tables the replicates fill (SexCode, SerialNo,
// Duration, DailyConsumption, StageConsumption, Txj, Cxj) cleared with
// MaxAgeWithData = 0. NumIndividuals and JackN stay as they are.
//
// InputDataForJackknife reads the cohort without individual JackIndex (1..N)
// into the ordinary cohort tables: records before it keep their slot, records
// after it move one slot down, so slots 1..N-1 hold the reduced cohort in file
// order; JackN = N, NumIndividuals = N - 1. Every slot is cleared before a
// record is read into it. The left-out record's serial number, sex code and
// durations stay in its slot until the next record takes it (so with
// JackIndex = N in slot N, outside the reduced cohort); of its values only
// JackLeftOutAteNothing is kept: every one of them is 0. LifeSpan of each
// slot read is its occupant's; MaxLifeIndex keeps the full cohort's value.
//
// Both refuse, with a data error titled "Error in data file", a file that no
// longer holds the cohort the Basic Run analysed (AnalysedCohort): another N,
// other stages, sex lines or special group, or a record that differs in any
// field. Nothing is compared before a Basic Run has read the file.
//
// A duration of 0 is accepted by these readers (the file was checked when it
// was opened). A record out of step is refused: the bootstrap reader with the
// reader's individual-number error, the jackknife readers with their own
// (titled "Error in data file!"; InputOmitJack1 first prints its sentence onto
// the main window).
#include "platform/form_state.h"

struct lifetabl;

// A bootstrap reads the data file, and so learns whether it still holds the
// cohort of the Basic Run, before it removes an earlier run's files: it
// calls ReadObservedCohort first, which reads the cohort as read (and the
// header) without a trace line, and InputDataForBootstrap(s,
// ObservedCohort::ReadBefore) where the run begins, which clears the other
// tables as above and reads nothing.
enum class ObservedCohort { ReadHere, ReadBefore };
void InputDataForBootstrap(lifetabl& s, ObservedCohort cohort = ObservedCohort::ReadHere);
void ReadObservedCohort(lifetabl& s);

// `form1` is the main window's model, onto which InputOmitJack1 prints.
// Throws std::out_of_range when JackIndex is outside 1..N.
void InputDataForJackknife(lifetabl& s, platform::FormState& form1);

// The record readers of the jackknife: each reads exactly record i = LoopI
// from the data file open as file number 2 and leaves LoopI unchanged.
// InputOmitJack1 reads a record before the left-out one into slot i,
// InputOmitJack2 the left-out record (keeping only its serial number, sex code
// and durations in slot i), InputOmitJack3 a record after it into slot i - 1.
void InputOmitJack1(lifetabl& s, platform::FormState& form1);
void InputOmitJack2(lifetabl& s);
void InputOmitJack3(lifetabl& s);
