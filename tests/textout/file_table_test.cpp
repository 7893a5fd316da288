// Output files that cannot be written completely: every way the text of a
// file reaches the disk (a write that fills the stream buffer, a flush, a
// close) reports a failure as a FileError naming the file. A stream on
// /dev/full, handed to the table, stands for a full disk: every write to it
// fails with "No space left on device" once the stream hands its buffer
// over. (The table never opens a name through a link, so a link to the
// device would only be replaced.)
#include "textout/file_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "textout/writers.h"

namespace {

// A stream that refuses every write, as a full disk does.
std::FILE* full_disk() {
    std::FILE* f = std::fopen("/dev/full", "wb");
    EXPECT_NE(f, nullptr);
    return f;
}

struct FullDisk : ::testing::Test {
    TempDir dir;
    std::string full = dir.file("full.txt");
    std::string fine = dir.file("fine.txt");
    FileTable files;
    void SetUp() override {
        if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    }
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
        f.adopt_output(3, full_disk(), full);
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

// While a plan is set, both ways of taking a file for writing take only a
// path the plan writes: another is refused (std::logic_error) before anything
// happens, the file open under the number staying open and nothing created.
// Without a plan any path is taken.
TEST(FileTablePlan, OpenAndAdoptTakeOnlyAPathThePlanWrites) {
    using Take = std::function<void(FileTable&, const std::string&)>;
    const std::pair<const char*, Take> ways[] = {
        {"open_output", [](FileTable& f, const std::string& path) { f.open_output(3, path); }},
        {"adopt_output",
         [](FileTable& f, const std::string& path) { f.adopt_output(3, std::tmpfile(), path); }},
    };
    const struct {
        const char* name;
        std::optional<std::vector<std::string>> plan;  // of names in the folder; none: no plan set
        const char* path;
        bool taken;
    } cases[] = {
        {"a path the plan writes", std::vector<std::string>{"planned.txt"}, "planned.txt", true},
        {"a path it does not write", std::vector<std::string>{"planned.txt"}, "other.txt", false},
        {"the empty plan an event begins with", std::vector<std::string>{}, "planned.txt", false},
        {"no plan", std::nullopt, "other.txt", true},
    };
    for (const auto& [way, take] : ways)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way) + ": " + c.name);
            TempDir dir;
            const std::string kept = dir.file("kept.txt"), path = dir.file(c.path);
            FileTable f;
            f.open_output(3, kept, OutputMode::InPlace);
            if (c.plan) {
                auto plan = std::make_shared<std::vector<std::string>>();
                for (const std::string& name : *c.plan) plan->push_back(dir.file(name));
                f.set_plan(std::move(plan));
            }
            if (c.taken) {
                take(f, path);
                EXPECT_EQ(f.out(3).path(), path);
            } else {
                EXPECT_THROW(take(f, path), std::logic_error);
                ASSERT_TRUE(f.is_open_for_output(3));
                EXPECT_EQ(f.out(3).path(), kept) << "the file under the number stays open";
                EXPECT_FALSE(std::filesystem::exists(path));
                EXPECT_FALSE(std::filesystem::exists(temporary_name(path)));
            }
            f.close_all();
        }

    // The stream of a refused adopt_output is closed, not left open.
    TempDir dir;
    FileTable f;
    f.set_plan(std::make_shared<const std::vector<std::string>>());
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    const int fd = ::fileno(stream);
    EXPECT_THROW(f.adopt_output(3, stream, dir.file("other.txt")), std::logic_error);
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1);
}

TEST_F(FullDisk, AFailedWriteIsReportedAgainWhenTheFileCloses) {
    files.adopt_output(3, full_disk(), full);
    expect_write_failure([&] { files.out(3).write(std::string(100000, 'x')); }, full, "write");
    expect_write_failure([&] { files.close(3); }, full, "close after the failed write");
    EXPECT_FALSE(files.is_open(3));
}

TEST_F(FullDisk, CloseAllClosesEveryFileAndNamesEveryFailure) {
    const std::string full2 = dir.file("full2.txt");
    files.adopt_output(3, full_disk(), full);
    files.open_output(4, fine, OutputMode::InPlace);
    files.adopt_output(11, full_disk(), full2);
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
    files.adopt_output(3, full_disk(), full);
    files.open_output(11, fine, OutputMode::InPlace);
    report(files, 3).text("lost").end();
    report(files, 11).text("In Sub life01").end();
    expect_write_failure([&] { files.flush_all(); }, full, "flush_all");
    EXPECT_EQ(read_bytes(fine), "In Sub life01\r\n");  // on disk while it stays open
    EXPECT_TRUE(files.is_open_for_output(11));
    EXPECT_TRUE(files.is_open_for_output(3));
}

}  // namespace

namespace {

// A file written whole on its close: until a checked close it stands under a
// temporary name beside its own, so that its name holds the earlier file, or
// nothing, but never a part of the new one. However the writing ends, the
// temporary file is gone afterwards, and a failure names the file's own name.
TEST(WholeOnClose, TheNameHoldsTheOldFileOrTheWholeNewOne) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&, const std::string&)> arrange;  // before the open
        std::function<void(FileTable&, const std::string&)> finish;       // given the path
        std::string left;                                                 // under the name afterwards
        std::string failure;  // the error's text after the path ("" for none)
    };
    const Case cases[] = {
        {"a checked close", [](const TempDir&, const std::string&) {},
         [](FileTable& f, const std::string&) { f.close(3); }, "new\r\n", ""},
        {"another file under the number", [](const TempDir&, const std::string&) {},
         [](FileTable& f, const std::string& path) { f.open_output(3, path + ".other"); }, "new\r\n", ""},
        // The program ends before the writer closed its file.
        {"close_all", [](const TempDir&, const std::string&) {},
         [](FileTable& f, const std::string&) { f.close_all(); }, "old\r\n", ""},
        {"the table dropped", [](const TempDir&, const std::string&) {},
         [](FileTable&, const std::string&) {}, "old\r\n", ""},
        {"a full disk", [](const TempDir&, const std::string&) {},
         [](FileTable& f, const std::string&) {
             const FileSizeLimit quota(2);
             f.close(3);
         },
         "old\r\n", ": File too large"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.file("run_4_Boot_C0.txt");
        const std::string temporary = temporary_name(path);
        write_bytes(path, "old\r\n");
        c.arrange(dir, path);
        std::string failure;
        {
            FileTable f;
            f.open_output(3, path, OutputMode::WholeOnClose);
            report(f, 3).text("new").end();
            EXPECT_EQ(read_bytes(path), "old\r\n") << c.name << ": while it is written";
            try {
                c.finish(f, path);
            } catch (const FileError& e) {
                EXPECT_EQ(e.path(), path) << c.name;
                EXPECT_EQ(e.step(), FileError::Step::Write) << c.name;
                failure = std::string(e.what()).substr(("cannot write to " + path).size());
            }
        }
        EXPECT_EQ(failure, c.failure) << c.name;
        EXPECT_EQ(read_bytes(path), c.left) << c.name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary))) << c.name;
    }
}

// A file that cannot take its name (a folder came to stand there while it
// was written) is reported by that name, and its temporary file is removed.
TEST(WholeOnClose, ARenameThatFailsNamesTheFile) {
    TempDir dir;
    const std::string path = dir.file("run_0B_Boot_Output.txt");
    FileTable f;
    f.open_output(3, path, OutputMode::WholeOnClose);
    report(f, 3).text("B").end();
    std::filesystem::create_directory(path);
    write_bytes(dir.file("run_0B_Boot_Output.txt/inside.txt"), "kept");
    try {
        f.close(3);
        ADD_FAILURE() << "no failure";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_TRUE(std::string(e.what()).starts_with("cannot write to " + path + ": ")) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(temporary_name(path)));
    EXPECT_EQ(read_bytes(dir.file("run_0B_Boot_Output.txt/inside.txt")), "kept");
}

// The temporary name of a file written whole: a dot, the name and a suffix
// while that fits in a file name; beyond, a name that still fits, begins
// with the dot, then the start of the file's name, cuts no UTF-8 character in
// two and differs for names that differ only at their end. Both it and the form earlier versions wrote,
// without the dot, are known as temporary names. A name of 250 bytes is
// written whole.
TEST(WholeOnClose, TemporaryNamesAlwaysFit) {
    TempDir dir;
    const std::string part(TemporarySuffix);
    EXPECT_EQ(temporary_name(dir.file("x_4_Boot_C0.txt")), dir.file(".x_4_Boot_C0.txt" + part));
    EXPECT_EQ(temporary_name("x_4_Boot_C0.txt"), ".x_4_Boot_C0.txt" + part);
    EXPECT_EQ(earlier_temporary_name(dir.file("x_4_Boot_C0.txt")), dir.file("x_4_Boot_C0.txt" + part));
    const std::string fits(MaxFileNameBytes - part.size() - 1, 'a');
    EXPECT_EQ(temporary_name(dir.file(fits)), dir.file("." + fits + part));
    for (const std::string& name :
         {temporary_name(dir.file("x.txt")), earlier_temporary_name(dir.file("x.txt")),
          temporary_name(dir.file(fits + "abc"))})
        EXPECT_TRUE(is_temporary_name(name)) << name;
    for (const std::string& name : {dir.file("x.txt"), dir.file(part + ".txt"), dir.file(".x.pradamo-lock")})
        EXPECT_FALSE(is_temporary_name(name)) << name;

    // Names of 250 bytes: three-byte characters, then two endings.
    std::string stem;
    while (stem.size() < 228) stem += "\xe5\xb9\xbc";  // a CJK character
    const std::string first = stem + "_4_Boot_C0.txt", second = stem + "_7_Boot_Qp.txt";
    ASSERT_EQ(first.size(), 242u);
    const std::string a = std::filesystem::path(temporary_name(dir.file(first + "abcdefgh"))).filename();
    const std::string b = std::filesystem::path(temporary_name(dir.file(second + "abcdefgh"))).filename();
    EXPECT_LE(a.size(), MaxFileNameBytes);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.ends_with(part));
    EXPECT_EQ(a.substr(0, 31), "." + first.substr(0, 30));
    const std::size_t cut = a.find('~');
    ASSERT_NE(cut, std::string::npos);
    EXPECT_EQ((cut - 1) % 3, 0u) << "whole characters only";
    EXPECT_EQ(temporary_name(dir.file(first + "abcdefgh")), temporary_name(dir.file(first + "abcdefgh")));

    const std::string path = dir.file(first + "abcdefgh");
    ASSERT_EQ(std::filesystem::path(path).filename().string().size(), 250u);
    {
        FileTable f;
        f.open_output(3, path, OutputMode::WholeOnClose);
        report(f, 3).text("whole").end();
        f.close(3);
    }
    EXPECT_EQ(read_bytes(path), "whole\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
