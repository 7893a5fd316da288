#pragma once
// The time-unit split: the cohort of the data file written as a new data file
// in which every time unit becomes F new ones (F = TimeUnitFactor, 2, 4 or
// 5). Every stage duration is multiplied by F, and every daily value v becomes
// F values v / F on the F new days that replace its day, so the consumption
// of every stage and individual stays the same. A block that ended early
// keeps ending early: the reader fills the remaining new days with 0.
//
// Layout: lines 1 to 5 in record style (project & ". " & VersionLabel, user
// name, treatment, N, then S and m); the sex lines and the special pair in
// report style, names bare (quoted when they hold a comma); then for each
// individual its duration line (·i·,F, then the new durations in the signed
// form, comma-separated) and the value lines of its stages: every stage starts
// a line, at most 20 values to a line (the 20th ends it), each value in the
// signed form followed by "," and the block's end marker as "-1 " ending the
// stage's last line.
#include <optional>
#include <string>

#include "platform/dialogs.h"

struct lifetabl;

// BaseName & "_0K_" & F & "-time unit PRADAMO data.txt".
std::string split_data_file_name(const lifetabl& s, int factor);

// Why the split of the cohort in the store by `factor` could not be read back
// (a stage with more than 304 values, a life longer than 604 time units), as
// the text of a message; nullopt when it fits.
std::optional<std::string> split_limit_fault(const lifetabl& s, int factor);

// Writes the split file for the cohort as InputDataA leaves it, with
// F = TimeUnitFactor, as file number 2, closes it and shows "Data file ready!"
// under the title set last.
void WriteOneTimeToXTimeUnit(lifetabl& s, platform::Dialogs& dialogs);
