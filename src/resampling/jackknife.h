#pragma once
// The jackknife of the net consumption rate C0: each individual of the cohort
// is left out in turn, and C0(-i) of the cohort without individual i gives the
// pseudo-value P_i = N C0 - (N - 1) C0(-i), where C0 is the whole cohort's
// (C0Full, kept by the Basic Run). Their mean is the jackknife estimate of C0
// and their S.D. over the square root of N its S.E.
#include "platform/form_state.h"
#include "store/lifetabl.h"

// What follows BaseName in the names of the jackknife's files.
inline constexpr const char* JackReportTail = "_0_Jackknife_Output.txt";
inline constexpr const char* PseudoValueFileTail = "_5_Pseudo_pred_rate_For_t-test.txt";
inline constexpr const char* JackFrequencyFileTail = "_9_Fig_Jackknife-C0 frequency.txt";

// The omissions, JackIndex = 1..N in turn: T(x,j), c(x,j) and k(x) cleared
// for ages 1..300, the data file read again without individual JackIndex,
// then life01, life03 and life05, which keeps JackC0 and PseudoC0. Leaves
// JackIndex = N and the store holding the last omission's cohort (N - 1
// individuals) and tables. A data error ends the program as in any reader.
// `form1` is the main window, onto which the reader prints its error line.
void run_jackknife_omissions(lifetabl& s, platform::FormState& form1);

// Over the pseudo-values P_1..P_N (N = JackN): their sums, extremes, mean,
// variance (exactly 0 when they are all the same, a negative one from
// rounding taken as 0), S.D. and S.E., and their frequency classes (width
// w = range/20 from the smallest value; when that is exactly 0 the zeros are
// counted in no class); then the table of the pseudo-values, appended to the
// report open as file number 3, its page and table numbers continuing those
// printed before.
void jack01(lifetabl& s);

// BaseName & "_5_Pseudo_pred_rate_For_t-test.txt" (OutFile), on file number 3:
// the project, treatment and user lines, then the number of each omitted
// individual with its pseudo-value.
void WritePseudoValueForTtest(lifetabl& s);

// BaseName & "_9_Fig_Jackknife-C0 frequency.txt" (OutFile2), on file number 1:
// the header lines and classes 0..21. A class lower limit within 0.000001 of 0
// is set to 0, in the store as well.
void WriteJackknifeFrequency(lifetabl& s);
