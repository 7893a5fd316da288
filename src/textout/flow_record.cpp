/*
 * Adds a line to the flow record only when the switch is exactly "Yes" and an output file is open
 * under files::Flow; each line is written through report() and ended there.
 */
#include "textout/flow_record.h"

#include "textout/writers.h"

namespace {

bool recording(const std::string& flow_record, const FileTable& files) {
    return flow_record == "Yes" && files.is_open_for_output(files::Flow);
}

}  // namespace

void write_trace_line(const std::string& flow_record, FileTable& files, std::string_view trace_name) {
    if (recording(flow_record, files)) report(files, files::Flow).text("In Sub ").text(trace_name).end();
}

void write_record_line(const std::string& flow_record, FileTable& files, std::string_view line) {
    if (recording(flow_record, files)) report(files, files::Flow).text(line).end();
}
