#pragma once
// The optional program-flow record: with FlowRecord = "Yes" every traced
// procedure writes "In Sub " and its trace name to file number 11 on entry.
// A trace due while the record is not open (it was wanted, then the open
// dialog was cancelled) writes nothing.
#include <string_view>

struct lifetabl;

void Trace(lifetabl& s, std::string_view trace_name);
