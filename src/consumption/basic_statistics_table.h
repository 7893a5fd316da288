#pragma once
// The basic statistics table of the basic output report: n, mean, S.D. and
// S.E. of the stage durations, the development times from the first stage,
// the special group's development time, and the consumption of each stage,
// of the special group, of the pre-adult stages and of the whole life, for
// all individuals and for each sex line. A statistic with too few values
// prints "-" one column right of where its number would start.
#include "store/lifetabl.h"

// Prints the table, then the two daily-rate tables (Da(j) and D(j)). Stores
// StageConsSE(j) for the stages with more than one survivor.
void life06(lifetabl& s);

// The blocks of the table, in printing order.
void Life06Gosub160(lifetabl& s);   // heading
void Life06Gosub290(lifetabl& s);   // stage durations
void Life06Gosub690(lifetabl& s);   // stage durations by sex line
void Life06Gosub480(lifetabl& s);   // development times from stage 1
void Life06Gosub910(lifetabl& s);   // development times by sex line
void Life06Gosub1140(lifetabl& s);  // special group development time
void Life06Gosub1320(lifetabl& s);  // the same by sex line
void Life06Gosub1800(lifetabl& s);  // stage consumption
void Life06Gosub1990(lifetabl& s);  // stage consumption by sex line
void Life06Gosub1800SpecialGroup(lifetabl& s);
void Life06Gosub1990SpecialGroup(lifetabl& s);
void Life06Gosub1995(lifetabl& s);  // pre-adult consumption by sex code
void Life06Gosub1550(lifetabl& s);  // lifetime consumption

// Line helpers: the dash rule (two names for one line), the equals rule and
// the column header.
void Life06Gosub1740(lifetabl& s);
void Life06Gosub1780(lifetabl& s);
void Life06Gosub1745(lifetabl& s);
void Life06Gosub1760(lifetabl& s);
