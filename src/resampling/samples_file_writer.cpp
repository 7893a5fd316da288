#include "resampling/samples_file_writer.h"

#include <string>

namespace {

// Text that may wait for the blocks before it: a few hundred blocks of the
// largest cohort's records.
constexpr std::size_t kMostWaiting = 8u << 20;

}  // namespace

SamplesFileWriter::SamplesFileWriter(OutputFile& file)
    : OrderedWriter([&file](long long, std::string& text) { file.write_lines(text); }, 1, kMostWaiting) {}
