// The jackknife's steps on the store: the omissions on real data files, the
// statistics and classes of jack01 on pseudo-values set by hand, and the table
// and both files byte for byte.
#include "resampling/jackknife.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cohort/resampling_readers.h"
#include "lifetable/stage_statistics.h"
#include "support/analysis_steps.h"
#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"
#include "support/temp_dir.h"

using namespace cohort_fixture;

namespace {

std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// A store holding the pseudo-values `p` of a cohort of p.size() individuals,
// its report open beside `base`.
std::unique_ptr<lifetabl> store_with(const std::vector<double>& p, const std::string& base) {
    auto s = make_store();
    s->JackN = static_cast<int>(p.size());
    s->NumIndividuals = s->JackN - 1;
    for (std::size_t i = 0; i < p.size(); ++i) s->PseudoC0(static_cast<int>(i) + 1) = p[i];
    s->BaseName = base;
    s->files.open_output(files::Report, base + "_0_Jackknife_Output.txt");
    return s;
}

}  // namespace

// Pseudo-values -.5, 2559.5, 2.25, .75: mean 640.5, variance
// (6551046.125 - 2562^2/4)/3 = 1636695.04..., printed whole as it is above a
// million; S.D. 1279.33..., S.E. 639.67. Classes of width 2560/20 = 128 from
// -.5: three values in class 0, the largest at L(20) in class 20; the
// negative limit stays negative in the frequency file.
TEST(JackknifeFiles, TableAndFilesByteForByte) {
    TempDir dir;
    const std::string base = dir.file("cage");
    auto p = store_with({-0.5, 2559.5, 2.25, 0.75}, base);
    lifetabl& s = *p;
    s.Project = "Cage A";
    s.UserName = "bench";
    s.Treatment = "27 C";
    s.C0Full = 640.5;
    s.PageNo = 3;  // tables printed before in this start
    s.TableNo = 5;

    jack01(s);
    s.files.close_output(files::Report);
    WritePseudoValueForTtest(s);
    WriteJackknifeFrequency(s);

    const std::string rule = spaces(4) + std::string(42, '-') + "\r\n";
    const std::string table =
        "\x08" + spaces(68) + "Page 4 \r\n" +
        "    Cage A\r\n"
        "    bench\r\n"
        "    27 C\r\n"
        "    Treatment code : 27 C\r\n"
        " \r\n"
        "    Table 6. Table of Jackknife pseudo-values\r\n" +
        spaces(4) + std::string(42, '=') + "\r\n" +                                                        //
        "    Omitted no.    Pseudo-net predation rate\r\n" + rule + "     1 " + spaces(22) + "-.5 \r\n" +  //
        "     2 " + spaces(22) + " 2559.5 \r\n" +                                                          //
        "     3 " + spaces(22) + " 2.25 \r\n" +                                                            //
        "     4 " + spaces(22) + " .75 \r\n" + rule +                                                      //
        "    Mean" + spaces(21) + " 640.5 \r\n" +                                                          //
        "    Variance" + spaces(17) + " 1636695 \r\n" + "    S.D." + spaces(21) + " 1279.33 \r\n" +        //
        "    S.E." + spaces(21) + " 639.67 \r\n" + rule + "    Original" + spaces(17) + " 640.5 \r\n" + rule +
        "    Original are the parameters calculated using all individuals.\r\n";
    EXPECT_EQ(read_bytes(base + "_0_Jackknife_Output.txt"), table);
    EXPECT_EQ(s.PageNo, 4);
    EXPECT_EQ(s.TableNo, 6);

    EXPECT_EQ(read_bytes(base + "_5_Pseudo_pred_rate_For_t-test.txt"),
              "\"Cage A\"\r\n\"27 C\"\r\n\"bench\"\r\n1,-.5\r\n2,2559.5\r\n3,2.25\r\n4,.75\r\n");
    EXPECT_EQ(s.OutFile, base + "_5_Pseudo_pred_rate_For_t-test.txt");

    std::string frequency =
        "\"Cage A\"\r\n"
        "\"User: bench\"\r\n"
        "\"Treatment: 27 C\"\r\n"
        "\"Total individual =3\"\r\n"
        "\"Net reproductive rate (C0)\"\r\n"
        "\"Max of pseudo-C0 =\",2559.5,\".  Min of pseudo-C0 =\",-.5\r\n"
        "\"Sum of frequency of C0 =\",4\r\n"
        "\"Class begin\",\"Class center\",\"Frequency\"\r\n"
        "-.5,63.5,3\r\n";
    for (int c = 1; c <= 21; ++c)
        frequency += std::to_string(128 * c - 1) + ".5," + std::to_string(128 * c + 63) + ".5," +
                     (c == 20 ? "1" : "0") + "\r\n";
    EXPECT_EQ(read_bytes(base + "_9_Fig_Jackknife-C0 frequency.txt"), frequency);
    EXPECT_EQ(s.OutFileTail, "_9_Fig_Jackknife-C0 frequency.txt");
    EXPECT_EQ(s.OutFile2, base + "_9_Fig_Jackknife-C0 frequency.txt");
    EXPECT_FALSE(s.files.is_open(files::Figure));
    EXPECT_FALSE(s.files.is_open(files::Report));
}

// Classes: L(c) = min + c w, w = range/20; v is counted in class c when
// L(c) <= v < L(c+1).
TEST(JackknifeClasses, Rules) {
    const struct {
        const char* name;
        std::vector<double> p;
        double lower0, width;
        std::vector<std::pair<int, int>> counts;  // (class, count); every other class 0
        int limits;                               // classes with limits set: 0..limits
    } cases[] = {
        // Smallest exactly 0: the zeros are counted in no class, limits 0..21.
        {"smallest 0", {0, 2, 0, 4, 10, 10, 20}, 0, 1, {{2, 1}, {4, 1}, {10, 2}, {20, 1}}, 21},
        // All equal: w = 0, every limit the value, nothing counted.
        {"all equal", {3, 3, 3}, 3, 0, {}, 22},
        // Negative smallest: classes start there; 0 lies on L(2) and is counted
        // in class 2 (a value on a limit belongs to the class beginning there).
        {"negative", {-2, 0, 2, 6, 18}, -2, 1, {{0, 1}, {2, 1}, {4, 1}, {8, 1}, {20, 1}}, 22},
    };
    for (const auto& c : cases) {
        TempDir dir;
        auto p = store_with(c.p, dir.file("x"));
        lifetabl& s = *p;
        s.JackClassLower(22) = s.JackClassMid(22) = -99;  // left alone where no limit is set
        jack01(s);
        EXPECT_EQ(s.JackMin, c.lower0) << c.name;
        EXPECT_EQ(s.JackClassWidth, c.width) << c.name;
        for (int k = 0; k <= 22; ++k) {
            if (k <= c.limits) {
                EXPECT_EQ(s.JackClassLower(k), c.lower0 + k * c.width) << c.name << " " << k;
                EXPECT_EQ(s.JackClassMid(k), c.lower0 + k * c.width + c.width / 2) << c.name << " " << k;
            } else {
                EXPECT_EQ(s.JackClassLower(k), -99) << c.name << " " << k;
            }
            int expected = 0;
            for (const auto& [klass, count] : c.counts)
                if (klass == k) expected = count;
            EXPECT_EQ(s.JackClassCount(k), expected) << c.name << " " << k;
        }
    }
}

// Three pseudo-values of .1 give (Q - S^2/3)/2 a little below 0 in double
// precision: the variance is 0, so the S.D. and S.E. are too, not undefined.
TEST(JackknifeStatistics, NegativeVarianceFromRoundingIsZero) {
    const double v = 0.1;
    double sum = 0, sum_sq = 0;
    for (int i = 0; i < 3; ++i) {
        sum += v;
        sum_sq += v * v;
    }
    ASSERT_LT(sum_sq - sum * sum / 3, 0);  // the premise of the case

    TempDir dir;
    auto p = store_with({v, v, v}, dir.file("x"));
    jack01(*p);
    EXPECT_EQ(p->JackVarC0, 0);
    EXPECT_EQ(p->JackSDC0, 0);
    EXPECT_EQ(p->JackSEC0, 0);
    EXPECT_DOUBLE_EQ(p->JackMeanC0, v);
    p->files.close_output(files::Report);
    const std::string table = read_bytes(dir.file("x_0_Jackknife_Output.txt"));
    EXPECT_NE(table.find("    Variance" + spaces(17) + " 0 \r\n"), std::string::npos);
    EXPECT_NE(table.find("    S.D." + spaces(21) + " 0 \r\n"), std::string::npos);
}

// Pseudo-values that are all the same have no spread, whatever remainder the
// formula leaves (3.2e-15 for ten copies of 2.48249027237354); a set whose
// last value differs in its 15th digit keeps the formula's value.
TEST(JackknifeStatistics, EqualPseudoValuesHaveNoSpread) {
    const double v = 2.48249027237354;
    const struct Case {
        const char* name;
        std::vector<double> values;
        bool equal;
    } cases[] = {
        {"ten equal", std::vector<double>(10, v), true},
        {"the last one differs",
         [&] {
             std::vector<double> p(10, v);
             p.back() = 2.48249027237356;
             return p;
         }(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double sum = 0, sum_sq = 0;
        for (double p : c.values) sum += p, sum_sq += p * p;
        const double n = static_cast<double>(c.values.size());
        const double formula = (sum_sq - sum * sum / n) / (n - 1);
        ASSERT_GT(formula, 0);  // the premise of both cases
        TempDir dir;
        auto p = store_with(c.values, dir.file("x"));
        jack01(*p);
        EXPECT_EQ(p->JackVarC0, c.equal ? 0 : formula);
        EXPECT_EQ(p->JackSDC0, c.equal ? 0 : std::sqrt(formula));
        EXPECT_EQ(p->JackSEC0, c.equal ? 0 : std::sqrt(formula) / std::sqrt(n));
        EXPECT_EQ(p->JackMeanC0, sum / n);
        p->files.close_output(files::Report);
    }
}

// Only a rounding remainder of 0 is written as 0; a limit of -.3 stays.
TEST(JackknifeFrequency, OnlyLimitsWithinAMillionthOfZeroBecomeZero) {
    TempDir dir;
    auto p = store_with({1, 2}, dir.file("x"));
    lifetabl& s = *p;
    s.JackClassWidth = 0.3;
    const double limits[] = {-0.3, 0.3 - 0.3 * (1 + 1e-16), 5e-7, -9e-7, 1e-6, -1e-6, 0.3};
    for (int c = 0; c <= 21; ++c) s.JackClassLower(c) = c < 7 ? limits[c] : 0.3 * c;
    WriteJackknifeFrequency(s);
    const double expected[] = {-0.3, 0, 0, 0, 1e-6, -1e-6, 0.3};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(s.JackClassLower(c), expected[c]) << c;
    const std::string file = read_bytes(dir.file("x_9_Fig_Jackknife-C0 frequency.txt"));
    EXPECT_NE(file.find("\r\n-.3,0,0\r\n0,0,0\r\n0,0,0\r\n0,0,0\r\n.000001,0,0\r\n-.000001,0,0\r\n"),
              std::string::npos)
        << file;
}

// Leaving individual i out changes C0 by its own lifetime consumption, so its
// pseudo-value is that consumption, and their mean is C0 of the whole cohort.
TEST(JackknifeOmissions, PseudoValuesAreLifetimeConsumptionsAndAverageToC0) {
    struct Shape {
        std::uint32_t seed;
        GeneratorOptions options;
    };
    std::vector<Shape> shapes;
    for (std::uint32_t seed : {5u, 17u, 29u}) {
        GeneratorOptions o;
        o.individuals = 3 + static_cast<int>(seed % 20);
        o.stages = 2 + static_cast<int>(seed % 7);
        o.death_share = 0.4;
        o.time_unit = seed % 2 ? 1 : 0.5;
        shapes.push_back({seed, o});
    }
    shapes.push_back({41, typical_cohort_options()});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.seed);
        const Cohort c = generate_cohort(shape.seed, shape.options);
        TempDir dir;
        auto p = make_store();
        lifetabl& s = *p;
        platform::FormState form1;
        run_basic_steps(s, c, dir.path(), form1);
        const double c0 = s.C0Full;
        const int n = static_cast<int>(c.individuals.size());

        s.files.open_output(files::Report, dir.file("cohort_0_Jackknife_Output.txt"));
        run_jackknife_omissions(s, form1);
        jack01(s);

        double sum = 0, sum_sq = 0;
        for (int i = 1; i <= n; ++i) {
            const double own = lifetime_consumption(c.individuals[static_cast<std::size_t>(i - 1)]);
            EXPECT_NEAR(s.PseudoC0(i), own, 1e-9 * std::max(1.0, c0 * n)) << i;
            sum += own;
            sum_sq += own * own;
        }
        const double var = (sum_sq - sum * sum / n) / (n - 1);
        EXPECT_NEAR(s.JackMeanC0, c0, 1e-9 * std::max(1.0, c0));
        EXPECT_NEAR(c0, sum / n, 1e-9 * std::max(1.0, c0));
        EXPECT_NEAR(s.JackVarC0, var, 1e-6 * std::max(1.0, var));
        EXPECT_NEAR(s.JackSEC0, std::sqrt(var / n), 1e-6 * std::max(1.0, std::sqrt(var)));
        // The run leaves the last omission in the store.
        EXPECT_EQ(s.JackIndex, n);
        EXPECT_EQ(s.JackN, n);
        EXPECT_EQ(s.NumIndividuals, n - 1);
        EXPECT_EQ(s.C0Full, c0);
        EXPECT_TRUE(form1.printed.empty());
    }
}

// Every slot is cleared before a record is read into it, so an individual
// that died early never inherits the later stages of the one the slot held
// before, and life01 counts in each stage only those that reached it.
TEST(JackknifeOmissions, Life01CountsOnlyStagesTheIndividualReached) {
    for (const Cohort& c : {mixed_fixture(), generate_cohort(7, GeneratorOptions{})}) {
        TempDir dir;
        auto p = make_store();
        lifetabl& s = *p;
        platform::FormState form1;
        run_basic_steps(s, c, dir.path(), form1);
        const int n = static_cast<int>(c.individuals.size());
        const int m = c.stages;
        for (int i = 1; i <= n; ++i) {
            s.JackIndex = i;
            InputDataForJackknife(s, form1);
            life01(s);
            auto fresh = make_store();
            fill_store(*fresh, without(c, i));
            life01(*fresh);
            for (int j = 1; j <= m + 3; ++j) {
                EXPECT_EQ(s.DurN(j), fresh->DurN(j)) << i << " " << j;
                EXPECT_EQ(s.CumN(j), fresh->CumN(j)) << i << " " << j;
                EXPECT_EQ(s.StageConsN(j), fresh->StageConsN(j)) << i << " " << j;
                EXPECT_EQ(s.EnteredConsN(j), fresh->EnteredConsN(j)) << i << " " << j;
                EXPECT_DOUBLE_EQ(s.DurMean(j), fresh->DurMean(j)) << i << " " << j;
                EXPECT_DOUBLE_EQ(s.StageConsMean(j), fresh->StageConsMean(j)) << i << " " << j;
            }
            EXPECT_EQ(s.NumAdults, fresh->NumAdults) << i;
        }
    }
}

// The decimal cohort (one of its twelve ate nothing) with six more that ate
// nothing (all their values 0, or none recorded) and one that ate .001: each
// non-eater's pseudo-value is exactly 0, so the smallest is 0, the zeros are
// counted in no class and the classes hold only the other twelve; the .001
// keeps its value.
TEST(JackknifeOmissions, NonEatersHaveAPseudoValueOfExactlyZero) {
    Cohort c = decimal_fixture();
    const std::vector<Individual> non_eaters = {
        {"N", {2, -2}, {{0, 0}, {0}}},
        {"F", {2, 3, 2, 4}, {{0, 0}, {0, 0, 0}, {0, 0}, {0, 0, 0, 0}}},
        {"M", {3, 2, 2, 3}, {{0, 0, 0}, {}, {0}, {0, 0, 0}}},  // early ends: nothing recorded
        {"N", {-1}, {{}}},
        {"N", {3, -2}, {{0, 0, 0}, {0, 0}}},
        {"F", {2, 2, 3, 2}, {{}, {}, {}, {}}},
    };
    for (std::size_t k = 0; k < non_eaters.size(); ++k)
        c.individuals.insert(c.individuals.begin() + static_cast<std::ptrdiff_t>(2 * k + 1), non_eaters[k]);
    c.individuals.push_back({"N", {2, -1}, {{0, 0}, {.001}}});
    const int n = static_cast<int>(c.individuals.size());
    std::vector<double> own(static_cast<std::size_t>(n) + 1);
    std::vector<int> zero;  // the non-eaters' numbers
    for (int i = 1; i <= n; ++i) {
        own[static_cast<std::size_t>(i)] =
            lifetime_consumption(c.individuals[static_cast<std::size_t>(i - 1)]);
        if (own[static_cast<std::size_t>(i)] == 0) zero.push_back(i);
    }
    ASSERT_EQ(zero.size(), 7u);

    TempDir dir;
    auto p = make_store();
    lifetabl& s = *p;
    platform::FormState form1;
    run_basic_steps(s, c, dir.path(), form1);
    s.files.open_output(files::Report, dir.file("cohort_0_Jackknife_Output.txt"));
    run_jackknife_omissions(s, form1);
    jack01(s);
    s.files.close_output(files::Report);
    WriteJackknifeFrequency(s);

    // The premise: the formula leaves some non-eater a remainder.
    int remainders = 0;
    for (int i : zero) remainders += n * s.C0Full - (n - 1) * s.JackC0(i) != 0;
    EXPECT_GT(remainders, 0);

    // Each eater in the class whose limits hold its pseudo-value (L(k) <= P <
    // L(k + 1)), the non-eaters in none.
    std::vector<int> counts(22);
    for (int i = 1; i <= n; ++i) {
        const double v = own[static_cast<std::size_t>(i)];
        if (v == 0) {
            EXPECT_EQ(s.PseudoC0(i), 0.0) << i;
            continue;
        }
        EXPECT_NEAR(s.PseudoC0(i), v, 1e-9) << i;
        int k = 0;
        while (k < 21 && s.PseudoC0(i) >= s.JackClassLower(k + 1)) ++k;
        ++counts[static_cast<std::size_t>(k)];
    }
    EXPECT_NE(s.PseudoC0(n), 0.0);  // the .001 is no non-eater
    EXPECT_EQ(s.JackMin, 0.0);
    for (int k = 0; k <= 21; ++k) EXPECT_EQ(s.JackClassCount(k), counts[static_cast<std::size_t>(k)]) << k;

    const std::string frequency = read_bytes(dir.file("cohort_9_Fig_Jackknife-C0 frequency.txt"));
    EXPECT_NE(frequency.find(",\".  Min of pseudo-C0 =\",0\r\n\"Sum of frequency of C0 =\",12\r\n"),
              std::string::npos)
        << frequency;
}
