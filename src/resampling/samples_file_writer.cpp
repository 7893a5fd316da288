/*
 * Writes the bootstrap samples file through an ordered writer. SamplesFileHolder is the first
 * base, so its own file table opens or adopts the file before the OrderedWriter base is built
 * around a callback that captures that file. Each block handed to the writer is appended as it
 * arrives in order. finish drains the writer before closing the file.
 */
#include "resampling/samples_file_writer.h"

#include <utility>

namespace {

// Text that may wait for the blocks before it: a few hundred blocks of the
// largest cohort's records.
constexpr std::size_t kMostWaiting = 8u << 20;

// Every block is written at once and nothing is kept, so its buffer can be reused.
platform::OrderedWriter::Write writing_to(OutputFile& file) {
    return [&file](long long, std::string& text) {
        file.write_lines(text);
        return platform::OrderedWriter::Kept::No;
    };
}

}  // namespace

namespace {

// The plan is set before the open, so the table checks the path against the command's names.
OutputFile& open_planned(FileTable& table, const std::string& path, FileTable::Plan plan) {
    table.set_plan(std::move(plan));
    return table.open_output(files::BootSample, path, OutputMode::WholeOnClose);
}

}  // namespace

SamplesFileHolder::SamplesFileHolder(const std::string& path, FileTable::Plan plan)
    : path_(path), file_(open_planned(table_, path, std::move(plan))) {}

SamplesFileHolder::SamplesFileHolder(std::FILE* f, const std::string& path)
    : path_(path), file_(table_.adopt_output(files::BootSample, f, path)) {}

SamplesFileWriter::SamplesFileWriter(const std::string& path, FileTable::Plan plan)
    : SamplesFileHolder(path, std::move(plan)), OrderedWriter(writing_to(file_), 1, kMostWaiting) {}

SamplesFileWriter::SamplesFileWriter(std::FILE* f, const std::string& path)
    : SamplesFileHolder(f, path), OrderedWriter(writing_to(file_), 1, kMostWaiting) {}

// The writer must finish first, so that every block is on file before the close.
void SamplesFileWriter::finish(long long last) {
    OrderedWriter::finish(last);
    table_.close_output(files::BootSample);
}
