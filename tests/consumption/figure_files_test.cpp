// The figure and exchange files, written straight from store cells set by
// hand: the rounding of the c(x,j) and T(x,j) files, the five-to-a-line file
// of the simulation programs, and the two writers of the SASD reader.
#include "consumption/figure_files.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// A store whose BaseName lies in a scratch folder. Project, treatment and user name are set to P,
// T and U, which the writers emit as the three quoted header lines.
struct Store {
    TempDir dir;
    std::unique_ptr<lifetabl> p = make_store();
    lifetabl& s = *p;
    Store() {
        s.BaseName = dir.file("aphid");
        s.Project = "P";
        s.Treatment = "T";
        s.UserName = "U";
        s.TimeUnit = 1;
    }
    std::string file(const std::string& suffix) const { return read_bytes(s.BaseName + suffix); }
};

}  // namespace

TEST(FigureFiles, ThreeDecimalValue) {
    const struct {
        double v, expected;
    } cases[] = {{2.3456, 2.346}, {2.9996, 3}, {1.23456, 1.235},
                 {0.0625, 0.062}, {12, 12},    {100000.0005, 100000}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(three_decimal_value(c.v), c.expected) << c.v;
}

// NumStages is 2, yet stage 3 is still written. Stage 2's range 0..-1 is empty and gives no line.
// Stage 1's twelve values wrap five to a line, and stage 3 starts its own line with its values
// unrounded.
TEST(FigureFiles, SimulationFileFiveValuesToALine) {
    Store st;
    lifetabl& s = st.s;
    s.NumStages = 2;
    // Stage 1 spans ages 0..11, stage 2 holds nobody, stage 3 ages 3..4.
    for (int x = 0; x <= 11; ++x) s.Cxj(x, 1) = x + 0.5;
    s.Cxj(3, 3) = 1.23456;
    s.Cxj(4, 3) = 2;
    s.StageAgeRange(1, 1) = 0, s.StageAgeRange(1, 2) = 11;
    s.StageAgeRange(2, 1) = 0, s.StageAgeRange(2, 2) = -1;
    s.StageAgeRange(3, 1) = 3, s.StageAgeRange(3, 2) = 4;
    s.CxjProgFileName = s.BaseName + "_17_Cxj_For_Predation_Prog.txt";
    Life07Gosub620(s);
    EXPECT_EQ(st.file("_17_Cxj_For_Predation_Prog.txt"),
              "\"Age-stage predation rate (for life table, Ostrevan or KADRENT)\"\r\n"
              " .5 , 1.5 , 2.5 , 3.5 , 4.5 \r\n"
              " 5.5 , 6.5 , 7.5 , 8.5 , 9.5 \r\n"
              " 10.5 , 11.5 \r\n"
              " 1.23456 , 2 \r\n");
    // The writer leaves the Figure channel closed once the file is written.
    EXPECT_FALSE(s.files.is_open(files::Figure));
}

// Rows run over ages 0, .5 and 1, each age index times TimeUnit, one row more than MaxAge. Columns
// are headed by StageName(1, j).
TEST(FigureFiles, AgeStageFilesHalfTimeUnit) {
    Store st;
    lifetabl& s = st.s;
    s.TimeUnit = 0.5;
    s.NumStages = 1;
    s.MaxAge = 1;
    s.StageName(1, 1) = "Adul";
    s.StageName(1, 2) = "Male";
    s.Cxj(0, 1) = 1.23456;
    s.Cxj(1, 2) = 2.9996;
    s.Txj(1, 1) = 0.0005;
    s.Bxj(0, 1) = 1.23456;
    s.AuxFileName = s.BaseName + "_c.txt";
    // The c file rounds to three decimals: 1.23456 shows as 1.235, and 2.9996 in Male at .5 shows
    // as 3.
    Life07Gosub220(s);
    EXPECT_EQ(st.file("_c.txt"),
              "Age-stage predation (consumption) rate\r\n"
              "Age,Adul,Male \r\n"
              "0, 1.235 , 0  \r\n"
              ".5, 0 , 3  \r\n"
              "1, 0 , 0  \r\n");
    s.AuxFileName = s.BaseName + "_b.txt";
    // The net-rate file prints B(x,j) unrounded, as 1.23456.
    Life07Gosub225(s);
    EXPECT_EQ(st.file("_b.txt"),
              "Age-stage net predation (consumption) rate\r\n"
              "Age,Adul,Male \r\n"
              "0, 1.23456 , 0  \r\n"
              ".5, 0 , 0  \r\n"
              "1, 0 , 0  \r\n");
    s.TotalPredFileName = s.BaseName + "_t.txt";
    // The T file shows Txj(1,1) = .0005 as 0.
    Life07Gosub860(s);
    EXPECT_EQ(st.file("_t.txt"),
              "Age,Adul,Male \r\n"
              "0, 0 , 0  \r\n"
              ".5, 0 , 0  \r\n"
              "1, 0 , 0  \r\n");
}

// Wx is LxMx/Qx and Gx is Qx/LxMx, with "-" where the divisor is 0. At age 3 this gives 4/2 = 2
// and 2/4 = .5. Ages 4 and 5, with a negative Qx or LxMx, get no row in this file.
TEST(FigureFiles, CxRxPxRowsByTheSignsOfQxAndLxMx) {
    Store st;
    lifetabl& s = st.s;
    s.MaxAge = 5;
    const struct { double q, lm; } ages[] = {{0, 2}, {2, 0}, {0, 0}, {2, 4}, {-1, 1}, {1, -1}};
    for (int x = 0; x <= 5; ++x) {
        s.Qx(x) = ages[x].q;
        s.LxMx(x) = ages[x].lm;
        s.Cx(x) = x;
        s.Rx(x) = 10 * x;
        s.Px(x) = 0.5;
    }
    WriteCxRxPx(s);
    EXPECT_EQ(s.OutFile, s.BaseName + "_4_Fig_Cx_Rx_Px_Wx_Gx.txt");
    EXPECT_EQ(st.file("_4_Fig_Cx_Rx_Px_Wx_Gx.txt"),
              "\"P\"\r\n\"T\"\r\n\"U\"\r\n"
              "\"Age\",\"Cx (cumu. C0)\",\"Rx (cumu. R0)\",\"Px (Rx/Cx)\",\"Wx [(LxMx)/AgeNetCon]\","
              "\"Gx [AgeNetCon/(LxMx)]\"\r\n"
              "0,0,0,.5,\"-\",0\r\n"
              "1,1,10,.5,0,\"-\"\r\n"
              "2,2,20,.5,\"-\",\"-\"\r\n"
              "3,3,30,.5,2,.5\r\n");
    // The Cx file has a row for every age through MaxAge, whatever the signs.
    WriteCx(s);
    EXPECT_EQ(
        st.file("_9_Fig_Cx.txt"),
        "\"P\"\r\n\"T\"\r\n\"U\"\r\n\"Age\",\"Cx (cumu. C0)\"\r\n0,0\r\n1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n");
}

// Each age-specific file ends with a row for age 1, one past MaxAge. That row has l(x) 0 and
// repeats the cumulative C0 of 1.5, though Cx(2) is never set.
TEST(FigureFiles, AgeSpecificFilesEndWithTheNextAge) {
    Store st;
    lifetabl& s = st.s;
    s.TimeUnit = 0.5;
    s.MaxAge = 1;
    s.Lx(0) = 1, s.Lx(1) = .5;
    s.Kx(1) = 3, s.Qx(1) = 1.5, s.Cx(1) = 1.5, s.KxSD(1) = .25, s.KxSE(1) = .125;
    s.AgeTotalConsumption(1) = 7;
    life07(s);
    EXPECT_EQ(st.file("_2_Fig_Age_lx_Kx_qx.txt"),
              "\"P\"\r\n\"T\"\r\n\"U\"\r\n"
              "\"Age\",\"l(x)\",\"k(x)\",\"q(x)\",\"cumu. C0\",\"SD of k(x)\",\"SE of k(x)\"\r\n"
              "0,1,0,0,0,0,0\r\n.5,.5,3,1.5,1.5,.25,.125\r\n1,0,0,0,1.5,0,0\r\n");
    EXPECT_EQ(st.file("_Age-specific_Total_pred.txt"), "\"P\"\r\n\"T\"\r\n\"U\"\r\n0,0\r\n.5,7\r\n1,0\r\n");
    // After life07 runs, OutFile, AuxFileName and TotalPredFileName still hold the names of the
    // files it wrote.
    EXPECT_EQ(s.OutFile, s.BaseName + "_Age-specific_Total_pred.txt");
    EXPECT_EQ(s.AuxFileName, s.BaseName + "_1_Fig_Bxj.txt");
    EXPECT_EQ(s.TotalPredFileName, s.BaseName + "_3_Fig_Total_age-stage predation.txt");
}
