#pragma once
// The comparison of two bootstraps (button "C2B" of the main window).
#include "ui/app_context.h"

// Asks for the bootstrap file of a second treatment and compares its C0 with
// the bootstrap of this program start by t: "_6-Compare2Bs-output.txt" and a
// box "t-test" showing t. Refused with a message, changing nothing, without
// a finished bootstrap in this program start, for a file in another layout,
// or when t has no value; Cancel in the file dialog changes nothing.
void cmdCompare2boots_Click(AppContext& c);
