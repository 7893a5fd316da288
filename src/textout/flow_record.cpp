#include "textout/flow_record.h"

#include "textout/writers.h"

void write_trace_line(const std::string& flow_record, FileTable& files, std::string_view trace_name) {
    if (flow_record != "Yes" || !files.is_open_for_output(files::Flow)) return;
    report(files, files::Flow).text("In Sub ").text(trace_name).end();
}
