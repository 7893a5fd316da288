// Line layouts of the life-table printers on hand-set cells: rounding, the
// "-" and "0" placements, and report style pushing an item that no longer
// fits onto a new line.
#include "lifetable/life_table_report.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace {

// Lets the expected lines give column gaps as counts of spaces; n must not be negative, or the
// cast to size_t makes the length huge.
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A store with two age-stage columns (m = 1) and the report open.
struct Printer {
    // Declared before the store, so the scratch folder exists when the constructor opens the
    // report in it, and it outlives the store, which members destroy first.
    TempDir dir;
    std::unique_ptr<lifetabl> s = make_store();
    Printer() {
        s->files.open_output(files::Report, dir.file("report.txt"));
        s->NumStages = 1;
        s->TimeUnit = 1;
        s->StageName(1, 1) = "Egg";
        s->StageName(1, 2) = "Male";
    }
    // Closes the report before reading it back, so call this once, after the printer under test
    // has run.
    std::string text() {
        s->files.close(files::Report);
        return read_bytes(dir.file("report.txt"));
    }
};

// A backspace and CRLF, 69 blanks, then "Page n " and CRLF. The printer advances PageNo before
// writing it, so a store left at PageNo 4 prints heading(5), and a fresh Printer prints
// heading(1).
std::string heading(int page) {
    return "\x08\r\n" + blanks(69) + "Page " + std::to_string(page) + " \r\n";
}

}  // namespace

TEST(Life04Gosub870, RoundsPlacesAndPushesCells) {
    Printer p;
    lifetabl& s = *p.s;
    s.MaxAge = 2;
    s.StageAgeRange(1, 1) = 0;
    s.StageAgeRange(1, 2) = 1;
    s.StageAgeRange(2, 1) = 0;
    s.StageAgeRange(2, 2) = 2;
    s.MatrixBuffer(0, 1) = 100000.125;  // above 100000: 2 decimals, ties to even
    s.MatrixBuffer(0, 2) = 5;
    s.MatrixBuffer(1, 1) = 0.00004;  // rounds to 0: printed as the text "0"
    s.MatrixBuffer(1, 2) = 100000;   // exactly 100000: 4 decimals
    s.MatrixBuffer(2, 1) = 7;        // outside its column's ages
    s.MatrixBuffer(2, 2) = -3;
    s.PageNo = 4;
    s.TableNo = 6;
    s.TableTitle = " Title";
    s.TableSubtitle = "Sub";
    s.TableNote = " Note";
    Life04Gosub870(s);
    const std::string rule = " " + std::string(30, '-') + "\r\n";
    const std::string expected =
        heading(5) + " Table 7. Title\r\n" + blanks(9) + "Sub\r\n" + " " + std::string(30, '=') + "\r\n" +
        " Age" + blanks(5) + "   Egg" + blanks(4) + "   Male \r\n" +  // names three blanks after column 10j
        " (x)" + blanks(5) + "j=1" + blanks(7) + "j=2\r\n" + rule +
        // " 100000.12 " ends past column 20, so the next cell starts a new line.
        " 0 " + blanks(6) + " 100000.12 \r\n" + blanks(19) + " 5  \r\n" + " 1 " + blanks(7) + "0" +
        blanks(8) + " 100000  \r\n" + " 2 " + blanks(7) + "-" + blanks(9) + "0 \r\n" + rule + " Note\r\n";
    EXPECT_EQ(p.text(), expected);
    // Readers of MatrixBuffer after printing see the two-decimal value, not the input.
    EXPECT_EQ(s.MatrixBuffer(0, 1), 100000.12);  // rounded in place
}

// With NumStages 2 there are three columns, and the rule is 35 wide. The exact zero prints as a
// bare "0" at its column's end, but 1e-5 goes through the number format and keeps the blank that
// follows it.
TEST(PrintStageNetConsumptionRate, ZeroAndRoundedValues) {
    Printer p;
    lifetabl& s = *p.s;
    s.NumStages = 2;
    s.StageName(1, 2) = "Larv";
    s.StageName(1, 3) = "Male";
    s.Zj(1) = 0;
    s.Zj(2) = 0.0625;  // 3 decimals, a tie: .062
    s.Zj(3) = 1e-5;    // not 0, so printed as a number that rounds to 0
    s.NetConsumptionTotal = 0.06251;
    s.TableTitle = " z";
    PrintStageNetConsumptionRate(s);
    const std::string rule = " " + std::string(35, '-') + "\r\n";
    const std::string expected = heading(1) + " Table 1. z\r\n" + rule + blanks(7) + "Egg" + blanks(8) +
                                 "Larv" + blanks(7) + "Male \r\n" + rule + blanks(4) + "   0" + blanks(9) +
                                 " .062 " + blanks(5) + " 0  \r\n" + rule +
                                 " Total net consumption rate = .06251 \r\n";
    EXPECT_EQ(p.text(), expected);
}

// The printer fills D(j) = z(j)/s(j) as it prints: 3/1.5 = 2. A column with s(j) = 0 keeps D = 0
// rather than dividing, and the sum line shows 2*1.5 = 3.
TEST(PrintStageWeighingCoef, UnoccupiedColumnKeepsDZero) {
    Printer p;
    lifetabl& s = *p.s;
    s.Zj(1) = 3;
    s.Sj(1) = 1.5;
    s.Zj(2) = 0;
    s.Sj(2) = 0;
    s.TableTitle = " D";
    PrintStageWeighingCoef(s);
    EXPECT_EQ(s.Dj(1), 2);
    EXPECT_EQ(s.Dj(2), 0);
    const std::string text = p.text();
    EXPECT_NE(text.find("\r\n" + blanks(6) + " 2 " + blanks(6) + "   0 \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" Sum[D(j)*s(j)] =  3 = the net consumption rate (C0).\r\n"), std::string::npos);
}

// TimeUnit 0.5 turns age index 1 into the printed age ".5". q(x) is rounded to four decimals, so
// 1.23456 prints as 1.2346. The closing lines multiply out to C0*N = 1.5*4 = 6 and Np*P-bar = 3*2
// = 6.
TEST(PrintLxTable, RowsAndTheirColumns) {
    Printer p;
    lifetabl& s = *p.s;
    s.MaxAge = 1;
    s.TimeUnit = 0.5;
    s.NumIndividuals = 4;
    s.Lx(0) = 1;
    s.Lx(1) = 0.5;
    s.Kx(0) = 0;
    s.Kx(1) = 2;
    s.Qx(0) = 0;
    s.Qx(1) = 1.23456;
    s.AgeTotalConsumption(0) = 100000.125;  // 2 decimals
    s.AgeTotalConsumption(1) = 0.03125;     // 4 decimals, a tie: .0312
    s.C0 = 1.5;
    s.Np = 3;
    s.Pbar = 2;
    s.TableNo = 8;
    print_lx_table(s);
    const std::string text = p.text();
    const std::string expected_start =
        heading(1) + "    Table 9. Age-specific survival rate l(X) and consumption rate \r\n" + blanks(4) +
        std::string(63, '=') + "\r\n" + blanks(4) +
        " Age    l(x)     k(x)         q(x)     Total cohort consumption\r\n" + blanks(4) +
        std::string(63, '-') + "\r\n" + blanks(4) + " 0 " + blanks(4) + " 1 " + blanks(7) + "0" + blanks(12) +
        "0" + blanks(14) + " 100000.12 \r\n" + blanks(4) + " .5 " + blanks(3) + " .5 " + blanks(5) + " 2 " +
        blanks(10) + " 1.2346 " + blanks(8) + " .0312 \r\n" + blanks(4) + std::string(63, '-') + "\r\n" +
        blanks(4) + "The net consumption rate (C0) is 1.5 \r\n" + blanks(4) +
        "The total number of individuals used in this study: N = 4 \r\n" + blanks(4) +
        "The total consumption of the cohort can be calculated as C0*N. \r\n" + blanks(4) +
        "The answer of C0*N is  6 \r\n" + blanks(4) +
        "The total number of effective predator is Np (or Nc): Np = 3 \r\n";
    // Only the head of the report is compared byte for byte. The Np*(P-bar) line may appear
    // anywhere after it, and the report must end with 79 stars indented four blanks.
    EXPECT_EQ(text.substr(0, expected_start.size()), expected_start);
    EXPECT_NE(text.find(blanks(4) + "The answer of Np*(P-bar) is 6 \r\n"), std::string::npos);
    const std::string stars = blanks(4) + std::string(79, '*') + "\r\n";
    EXPECT_EQ(text.substr(text.size() - stars.size()), stars);
}
