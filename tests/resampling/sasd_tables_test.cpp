// The "_0D_" and "_0E_" tables: the mixed cohort's tables against the golden
// files of tests/golden/sasd_tables_mixed, and the cells and rounding on a
// store filled by hand.
#include "resampling/sasd_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "sasd_session.h"
#include "support/cohort_fixtures.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = fs::path(PRADAMO_GOLDEN) / "sasd_tables_mixed";
const char* const kDistribution = "_0D_Stable age-stage distribution.txt";
const char* const kPredation = "_0E_Stable age-stage predation rate.txt";

// A report line from (column, text) items; `end` closes it before CR LF.
std::string at(std::initializer_list<std::pair<int, std::string>> items, const std::string& end = " ") {
    std::string l;
    for (const auto& [column, text] : items) {
        if (static_cast<int>(l.size()) < column - 1) l.resize(static_cast<std::size_t>(column - 1), ' ');
        l += text;
    }
    return l + end + "\r\n";
}

const std::string kLabels =
    at({{5, " Age"}, {13, "   Egg"}, {21, "   Larv"}, {29, "   Pupa"}, {37, "   Fema"}, {45, "   Male"}});

bool regenerating() {
    const char* v = std::getenv("PRADAMO_REGENERATE_GOLDEN");
    return v && std::string(v) == "1";
}

// The mixed cohort's basic run, its SASD file no. 10 read, and the two tables
// numbered from 1 as a bootstrap numbers them.
TEST(SasdTables, MixedCohortGolden) {
    SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
    const std::string sasd =
        sasd_fixture::sasd10_text(f.cohort, sasd_fixture::mixed_fixture_eggs(), "In Column");
    f.read10(f.file("mixed_10_SASD.txt", sasd));
    ASSERT_EQ(f.s.SASDRead, "Yes");
    f.s.TableNo = 0;
    PrintSASD(f.s);
    PrintProductOfSASDandCxj(f.s);
    EXPECT_EQ(f.s.TableNo, 2);
    EXPECT_EQ(f.s.OutputFileName, f.s.BaseName + kPredation);
    EXPECT_FALSE(f.s.files.is_open(files::Report));

    const std::string names[] = {"mixed_10_SASD.txt", std::string("mixed") + kDistribution,
                                 std::string("mixed") + kPredation};
    if (regenerating()) {
        fs::create_directories(kGolden);
        for (const std::string& name : names)
            fs::copy_file(f.dir.path() / name, kGolden / name, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "regenerated " << kGolden;
    }
    for (const std::string& name : names)
        EXPECT_EQ(read_bytes(f.dir.file(name)), read_bytes((kGolden / name).string())) << name;

    // The label line: " Age" from column 5; each stage's three blanks at
    // column 8j+5, so its name begins at 8j+8.
    const std::string table = read_bytes(f.dir.file(names[1]));
    const std::size_t start = table.find("\r\n", table.find("\r\n") + 2) + 2;
    const std::string labels = table.substr(start, table.find("\r\n", start) - start);
    EXPECT_EQ(labels + "\r\n", kLabels);
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(labels.substr(static_cast<std::size_t>(8 * j + 4), 3), "   ") << j;  // columns 8j+5..8j+7
        EXPECT_NE(labels[static_cast<std::size_t>(8 * j + 7)], ' ') << j;              // column 8j+8
    }
}

TEST(SasdTables, NothingWithoutAnSasdFile) {
    SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
    const int table_no = f.s.TableNo;
    PrintSASD(f.s);
    EXPECT_EQ(f.s.TableNo, table_no);
    EXPECT_FALSE(fs::exists(f.s.BaseName + kDistribution));
}

// "_0E_" rounds by size and places every cell: m = 4, ages 0..2 of half a
// day, stage 4 never present, stage 5 only at age 2. a(x,j) = 1, so each
// cell shows c(x,j).
TEST(SasdTables, PredationCellsRoundedBySize) {
    TempDir dir;
    auto s = make_store();
    s->BaseName = dir.file("hand");
    s->NumStages = 4;
    s->MaxAge = 2;
    s->TimeUnit = .5;
    s->Lambda = 1.5;
    s->TableNo = 7;
    const char* labels[] = {"", "Egg", "Larv", "Pupa", "Fema", "Male"};
    const int ranges[][2] = {{0, 0}, {0, 2}, {0, 2}, {1, 2}, {0, -1}, {2, 2}};
    for (int j = 1; j <= 5; ++j) {
        s->StageName(1, j) = labels[j];
        s->StageAgeRange(j, 1) = ranges[j][0];
        s->StageAgeRange(j, 2) = ranges[j][1];
        for (int x = 0; x <= 2; ++x) s->SASD(x, j) = 1;
    }
    const double c[3][6] = {
        {0, 123.456, 12.3456, 0, 0, 0}, {0, .123456, 250.5, 251.5, 0, 0}, {0, -.00004, 0, 1, 0, 10000.5}};
    for (int x = 0; x <= 2; ++x)
        for (int j = 1; j <= 5; ++j) s->Cxj(x, j) = c[x][j];
    PrintProductOfSASDandCxj(*s);
    const std::string rule = "    " + std::string(49, '-') + "\r\n";
    EXPECT_EQ(read_bytes(s->BaseName + kPredation),
              "    Table 8. Product of SASD*Cxj (Total population = 1)\r\n" + rule + kLabels + rule +
                  at({{1, " 0 "}, {13, " 123 "}, {21, " 12.35 "}, {30, "-"}, {38, "-"}, {46, "-"}}) +
                  at({{1, " .5 "}, {13, " .1235 "}, {21, " 250 "}, {29, " 252 "}, {38, "-"}, {46, "-"}}) +
                  at({{1, " 1 "}, {14, "0"}, {22, "0"}, {29, " 1 "}, {38, "-"}, {45, " 10000.5 "}}) + rule +
                  "    Stable predation rate (psi): 10639.425016 \r\n" +
                  "    psi: Total consumption of a population at SASD (population size = 1)\r\n" +
                  "    Finite predation rate (omega)= 15959.137524 \r\n \r\n");
    EXPECT_EQ(s->TableNo, 8);
}

}  // namespace
