// The normal density curve files, from the observed values and bootstrap
// standard errors set straight into the store as a bootstrap summary leaves
// them.
#include "resampling/normal_density_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/number_text.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2)
        lines.push_back(bytes.substr(begin, end - begin));
    EXPECT_EQ(begin, bytes.size()) << "every line ends with CR LF";
    return lines;
}

std::vector<double> numbers_of(const std::string& line) {
    std::vector<double> v;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) v.push_back(std::stod(field));
    return v;
}

// m = 3 with the sex lines listed M, F: the larvae ("L/2") eat 10 with S.E.
// 2; the eggs eat nothing; every replicate gave the same adult P(j) and the
// same male P(j) and Psi (S.E. 0); the females eat 22 with S.E. 3.
struct Curves : ::testing::Test {
    TempDir dir;
    std::unique_ptr<lifetabl> store = make_store();
    lifetabl& s = *store;
    RecordingDialogs dialogs;

    void SetUp() override {
        s.BaseName = dir.file("cohort");
        s.Project = "Project A";
        s.UserName = "user";
        s.Treatment = "treatment 1";
        s.BootCount = 20;
        s.BootSampleSize = 8;
        s.NumStages = 3;
        s.SexCount = 2;
        s.SexName(1) = "M";
        s.SexName(2) = "F";
        const char* labels[] = {"", "Egg", "L/2", "Fema", "Male"};
        for (int j = 1; j <= 4; ++j) s.StageName(1, j) = labels[j];
        s.StageConsMean(1) = 0, s.BootPjSE(1) = 1;
        s.StageConsMean(2) = 10, s.BootPjSE(2) = 2;
        s.StageConsMean(3) = 20, s.BootPjSE(3) = 0;
        s.ConsMeanSex(2, 3) = 22, s.BootPjGroup1SE(3) = 3;
        s.ConsMeanSex(1, 3) = 18, s.BootPjGroup2SE(3) = 0;
        s.OriginalC0 = 12, s.BootSEC0 = 1.5;
        s.OriginalR0 = 4, s.BootSEQp = .25;
        s.Psi = 1.4, s.BootSEPsi = 0;
        s.Omega = 1.6, s.BootOmegaSE = .1;
    }
    std::string curve_file(const std::string& label) const {
        return read_bytes(s.BaseName + "_22_boot-" + label + "-Normal density.txt");
    }
};

TEST_F(Curves, OnlyCurvesWithAStandardError) {
    WriteNormalDensityCurveBegin(s, dialogs);
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(dir.path())) written.insert(e.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"cohort_22_boot- 2-L_2-Normal density.txt",
                                              "cohort_22_boot- 3-Female Adult-Normal density.txt",
                                              "cohort_22_boot-C0-Normal density.txt",
                                              "cohort_22_boot-Qp-Normal density.txt",
                                              "cohort_22_boot-Finite Predation Rate-Normal density.txt"}));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Task completed|Congratulation!"});
    EXPECT_FALSE(s.files.is_open(files::Figure));

    // The label keeps its sign blank and its "/" inside the file.
    const std::vector<std::string> larva = lines_of(curve_file(" 2-L_2"));
    EXPECT_EQ(larva[4], "\"Mean of  2-L/2:\",10,\"SE:\",2");
    EXPECT_EQ(larva[7], "\"i\",\" 2-L/2\",\"density\"");
    // The females are the sex line coded "F", the second line here.
    EXPECT_EQ(lines_of(curve_file(" 3-Female Adult"))[4], "\"Mean of  3-Female Adult:\",22,\"SE:\",3");
    EXPECT_EQ(lines_of(curve_file("Qp"))[4], "\"Mean of Qp:\",3,\"SE:\",.25");
}

TEST_F(Curves, TwoHundredAndOnePointsOverThreeAndAHalfStandardErrors) {
    s.CurveLabel = "C0";
    s.CurveMean = 12;
    s.CurveSE = 1.5;
    WriteNormalDensityCurveForXstage(s);
    const std::vector<std::string> lines = lines_of(curve_file("C0"));
    ASSERT_EQ(lines.size(), 209u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
              (std::vector<std::string>{"\"Project A\"", "\"user\"", "\"treatment 1\"",
                                        "\"Bootstrap number =\",20", "\"Mean of C0:\",12,\"SE:\",1.5",
                                        "\"Total number of effective bootstrap =\",20",
                                        "\"Bootstrap sample size =\",8", "\"i\",\"C0\",\"density\""}));
    const double k = 1 / (1.5 * std::sqrt(6.28318));  // the file's constant, not 2 pi
    for (int i = 0; i <= 200; ++i) {
        const std::vector<double> p = numbers_of(lines[static_cast<std::size_t>(8 + i)]);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[0], i);
        const double x = 6.75 + i * (10.5 / 200);
        EXPECT_NEAR(p[1], x, 1e-12) << i;
        EXPECT_NEAR(p[2], k * std::exp(-std::pow((x - 12) / 1.5, 2) / 2), 1e-15) << i;
        // The file holds the stored points to 15 significant digits.
        EXPECT_NEAR(p[1], s.CurveX(i), 1e-14 * std::fabs(p[1]));
        EXPECT_NEAR(p[2], s.CurveDensity(i), 1e-14 * p[2]);
    }
    EXPECT_EQ(s.CurveX(0), 6.75);
    EXPECT_EQ(s.CurveX(200), 17.25);
    EXPECT_DOUBLE_EQ(s.CurveX(100), 12);
    EXPECT_DOUBLE_EQ(s.CurveDensity(100), k);
    EXPECT_NE(s.CurveDensity(100), 1 / (1.5 * std::sqrt(2 * M_PI)));
}

// Without an observed R0 there is no observed Qp; without a female sex line
// no female curve.
TEST_F(Curves, NoQpWithoutR0AndNoFemalesWithoutTheirLine) {
    s.OriginalR0 = 0;
    s.SexName(2) = "N";
    WriteNormalDensityCurveBegin(s, dialogs);
    EXPECT_FALSE(fs::exists(s.BaseName + "_22_boot-Qp-Normal density.txt"));
    EXPECT_FALSE(fs::exists(s.BaseName + "_22_boot- 3-Female Adult-Normal density.txt"));
    EXPECT_TRUE(fs::exists(s.BaseName + "_22_boot-C0-Normal density.txt"));
}

}  // namespace
