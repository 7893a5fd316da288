#pragma once
// Stage grouping: the cohort of the data file written as a new data file in
// which the consecutive pre-adult stages a..b (GroupStartStage,
// GroupEndStage) are one stage named GroupName. Durations of the grouped
// stages add up, their daily values follow one another in one block, and the
// stages after the group move down by b - a. The cohort must be in the store
// as InputDataA leaves it, with the stage names as the data file has them.
//
// Rebuild of one individual's blocks into ConsumeGrouped: a stage outside the
// group keeps its block, its days after an early -1 written out as 0; the
// group's stages fill grouped block a one after another, the days after an
// early -1 as 0, and the last stage b closes the block with -1 (a -1 in place
// of b's last day closes it at once, and the reader fills that day with 0).
// An "N" individual that died inside the group ends in grouped stage a.
//
// Grouped file BaseName & "_0_Grouped stage_Pradamo data.txt": the header as
// in the time-unit split with G stages and the grouped names, the special
// pair being the data file's special group mapped through the grouping; then
// per individual its record line (·i·,F,·2·,·7·,...) and its value lines.
// "F" and "M": ten fields to a line over all blocks, markers "-1" included,
// each but the tenth followed by ",", the last marker ending the last line.
// "N": one line, day values followed by ",", a completed block's marker "-1 ,",
// the death stage's "-1 " ending the line, and the zeros the writer adds
// before a marker in place of missing days as " 0 " without commas.
#include <optional>
#include <string>

#include "platform/dialogs.h"

struct lifetabl;

// Grouped stage of data-file stage j under the group a..b.
int grouped_stage_of(const lifetabl& s, int j);

// Why `name` cannot name the grouped stage (empty, holding a comma or a
// double quote, or the name of a stage outside the group on any sex line), as
// the text of a message; nullopt when it can.
std::optional<std::string> group_name_fault(const lifetabl& s, const std::string& name);

// GroupedStageName for every sex line from StageName and GroupName;
// GroupedStageCount = m - (b - a); GroupedDataFileName.
void name_grouped_stages(lifetabl& s);

// Grouped durations and blocks of every individual; then, when every grouped
// block stays within the reader's 304 values, writes the grouped file (file
// number 9) and shows "Completed and congratulation!"; otherwise says which
// individual does not fit and writes nothing.
void GroupingStages(lifetabl& s, platform::Dialogs& dialogs);

// The rebuild of the blocks of individual LoopI ("F" or "M", and "N").
void GroupingStagesConsumeFandM(lifetabl& s);
void GroupingStagesConsumeNtypeNew(lifetabl& s);
