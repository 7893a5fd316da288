// Output files that cannot be written completely: every way the text of a
// file reaches the disk (a write that fills the stream buffer, a flush, a
// close) reports a failure as a FileError naming the file. A link to
// /dev/full stands for a full disk: every write to it fails with "No space
// left on device" once the stream hands its buffer over.
#include "textout/file_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/temp_dir.h"
#include "textout/writers.h"

namespace {

struct FullDisk : ::testing::Test {
    TempDir dir;
    std::string full = dir.file("full.txt");
    std::string fine = dir.file("fine.txt");
    FileTable files;
    void SetUp() override { std::filesystem::create_symlink("/dev/full", full); }
};

// What a failure must look like: a write failure naming the file.
void expect_write_failure(const std::function<void()>& step, const std::string& path, const char* name) {
    try {
        step();
        ADD_FAILURE() << name << ": no failure";
    } catch (const FileError& e) {
        EXPECT_EQ(e.step(), FileError::Step::Write) << name;
        EXPECT_EQ(e.path(), path) << name;
        EXPECT_EQ(std::string(e.what()), "cannot write to " + path + ": No space left on device") << name;
    }
}

TEST_F(FullDisk, EveryWayToTheDiskReportsTheFailure) {
    struct Case {
        const char* name;
        std::function<void(FileTable&)> write;  // into file number 3
        std::function<void(FileTable&)> finish;
    };
    const std::string big(100000, 'x');  // more than any stream buffer
    const Case cases[] = {
        // A text that fits in the buffer fails only when it is handed over.
        {"a short text, then close", [](FileTable& f) { report(f, 3).text("C0").end(); },
         [](FileTable& f) { f.close(3); }},
        {"a short text, then flush", [](FileTable& f) { report(f, 3).text("C0").end(); },
         [](FileTable& f) { f.out(3).flush(); }},
        {"a short text, then flush_all", [](FileTable& f) { report(f, 3).text("C0").end(); },
         [](FileTable& f) { f.flush_all(); }},
        {"a short text, then close_all", [](FileTable& f) { report(f, 3).text("C0").end(); },
         [](FileTable& f) { f.close_all(); }},
        {"a short text, then another file under the same number",
         [](FileTable& f) { report(f, 3).text("C0").end(); },
         [this](FileTable& f) { f.open_output(3, fine); }},
        // A text larger than the buffer fails while it is written.
        {"a long text", [&big](FileTable& f) { f.out(3).write(big); }, [](FileTable&) {}},
        {"many lines",
         [](FileTable& f) {
             for (int n = 0; n < 10000; ++n) report(f, 3).text("line").end();
         },
         [](FileTable&) {}},
    };
    for (const Case& c : cases) {
        FileTable f;
        f.open_output(3, full);
        expect_write_failure(
            [&] {
                c.write(f);
                c.finish(f);
            },
            full, c.name);
        // Closing after the failure reports it again (when the file is
        // still open) and frees the number.
        try {
            f.close(3);
        } catch (const FileError&) {
        }
        EXPECT_FALSE(f.is_open(3)) << c.name;
    }
}

TEST_F(FullDisk, AFailedWriteIsReportedAgainWhenTheFileCloses) {
    files.open_output(3, full);
    expect_write_failure([&] { files.out(3).write(std::string(100000, 'x')); }, full, "write");
    expect_write_failure([&] { files.close(3); }, full, "close after the failed write");
    EXPECT_FALSE(files.is_open(3));
}

TEST_F(FullDisk, CloseAllClosesEveryFileAndNamesEveryFailure) {
    const std::string full2 = dir.file("full2.txt");
    std::filesystem::create_symlink("/dev/full", full2);
    files.open_output(3, full);
    files.open_output(4, fine);
    files.open_output(11, full2);
    for (int n : {3, 4, 11}) report(files, n).text("kept").end();
    try {
        files.close_all();
        ADD_FAILURE() << "no failure";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), full);
        EXPECT_EQ(std::string(e.what()), "cannot write to " + full +
                                             ": No space left on device\ncannot write to " + full2 +
                                             ": No space left on device");
    }
    for (int n : {3, 4, 11}) EXPECT_FALSE(files.is_open(n)) << n;
    EXPECT_EQ(read_bytes(fine), "kept\r\n");
}

TEST_F(FullDisk, FlushAllKeepsTheFilesOpenAndFlushesTheOthers) {
    files.open_output(3, full);
    files.open_output(11, fine);
    report(files, 3).text("lost").end();
    report(files, 11).text("In Sub life01").end();
    expect_write_failure([&] { files.flush_all(); }, full, "flush_all");
    EXPECT_EQ(read_bytes(fine), "In Sub life01\r\n");  // on disk while it stays open
    EXPECT_TRUE(files.is_open_for_output(11));
    EXPECT_TRUE(files.is_open_for_output(3));
}

}  // namespace
