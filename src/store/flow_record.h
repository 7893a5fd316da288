#pragma once
// Trace(s, name): the flow-record line of a traced procedure, written when
// the store's FlowRecord is "Yes" and the record is open.
#include <string_view>

#include "store/lifetabl.h"
#include "textout/flow_record.h"

inline void Trace(lifetabl& s, std::string_view trace_name) {
    write_trace_line(s.FlowRecord, s.files, trace_name);
}
