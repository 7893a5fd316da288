#pragma once
// Report tables of the life table in the basic output report (file number 3).
//
// Every numbered table opens with a heading: a line holding only character
// code 8, "Page" and PageNo, then the table line. PageNo and TableNo count
// over the whole report; each heading raises both.
//
// Columns are 1-based and numbers are report-style items (sign position,
// digits, one blank). m = NumStages; the matrices have columns j = 1..m+1
// and rows x = 0..MaxAge. Rules: W = 10(m+1)+10 for the matrices and
// V = 11(m+1)+2 for the stage tables; a rule is one blank and that many
// "-" or "=".
#include <string>

#include "store/lifetabl.h"
#include "textout/writers.h"

// The character-8 line, PageNo and TableNo raised, and "Page" at
// `page_column` (70 for the life-table tables, 60 for the statistics tables).
void print_table_heading(lifetabl& s, int page_column);
// The table line " Table <TableNo>." followed by TableTitle.
void print_table_title_line(lifetabl& s);
// A line of one blank and `width` copies of `c`.
void print_rule(lifetabl& s, char c, int width);

// The age-by-stage matrix in MatrixBuffer under TableTitle, TableSubtitle and
// TableNote. Rounds the buffer in place (2 decimals above 100000, else 4). A
// cell outside its column's age range prints "-". The label line places
// three blanks and the stage name at column 10j, so the name itself starts
// at column 10j+3.
void Life04Gosub870(lifetabl& s);
// The label line of an age-by-stage matrix, after what `labels` already
// holds: for each stage column j = 1..m+1 three blanks placed at column
// step*j + offset, then StageName(1, j), so the name itself begins three
// columns later; one blank ends the line. The basic report's matrices use
// step 10 and offset 0, the stable age-stage distribution tables 8 and 5.
void print_stage_labels(ReportLine labels, const lifetabl& s, int step, int offset);
// The three-line stage header of the stage tables.
void PrintStageName(lifetabl& s);
// z(j), 3 decimals, with the total net consumption rate.
void PrintStageNetConsumptionRate(lifetabl& s);
// s(j), 4 decimals, with the sum of s(j).
void PrintSumOfStageSxj(lifetabl& s);
// D(j) = z(j)/s(j), stored in Dj, 4 decimals, with the sum of D(j) s(j).
void PrintStageWeighingCoef(lifetabl& s);

// The line under matrix B: the sum of its cells.
void print_matrix_b_sum(lifetabl& s, double matrix_sum);
// The block under matrix T: stage totals and the cohort's total consumption.
void print_stage_total_block(lifetabl& s);
// The table of l(x), k(x), q(x) and the age totals, with the check of C0 N
// against Np P-bar.
void print_lx_table(lifetabl& s);
