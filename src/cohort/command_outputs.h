#pragma once
// The check a command makes before it writes its first file (or removes
// one): the names it writes, against the files the session reads and what
// stands in the folder (textout/output_check.h). A refusal is a box of the
// command that names the file and the cause; nothing is written or removed,
// the store is as it was, and the program goes on. A plan that passes
// becomes the plan of the running command in the file table, so that what
// the command checked and what its writers open are one list of names.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dialogs.h"
#include "store/lifetabl.h"
#include "textout/output_check.h"

// What a command that was refused adds to the cause.
inline constexpr const char* NoFileWritten = "\n\nNo file was written or removed.";

// The files the session reads: the data file, the SASD file read last and
// file no. 11, where the store names them.
std::vector<SessionInput> session_inputs(const lifetabl& s);

// Checks `plan` (check_outputs), sparing the session's inputs and `more`
// (files the command is reading); when it passes, `plan` becomes the file
// table's plan (FileTable::set_plan) and the paths to remove first are
// returned, otherwise the refusal. Every command's check goes through here.
std::variant<std::vector<std::string>, OutputRefusal> plan_outputs(
    lifetabl& s, OutputPlan plan, const std::vector<SessionInput>& more = {});

// The cause, when `plan` may not be carried out (plan_outputs).
std::optional<std::string> output_refusal(lifetabl& s, OutputPlan plan,
                                          const std::vector<SessionInput>& more = {});

// Checks `plan` (plan_outputs); when it is refused, shows the cause and
// NoFileWritten in a box titled `title` and returns false.
bool outputs_may_be_written(lifetabl& s, platform::Dialogs& dialogs, const std::string& title,
                            OutputPlan plan, const std::vector<SessionInput>& more = {});
