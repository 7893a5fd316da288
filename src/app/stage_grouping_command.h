#pragma once
// The "Group stages" command of the main window (enabled by the Basic Run):
// asks which consecutive pre-adult stages to merge and the name of the merged
// stage, and writes the cohort with them merged as a new data file beside the
// data file. The data file is read again for it, aside from the analysed
// cohort, which stays as it was, with its stage labels and results.
//
// Cancel in the stage and name questions leaves the command. A first stage
// that leaves no last stage, and a cohort with fewer than two pre-adult
// stages, get a message instead of the question again. The name is refused
// (and asked again) when it is empty, holds a comma or a double quote, or is
// the name of a stage outside the group on any sex line.
#include "ui/app_context.h"

void cmdGroup_Click(AppContext& c);
