#pragma once
// The result pages: the stage means `stagmean`, the resampling result
// `JackBootform` and the list of output files `doneform`. Each computes its
// content when it is created and can print itself.
#include <string>

#include "platform/form_state.h"
#include "store/lifetabl.h"

class Bindings;

void register_result_pages(Bindings& app);

// Rows of the stage-means table: nine, or one per stage of a cohort with more.
int stage_mean_rows(int m);
// The cells of row r: "Label1(r)" (stage), "Label8(r)" (mean), "Label9(r)" (S.E.).
std::string stage_cell(int r);
std::string mean_cell(int r);
std::string se_cell(int r);

// The rows of the output-file list, k = 1..14: the label and the suffix of
// the file name after BaseName.
struct OutputFileRow {
    const char* label;
    const char* suffix;
};
extern const OutputFileRow kOutputFileRows[14];

// The farewell the resampling page leaves in the main window's message label.
std::string farewell_text();
