// No data file can make a reader run without end or fill the memory: a field
// is read up to MaxFieldBytes, a NUL byte ends the read, and a message shows
// at most a short excerpt of a field. Each case is read by the checks of Open
// data file and by the reader alone; both refuse it with the same message.
// The work is bounded by the field limit, not by the file: files far longer
// than the limit (the bytes /dev/zero gives, a first line or a daily value
// that goes on and on) finish with the message of their first field. Files
// that never end, named pipes and devices, are not read at all: only a
// regular file is.
#include <gtest/gtest.h>

#include <filesystem>

#include "cohort/check_data.h"
#include "cohort/data_error.h"
#include "cohort/field_reader.h"
#include "cohort/input_data_a.h"
#include "cohort_fixtures.h"
#include "store/lifetabl.h"
#include "support/silent_pipe.h"

namespace {

const char* const Correct = "\nPlease correct your data and rerun this program.";

// Our cohort's first `lines` lines.
std::string cohort_lines(int lines) {
    auto all = cohort_fixtures::crlf_lines(read_bytes(cohort_fixtures::data_path("cohort_small.txt")));
    all.resize(static_cast<std::size_t>(lines));
    return cohort_fixtures::crlf_join(all);
}

std::string cohort_with(int line, const std::string& replacement) {
    auto lines = cohort_fixtures::crlf_lines(read_bytes(cohort_fixtures::data_path("cohort_small.txt")));
    lines[static_cast<std::size_t>(line - 1)] = replacement;
    return cohort_fixtures::crlf_join(lines);
}

struct Case {
    const char* name;
    std::string bytes;  // the file
    std::string text;   // the message
};

// Far more bytes than any field may hold: the start of a file that never ends.
constexpr std::size_t kLong = 1000000;

std::vector<Case> cases() {
    const std::string x40(40, 'x');
    const std::string seven40(40, '7');
    return {
        {"what /dev/zero gives", std::string(kLong, '\0'),
         std::string(
             "The data file is not a plain text file: it holds a NUL byte (character 0), as a file saved "
             "as UTF-16 does.") +
             Correct},
        {"a first line one byte longer than a field may be", std::string(MaxFieldBytes + 1, 'x'),
         "A field of the header is longer than 65536 bytes: \"" + x40 + "...\"" + Correct},
        {"a daily value that goes on and on", cohort_lines(11) + "2,5," + std::string(kLong, '7'),
         "Check data of individual no. 1\nA field longer than 65536 bytes: \"" + seven40 + "...\""},
        {"1 MB without a line end", std::string(1000000, 'x'),
         "A field of the header is longer than 65536 bytes: \"" + x40 + "...\"" + Correct},
        {"a 10 MB header text holding a quote",
         cohort_with(2, "Sample \"observer\"" + std::string(10000000, 'x')),
         "A field of the header is longer than 65536 bytes: \"Sample \"observer\"" + std::string(23, 'x') +
             "...\"" + Correct},
        {"a long header text holding a quote", cohort_with(2, std::string(60000, 'x') + "\""),
         "A text of the header holds a double quote: " + x40 + "..." + Correct},
        {"a long special group name", cohort_with(9, "Larva," + std::string(60000, 'P')),
         "The special stage group names \"" + std::string(40, 'P') +
             "...\", which is not a stage of the first sex line." + Correct},
        {"a sex code too long", cohort_with(10, "1," + std::string(70000, 'F') + ",3,4,2,5"),
         "Check data of individual no. 1\nA field longer than 65536 bytes: \"" + std::string(40, 'F') +
             "...\""},
        {"a number of the longest length", cohort_with(12, "2,5," + std::string(65536, '0') + "7,9,-1"),
         "Check data of individual no. 1\nA field longer than 65536 bytes: \"" + std::string(40, '0') +
             "...\""},
    };
}

// The message the checks of Open data file give, and the reader's.
std::pair<std::string, std::string> messages(const std::string& checked, const std::string& read) {
    std::pair<std::string, std::string> texts;
    auto s = make_store();
    s->DataFile = checked;
    try {
        CheckData2005(*s);
        InputDataAforCheckingData(*s);
    } catch (const DataError& e) {
        texts.first = e.text();
    }
    s->files.close_all();
    s->DataFile = read;
    try {
        InputDataA(*s);
    } catch (const DataError& e) {
        texts.second = e.text();
    }
    s->files.close_all();
    return texts;
}

TEST(BoundedReading, EveryFileEndsWithAShortMessage) {
    for (const Case& c : cases()) {
        TempDir dir;
        const std::string path = dir.file("data.txt");
        write_bytes(path, c.bytes);
        const auto [checks, reader] = messages(path, path);
        EXPECT_EQ(checks, c.text) << c.name;
        EXPECT_EQ(reader, c.text) << c.name;
    }
}

// A named pipe no one writes to, a device that never ends and a folder are
// refused by name before a byte is read, by the checks and by the reader.
TEST(BoundedReading, OnlyARegularFileIsRead) {
    TempDir dir;
    const SilentPipe silent(dir.file("pipe.txt"));
    const std::string& pipe = silent.path();
    const std::string folder = dir.file("folder.txt");
    std::filesystem::create_directory(folder);
    const struct {
        std::string path;
        const char* kind;
    } cases[] = {{pipe, "a named pipe (FIFO)"}, {"/dev/zero", "a device"}, {folder, "a folder"}};
    for (const auto& c : cases) {
        const std::string text = "The file " + c.path + " is not a regular file but " + c.kind +
                                 ": only a regular file (or a link to one) can be read.";
        for (void (*reader)(lifetabl&) : {&CheckData2005, &InputDataA}) {
            auto s = make_store();
            s->DataFile = c.path;
            try {
                reader(*s);
                ADD_FAILURE() << c.path << ": read";
            } catch (const NotRegularFile& e) {
                EXPECT_EQ(e.what(), text);
                EXPECT_EQ(e.path(), c.path);
            }
            EXPECT_FALSE(s->files.is_open(files::DataFile)) << c.path;
        }
    }
}

}  // namespace
