#pragma once
// Statistics export files: the consumption of every individual in two
// columns (individual number, value) for statistics programs. Record style,
// file number 1: the project, the two column titles, one line per listed
// individual.
//
// Stage files come in four families (survived the stage, reached it, female,
// male), for every stage in which anybody consumed anything; then the
// pre-adult files and the lifelong files, by sex code where that code occurs.
#include <string>
#include <vector>

#include "store/lifetabl.h"

// Stage and pre-adult files. Needs the labels left by life04 and
// PrintStageSurvivedConsumption's pre-adult consumption.
void WriteStageConsumptionRawDataInColumnForStatistics(lifetabl& s);
// Lifelong files. Needs life10.
void WriteStageConsumption(lifetabl& s);

// A stage label or sex code as a part of a file name: the path separators
// "/" and "\", the characters no file system takes in a name (: * ? " < > |)
// and control characters become "_"; every other byte, UTF-8 letters
// included, stays. Two stages of one file family whose names would still be the
// same (labels are cut to four bytes), or the same but for letter case or
// the composed or decomposed form of a letter (file_name_key: "Larv" and
// "larv", "Ölk" and "ölk" are one file where case is not told apart), get
// "_" and the stage number after the label part, for example
// "_Za_Larv_2_All sexes_..." beside "_Za_larv_3_..."; the label part keeps
// its bytes.
std::string file_name_part(const std::string& label);

// What follows BaseName in the names of the files above: every name the two
// writers may write for the cohort whose header the store holds (its stage
// labels as life04 cuts them), for every stage and sex code whether anybody
// consumed or occurs there or not, with and without the stage number after
// the label; and the names that depend on no cohort.
std::vector<std::string> statistics_export_file_tails(const lifetabl& s);
std::vector<std::string> fixed_statistics_export_file_tails();
