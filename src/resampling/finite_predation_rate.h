#pragma once
// The finite predation rate from the companion life-table program's stable
// age-stage distribution (SASD) file: Psi = the sum over ages x = 0..MaxAge
// and stages j = 1..m+1 of a(x,j) c(x,j), the stable population's daily
// consumption (the first day included); Omega = lambda Psi, the finite
// predation rate; ln Omega, the intrinsic predation rate.
//
// Each reader asks for its file (Cancel changes nothing), reads it whole into
// tables of its own (sasd_file.h) and only then replaces the store's SASD,
// the records and Lambda, so that a refused file leaves the file read before
// in place and a second file keeps nothing of the first. A faulty file gives
// a box naming its line and changes nothing; a file whose cohort size N is
// not the cohort's gives the box "Error in life table SASD file." and ends the
// program (platform::ProgramEnd), as the companion program's files of another
// cohort cannot be used. After a file is read: P(x), Psi, Omega, the result
// file, the box "Finit predation rate" and the P(x) button Command18 enabled.
#include "platform/dialogs.h"
#include "platform/form_state.h"
#include "store/lifetabl.h"

// File no. 10: also the periods and consumption of the reproductive females,
// "_9_Fig_Cx.txt" and "_0A_Finite_Predation_Rate_etc.txt". P(x) = R(x)/C(x)
// from the R(x) of an earlier file no. 10A (0 before one). Returns true when
// a file was read and its results written.
bool ReadDataFileForSASD2(lifetabl& s, platform::Dialogs& dialogs, platform::FormState& form1);
// File no. 10A: also R(x) by age, and "_Finite_Predation_Rate.txt". Returns
// true when a file was read and its results written.
bool ReadDataFileForSASD(lifetabl& s, platform::Dialogs& dialogs, platform::FormState& form1);

// n, mean, S.D. and S.E. of TPOP, OviP, PostP and the consumption in each of
// those periods over the reproductive females (sex code "F" in the SASD file,
// fecundity not 0): the mean needs n >= 1, the S.D. and S.E. n >= 2, and are
// 0 otherwise; a variance that rounding leaves below 0 is 0.
void CalculateMeanSEofAPOPandTPOPConsume(lifetabl& s);

// A second form of the products that no command runs: SASDxCxj(x,j) =
// a(x,j) c(x,j) for x = 0..MaxAge, j = 1..m+1, added onto SumSASDxCxj and
// c(x,j) onto SumCxj, without clearing either sum first.
void CalculateAPOPandTPOPConsume(lifetabl& s);
