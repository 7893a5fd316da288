#pragma once
// The check a command makes before it writes its first file (or removes
// one): the names it writes, against the files the session reads and what
// stands in the folder (textout/output_check.h). A refusal is a box of the
// command that names the file and the cause; nothing is written or removed,
// the store is as it was, and the program goes on.
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "store/lifetabl.h"
#include "textout/output_check.h"

// What a command that was refused adds to the cause.
inline constexpr const char* NoFileWritten = "\n\nNo file was written or removed.";

// The files the session reads: the data file, the SASD file read last and
// file no. 11, where the store names them.
std::vector<SessionInput> session_inputs(const lifetabl& s);

// The cause, when `plan` may not be carried out; the session's inputs and
// `more` (files the command is reading) are spared.
std::optional<std::string> output_refusal(const lifetabl& s, const OutputPlan& plan,
                                          const std::vector<SessionInput>& more = {});

// Checks `plan`; when it is refused, shows the cause and NoFileWritten in a
// box titled `title` and returns false.
bool outputs_may_be_written(lifetabl& s, platform::Dialogs& dialogs, const std::string& title,
                            const OutputPlan& plan, const std::vector<SessionInput>& more = {});
