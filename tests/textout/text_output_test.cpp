/*
 * Checks the exact bytes the text writers leave in a file: report statements place items at
 * columns, record statements separate items with commas and quote texts, and every line ends in CR
 * LF. Each write case runs against slot 3 of a fresh FileTable on a temporary file and compares
 * the whole file after close. The in-memory builders RecordText and ReportText must produce the
 * same bytes as the file writers. The tests also cover number texts, their forms and rounding of
 * halves to even, and require the table to throw rather than ignore faults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "support/temp_dir.h"
#include "textout/file_table.h"
#include "textout/number_text.h"
#include "textout/text_lines.h"
#include "textout/writers.h"

namespace {

// One case: a name shown on failure, the calls made on the open table, and the whole file expected
// after the slot is closed.
struct WriteCase {
    const char* name;
    std::function<void(FileTable&)> write;
    std::string bytes;
};

// The file is read only after close(3), so the returned bytes are what the close left on disk,
// including the last line.
std::string written(const std::function<void(FileTable&)>& write) {
    TempDir dir;
    FileTable files;
    files.open_output(3, dir.file("out.txt"));
    write(files);
    files.close(3);
    return read_bytes(dir.file("out.txt"));
}

TEST(TextOutput, WritersProduceTheExactBytes) {
    // Worked example: col(60) pads with 59 blanks so "Page" starts at column 60, then num(3) adds
    // " 3 " (sign position, digit, trailing blank), giving "Page 3 " before CR LF.
    const WriteCase cases[] = {
        {"page heading at column 60", [](FileTable& f) { report(f, 3).col(60).text("Page").num(3).end(); },
         std::string(59, ' ') + "Page 3 \r\n"},
        {"move left ends the line",
         [](FileTable& f) { report(f, 3).text("12345678").col(5).text("x").end(); }, "12345678\r\n    x\r\n"},
        {"column below 1 counts as 1", [](FileTable& f) { report(f, 3).col(0).text("a").end(); }, "a\r\n"},
        {"move to the current column writes nothing",
         [](FileTable& f) { report(f, 3).text("abcd").col(5).text("e").end(); }, "abcde\r\n"},
        {"numbers carry a sign position and a trailing blank",
         [](FileTable& f) { report(f, 3).num(5).num(-2.5).num(0.5).num(-0.25).end(); },
         " 5 -2.5  .5 -.25 \r\n"},
        {"-0 prints as 0", [](FileTable& f) { report(f, 3).num(-0.0).end(); }, " 0 \r\n"},
        {"an open statement continues on the next",
         [](FileTable& f) {
             // Without end() the statement stays open and the next report on slot 3 continues the
             // same line. "a" plus " 1 " fills 4 columns, so col(10) adds 5 blanks before "b".
             report(f, 3).text("a").num(1);
             report(f, 3).col(10).text("b").end();
         },
         "a 1      b\r\n"},
        {"general values print by what they hold",
         [](FileTable& f) { report(f, 3).value(Value(7.0)).value(Value("seven")).end(); }, " 7 seven\r\n"},
        {"record line with a text and numbers",
         [](FileTable& f) { record(f, 3).text("Aphis").num(12).num(0.5).end(); }, "\"Aphis\",12,.5\r\n"},
        {"record statement left open continues after its comma",
         [](FileTable& f) {
             // leave_open() keeps the record line open with its comma already written after 2, so
             // the next record statement adds 3 directly.
             record(f, 3).num(1).num(2).leave_open();
             record(f, 3).num(3).end();
         },
         "1,2,3\r\n"},
        {"record general values",
         [](FileTable& f) { record(f, 3).value(Value(-0.75)).value(Value("x")).end(); }, "-.75,\"x\"\r\n"},
        {"Table heading with the signed form",
         [](FileTable& f) { report(f, 3).text("Table" + signed_form(5) + ".").end(); }, "Table 5.\r\n"},
        {"bytes are kept as they are", [](FileTable& f) { report(f, 3).text("Cydnidae \xE9t\xE9").end(); },
         "Cydnidae \xE9t\xE9\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(written(c.write), c.bytes) << c.name;
}

// Lines built in memory for the large files are the bytes the file writers
// write for the same items.
TEST(TextOutput, LinesBuiltInMemoryMatchTheWriters) {
    const std::string in_file = written([](FileTable& f) {
        record(f, 3).text("C0").num(5).num(-0.0).num(0.5).end();
        record(f, 3).value(Value(-0.75)).value(Value("x")).end();
        record(f, 3).end();
        report(f, 3).num(12.5).text(",").num(-0.25).text(",").num(-0.0).end();
    });
    std::string in_memory;
    RecordText(in_memory).text("C0").num(5).num(-0.0).num(0.5).end();
    RecordText(in_memory).value(Value(-0.75)).value(Value("x")).end();
    RecordText(in_memory).end();
    // The report number form carries a sign position and a trailing blank (12.5 becomes " 12.5 ").
    // A comma follows each nonzero value only, so the last value, -0.0, ends as " 0 " with no
    // comma, as on the file side.
    for (double v : {12.5, -0.25, -0.0}) {
        append_report_number(in_memory, v);
        if (v != 0) in_memory += ",";
    }
    // Adds the CR LF that end() writes in the file.
    append_line_end(in_memory);
    EXPECT_EQ(in_memory, in_file);
    // On the record side -0.0 prints as 0, and an empty record statement still writes a line end
    // of its own.
    EXPECT_EQ(in_file, "\"C0\",5,0,.5\r\n-.75,\"x\"\r\n\r\n 12.5 ,-.25 , 0 \r\n");
}

// Report lines built in memory place their items at the columns the file's
// report writer does: padding to a column, a column already passed starting
// a new line, numbers in the report form.
TEST(TextOutput, ReportLinesBuiltInMemoryMatchTheWriter) {
    const std::string in_file = written([](FileTable& f) {
        report(f, 3).col(5).num(17).col(26).num(-2.25).end();
        // col(0) counts as column 1. After "x" the current column is 2, so col(1) is already
        // passed and "y" starts a new line. Likewise "long text here" (14 bytes) passes column 4.
        report(f, 3).col(0).text("x").col(1).text("y").end();
        report(f, 3).text("long text here").col(4).num(.5).end();
        report(f, 3).col(5).num(100000).col(26).num(12345678.9012).end();
    });
    std::string in_memory;
    ReportText(in_memory).col(5).num(17).col(26).num(-2.25).end();
    ReportText(in_memory).col(0).text("x").col(1).text("y").end();
    ReportText(in_memory).text("long text here").col(4).num(.5).end();
    ReportText(in_memory).col(5).num(100000).col(26).num(12345678.9012).end();
    EXPECT_EQ(in_memory, in_file);
    // " 17 " in columns 5 to 8, "-2.25 " from column 26.
    EXPECT_EQ(in_file.substr(0, 34), std::string(4, ' ') + " 17 " + std::string(17, ' ') + "-2.25 \r\nx");
}

TEST(TextOutput, NumberText) {
    const struct {
        double v;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {12, "12"},
        {-2.5, "-2.5"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {0.1, ".1"},
        {1.0 / 3.0, ".333333333333333"},
        {2.0 / 3.0, ".666666666666667"},
        {-1.0 / 3.0, "-.333333333333333"},
        {123456.789, "123456.789"},
        {0.1 + 0.2, ".3"},
        {100, "100"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {2e15, "2E+15"},
        {-2.5e20, "-2.5E+20"},
        {1e-15, ".000000000000001"},
        {1.5e-16, "1.5E-16"},
        {1e-300, "1E-300"},
        {3e9, "3000000000"},  // beyond the 32-bit range
        {-2147483649.0, "-2147483649"},
        {0.000123, ".000123"},
    };
    // The cases show the number rules: no zero before the point, -0 as 0, and at most 15
    // significant digits (so 0.1 + 0.2 gives .3). Plain digits run up to 999999999999999 and down
    // to 1e-15; 1e15 and 1.5e-16 switch to E form.
    for (const auto& c : cases) EXPECT_EQ(number_text(c.v), c.text) << c.v;
}

// signed_form puts a blank where a plus sign would be, while unsigned_form and plain_form do not.
// plain_form of a Value prints a text as it is. display_text keeps the zero before the point.
TEST(TextOutput, NumberForms) {
    EXPECT_EQ(plain_form(5), "5");
    EXPECT_EQ(plain_form(-2.5), "-2.5");
    EXPECT_EQ(signed_form(5), " 5");
    EXPECT_EQ(signed_form(-2.5), "-2.5");
    EXPECT_EQ(unsigned_form(5), "5");
    EXPECT_EQ(unsigned_form(2.5), "2.5");
    EXPECT_EQ(plain_form(Value(0.5)), ".5");
    EXPECT_EQ(plain_form(Value("Aphis")), "Aphis");
    EXPECT_EQ(display_text(0.25), "0.25");
    EXPECT_EQ(display_text(-0.5), "-0.5");
    EXPECT_EQ(display_text(12.3457), "12.3457");
}

TEST(TextOutput, RoundingTiesToEven) {
    const struct {
        double v;
        int d;
        double expected;
    } cases[] = {
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.2345, 2, 0.23},
        {12.345678, 4, 12.3457},
        {1.0 / 3.0, 3, 0.333},
        // Scaled values far beyond the 32-bit range round like any other.
        {123456789.12346, 4, 123456789.1235},
        {-9876543210.5, 0, -9876543210},
        {1e300, 4, 1e300},
    };
    // EXPECT_EQ compares doubles exactly, so each rounded result must be the very double the
    // literal gives. The ties 0.125, 2.5 and -2.5 all go to the even neighbour.
    for (const auto& c : cases) EXPECT_EQ(round_decimals(c.v, c.d), c.expected) << c.v << " to " << c.d;
    EXPECT_EQ(number_text(round_decimals(0.2345, 2)), ".23");
}

// Slot 1 is opened twice on the same name while still open; only what was written after the second
// open may remain.
TEST(FileTable, FaultsAreReportedNotIgnored) {
    TempDir dir;
    FileTable files;
    EXPECT_THROW(report(files, 3), std::runtime_error);  // not open
    EXPECT_THROW(files.open_output(3, dir.file("no/such/folder/out.txt")), FileError);
    EXPECT_THROW(files.open_input(2, dir.file("missing.txt")), FileError);
    files.open_output(1, dir.file("a.txt"));
    report(files, 1).text("first").end();
    files.open_output(1, dir.file("a.txt"));  // a written file replaces the earlier one
    report(files, 1).text("second").end();
    files.close(1);
    EXPECT_FALSE(files.is_open(1));
    EXPECT_EQ(read_bytes(dir.file("a.txt")), "second\r\n");
}

// A written file is closed with its result checked: a disk that takes no
// more bytes is an error, not a silently short file.
TEST(FileTable, ClosingAWrittenFileChecksThatItReachedTheDisk) {
    TempDir dir;
    FileTable files;
    files.open_output(1, dir.file("b.txt"));
    record(files, 1).text("kept").end();
    files.close_output(1);
    EXPECT_FALSE(files.is_open(1));
    EXPECT_EQ(read_bytes(dir.file("b.txt")), "\"kept\"\r\n");
    EXPECT_THROW(files.close_output(1), std::runtime_error);  // nothing open there

    // /dev/full can be opened, but writing to it fails for lack of space; without it the rest of
    // the test is skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no device that is always full";
    // adopt_output puts a stream opened outside the table into slot 1 under the given name.
    files.adopt_output(1, std::fopen("/dev/full", "wb"), "/dev/full");
    report(files, 1).text("lost").end();  // buffered, so the write itself succeeds
    // The failure only shows when the buffer is flushed at close_output, which must throw and
    // still leave slot 1 closed.
    EXPECT_THROW(files.close_output(1), std::runtime_error);
    EXPECT_FALSE(files.is_open(1));
}

}  // namespace
