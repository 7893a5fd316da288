#include "textout/flow_record.h"

#include "cohort/lifetabl.h"
#include "textout/writers.h"

void Trace(lifetabl& s, std::string_view trace_name) {
    if (s.FlowRecord != "Yes" || !s.files.is_open_for_output(files::Flow)) return;
    report(s.files, files::Flow).text("In Sub ").text(trace_name).end();
}
