#pragma once
// The stable age-stage distribution of one bootstrap replicate, and from it
// the replicate's stable predation rate Psi_b and finite predation rate
// Omega_b, for a bootstrap on the companion program's samples after an SASD
// file was read.
//
// a(x,j) is projected from one newborn, a(0,1) = 1, with the replicate's
// g(x,j) and d(x,j), each step discounted by L = lambda_b^T (T = TimeUnit, a
// real power), stage by stage so that stage j-1 is complete before stage j:
//   a(x,1)   = g(x-1,1) a(x-1,1) / L
//   a(x,j)   = [d(x-1,j-1) a(x-1,j-1) + g(x-1,j) a(x-1,j)] / L,   j = 2..m
//   a(x,m+1) = [d(x-1,m) a(x-1,m-1) + g(x-1,m+1) a(x-1,m+1)] / L  (males
//              enter from the last pre-adult stage m-1, not from stage m)
// then normalised to a total of 1 over x = 0..MaxAge, j = 1..m+1. Psi_b is the
// sum of c(x,j) a(x,j) over the same ages and stages, the first day (x = 0)
// included as in the rate read from the SASD file; Omega_b = lambda_b Psi_b
// (lambda_b itself, not raised to T).
//
// lambda_b comes from the companion program's bootstrap file, whose reader
// refuses a rate that is not above 0. Should one reach this step all the same,
// no stable distribution exists: the step divides by nothing, leaves a(x,j) 0
// and writes Psi_b = Omega_b = 0.
#include "store/lifetabl.h"

// One replicate b = w.BootNo on its own workspace: reads w's MaxAge, Gxj, Dxj
// and Cxj, writes w's BootSASDRaw, BootSASDTotal and BootSASD and row b of
// rows.BootPsi and rows.BootOmega, nothing else; loops run over x = 0..w.MaxAge
// and j = 1..m+1 and nothing is allocated, so replicates run on several
// threads at once, each on its own workspace. Rows 0..b of BootPsi and
// BootOmega must exist (the run sizes them before its first replicate); a missing
// row throws std::logic_error instead of allocating.
void CalculateSASD2(ReplicateWorkspace& w, const ReplicateInputs& in, double lambda_b,
                    SasdReplicateRows& rows);

// A second form that no command runs. It differs from CalculateSASD2 in that
// it does not clear the distribution first and steps each stage over its own
// age range only (StageAgeRange of the workspace): stage 1 from age 1 to its
// last age; stages 2..m over their range, skipped when it starts at age 0;
// the male stage over its range, skipped when it ends at age 0. Ranges start
// at age 1 at the earliest, as each age is stepped from the one before.
void CalculateSASD(ReplicateWorkspace& w, const ReplicateInputs& in, double lambda_b,
                   SasdReplicateRows& rows);
