#pragma once
// The bootstrap's result files: one file per bootstrapped quantity beside the
// data file, for statistics programs and the companion programs. Each holds
// a header announcing every number in it (the bootstrap result header: title,
// n, B and the observed cohort's value) and then the B replicate values in
// replicate order:
//   "_4_Boot_C0.txt"                        C0, always
//   "_5_Boot_Psi_Stable Predation.txt"      Psi     } only after an SASD
//   "_6_Boot_Omega_Finite predation.txt"    Omega   } file was read
//   "_7_Boot_Qp.txt", "_7a_Boot_Qp with serial no.txt"  Qp = C0/R0
//   "_24_Boot_Stage daily pred-..."         D(j) of every stage slot with
//                                           consumption in the observed cohort
// and the C0 frequency file "_9_boot-C0 frequency.txt". The stage result
// files are in bootstrap_stage_files.h. Every writer reads the summary and
// the replicate tables as the bootstrap left them, writes on file number 3
// (the bootstrap has closed its report by then) and closes each file,
// checked, before the next; the name of the last file stays in OutFile.
#include <functional>
#include <string>
#include <vector>

#include "resampling/result_file_batch.h"
#include "store/lifetabl.h"

// Every result file of a finished bootstrap in their fixed order: C0; with
// SASDRead = "Yes" Psi, Omega and both Qp files; the stage files U, X1, X, Y,
// V; the daily means; the stage net consumption files W. Files are formatted
// on `threads` threads and written one after the other in that order; the
// bytes are the same for any thread count. `after_value_files`, when given,
// runs on the calling thread once the batch is done, when the C0 file (and
// the Psi, Omega and Qp files) were written, whether a later file failed or
// not: the bootstrap's Boot1StageMean, whose line in the flow record no
// other line can come between while the batch runs.
void WriteBootstrapResultFiles(lifetabl& s, int threads, const std::function<void()>& after_value_files = {});

// The writers one by one, as the batch above calls them.
void WriteBootstrapNetConsumptionInColumn(lifetabl& s);
void WriteBootstrapStablePredationRateInColumn(lifetabl& s);
void WriteBootstrapFinitePredationRateInColumn(lifetabl& s);
// "_7_Boot_Qp.txt", then "_7a_Boot_Qp with serial no.txt" (b and Qp(b) a line).
void WriteBootstrapQpInColumn(lifetabl& s);
// A file per slot j = 1..m+3 whose observed total consumption is not 0
// (m the female adults, m+1 the male adults, m+2 all adults, m+3 all
// pre-adult stages); values in report style, then "-1".
void WriteBootDailyMeanConsumeInColumn(lifetabl& s);

// Row layouts, which no command writes: Project on line 1, the values in
// report style five to a line, then "-1" ("-Row.txt" files).
void WriteBootstrapNetConsumptionInRow(lifetabl& s);
void WriteBootstrapStablePredationRateInRow(lifetabl& s);
void WriteBootstrapFinitePredationRateInRow(lifetabl& s);
void WriteBootstrapQpInRow(lifetabl& s);
// As the daily mean files, with the live counts of the last replicate as n.
void WriteBootDailyMeanConsumeInRow(lifetabl& s);

// "_9_boot-C0 frequency.txt" on file number 1: the run's numbers, the C0
// extremes, the sum of the class counts and the 22 classes 0..21 (lower
// limit, centre, count), unrounded. The name stays in OutFile2/OutFileTail.
void WriteBootstrapFrequency(lifetabl& s);

inline constexpr const char* FrequencyFileTail = "_9_boot-C0 frequency.txt";

// What follows BaseName in the name of every result file a bootstrap of this
// cohort can write, with an SASD file read (`sasd`) or without: the batch
// for every stage slot the cohort has (a run skips the slots without data),
// and the frequency file.
std::vector<std::string> bootstrap_result_file_tails(const lifetabl& s, bool sasd);

// The files WriteBootstrapResultFiles writes, in its order.
std::vector<ResultFile> bootstrap_result_batch(const lifetabl& s);
