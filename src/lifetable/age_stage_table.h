#pragma once
// The age-stage table: N(x,j), s(x,j), g(x,j), d(x,j), c(x,j), s(j) and the
// age range of each stage, built by stepping every individual through its
// stages one time unit at a time.
//
// Columns: 1..m-1 pre-adult stages, m female adults, m+1 male adults (every
// code but "F" counts as male once adult). d(x,m-1) is the share of N(x,m-1)
// that becomes a female adult at x+1 and d(x,m) the share that becomes a male
// adult; column m+1 of d stays 0.
#include "store/lifetabl.h"

// Sex codes are read as the cohort's SexMask bits (only "F" matters here):
// life03 and the serial life03Boot derive them from SexCode first; the
// workspace form takes them as the replicate builder set them.
//
// The table is counted from each individual's stages as intervals of ages;
// life03_by_steps defines it by stepping every individual through its ages
// one time unit at a time, adding its share to g or d as it goes. Both give
// the same bits; the counting form is many times faster, and a record it
// cannot take (a duration of 0 or not whole, a death in the adult stage)
// makes the whole table fall back to the stepping form.
void life03_by_steps(ReplicateWorkspace& w, int stages);

// The cohort in the store (basic run, jackknife omission).
void life03(lifetabl& s);
// One replicate on workspace `w` (its cohort, Txj and MaxAge), with the
// stage count of `inputs`; g(x,j) and d(x,j) only when inputs.GrowthTables
// asks for them (else they stay as they were). Allocates nothing.
void life03Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs);
