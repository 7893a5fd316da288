#pragma once
// The bootstrap's stage result files: for every stage statistic kept per
// replicate, one file per stage slot with the observed cohort's value and the
// B replicate values, in families named by a code:
//   "_boot-U_"   mean stage duration, slots 1..m (m: the adults)
//   "_boot-X1_"  P(j), consumption of those that completed the stage,
//                slots 1..m+3 (m+1 female, m+2 male adults, m+3 pre-adult)
//   "_boot-X_"   U(j), consumption of those that entered the stage, as X1
//   "_boot-Y_"   P(j) by sex line, every sex line of the data file, slots 1..m
//   "_boot-V_"   development time from the first stage through stage j, 2..m
//   "_boot-W_"   stage net consumption z(j): pre-adult stages, female and
//                male adults, all adults, all pre-adult stages
// A slot without data in the observed cohort (n = 0, or a mean of 0) gets no
// file. The header is the bootstrap result header in its second wording, its
// n the statistic's own sample size; stage names and sex codes go into the
// file names cleaned (file_name_part) and into the files as they are. The
// last file's name stays in OutFile2 and its tail in OutFileTail.
#include <vector>

#include "resampling/result_file_batch.h"
#include "store/lifetabl.h"

// The families U, X1, X, Y and V, in this order; values in record style.
void WriteBootstageMeaninColumn(lifetabl& s);
// The family W.
void WriteBootStageNetConsumption(lifetabl& s);
// Row layout, which no command writes: U, P(j) ("_boot-X_..._row.txt"), Y and
// V with Project on line 1 and the values in report style five to a line,
// then "-1". Its P(j) family has no female and male adult slots, and first
// sets StageConsNCopy(m+3) to NumIndividuals.
void WriteBootstageMeaninRow(lifetabl& s);

// Which stage slots get a file: those with data in the observed cohort, as a
// run writes them, or every slot the cohort has, for the names a bootstrap of
// it can write.
enum class Slots { WithData, Every };

// The files of the first two writers, in order, for a larger batch.
std::vector<ResultFile> stage_mean_column_files(const lifetabl& s, Slots slots = Slots::WithData);
std::vector<ResultFile> stage_net_consumption_files(const lifetabl& s, Slots slots = Slots::WithData);
