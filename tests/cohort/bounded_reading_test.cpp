// No data file can make a reader run without end or fill the memory: a field
// is read up to MaxFieldBytes, a NUL byte ends the read, and a message shows
// at most a short excerpt of a field. Each case is read by the checks of Open
// data file and by the reader alone; both refuse it with the same message.
// Files without an end (/dev/zero, a pipe fed for ever) finish all the same:
// the work is bounded by the field limit, not by the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <thread>

#include "cohort/check_data.h"
#include "cohort/data_error.h"
#include "cohort/field_reader.h"
#include "cohort/input_data_a.h"
#include "cohort_fixtures.h"
#include "store/lifetabl.h"

namespace {

// A named pipe that gives the one reader that opens it `start`, then `fill`
// without end, until the reader closes it: a file that never ends. One
// reader only: a second one could join the pipe before the writer sees that
// the first has gone.
class EndlessFile {
   public:
    EndlessFile(std::string path, std::string start, char fill)
        : path_(std::move(path)), start_(std::move(start)), fill_(fill) {
        std::signal(SIGPIPE, SIG_IGN);  // a reader that stops reading is expected
        if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + path_);
        thread_ = std::thread([this] { serve(); });
    }
    ~EndlessFile() {
        stop_ = true;
        // A writer still waiting for its reader gets one and sees the stop.
        const int fd = connected_ ? -1 : open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        thread_.join();
        if (fd >= 0) close(fd);
    }
    EndlessFile(const EndlessFile&) = delete;
    EndlessFile& operator=(const EndlessFile&) = delete;
    const std::string& path() const { return path_; }

   private:
    static bool write_all(int fd, const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    void serve() {
        const int fd = open(path_.c_str(), O_WRONLY);  // waits for the reader
        if (fd < 0) return;
        connected_ = true;
        const std::string chunk(4096, fill_);
        if (!stop_ && write_all(fd, start_))
            while (write_all(fd, chunk)) {
            }
        close(fd);
    }
    std::string path_, start_;
    char fill_;
    std::atomic<bool> stop_{false}, connected_{false};
    std::thread thread_;
};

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
    std::string bytes;  // the file; unused for the two files without an end
    std::string text;   // the message
    enum Source { Bytes, DevZero, Endless } source = Bytes;
    std::string endless_start = "";
    char endless_fill = 0;
};

std::vector<Case> cases() {
    const std::string x40(40, 'x');
    const std::string seven40(40, '7');
    return {
        {"/dev/zero", "",
         std::string(
             "The data file is not a plain text file: it holds a NUL byte (character 0), as a file saved "
             "as UTF-16 does.") +
             Correct,
         Case::DevZero},
        {"a first line without end", "",
         "A field of the header is longer than 65536 bytes: \"" + x40 + "...\"" + Correct, Case::Endless, "",
         'x'},
        {"a daily value without end", "",
         "Check data of individual no. 1\nA field longer than 65536 bytes: \"" + seven40 + "...\"",
         Case::Endless, cohort_lines(11) + "2,5,", '7'},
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
        std::string checked = dir.file("data.txt"), read = checked;
        std::unique_ptr<EndlessFile> endless[2];
        if (c.source == Case::DevZero) {
            checked = read = "/dev/zero";
        } else if (c.source == Case::Endless) {
            endless[0] = std::make_unique<EndlessFile>(checked, c.endless_start, c.endless_fill);
            read = dir.file("data, read.txt");
            endless[1] = std::make_unique<EndlessFile>(read, c.endless_start, c.endless_fill);
        } else {
            write_bytes(checked, c.bytes);
        }
        const auto [checks, reader] = messages(checked, read);
        EXPECT_EQ(checks, c.text) << c.name;
        EXPECT_EQ(reader, c.text) << c.name;
    }
}

}  // namespace
