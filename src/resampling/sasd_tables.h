#pragma once
// The stable age-stage distribution tables that a bootstrap or a jackknife
// writes first once an SASD file has been read: "_0D_" holds a(x,j), "_0E_"
// a(x,j) c(x,j) with psi and omega. Each opens, writes and closes its own
// file on the report's file number, so the report must be closed before.
#include "store/lifetabl.h"

inline constexpr const char* SasdTableTail = "_0D_Stable age-stage distribution.txt";
inline constexpr const char* SasdPredationTableTail = "_0E_Stable age-stage predation rate.txt";

// "_0D_Stable age-stage distribution.txt"; writes nothing unless SASDRead is "Yes".
void PrintSASD(lifetabl& s);
// "_0E_Stable age-stage predation rate.txt".
void PrintProductOfSASDandCxj(lifetabl& s);
