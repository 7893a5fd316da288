// The nine life-table tables of the basic output report, byte for byte, for
// small cohorts whose numbers can be checked by hand. Each case folder under
// tests/golden holds the cohort's data file and the expected tables; see
// tests/golden/README.md for how to regenerate them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/analysis_steps.h"
#include "support/cohort_fixtures.h"
#include "support/temp_dir.h"

using namespace cohort_fixture;
namespace fs = std::filesystem;

namespace {

bool regenerating() {
    const char* v = std::getenv("PRADAMO_REGENERATE_GOLDEN");
    return v && std::string(v) == "1";
}

Cohort mixed_half_unit() {
    Cohort c = mixed_fixture();
    c.time_unit = 0.5;
    return c;
}

struct GoldenCase {
    const char* folder;
    Cohort (*cohort)();
};

class LifeTableReport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(LifeTableReport, TablesMatchTheGoldenFile) {
    const GoldenCase& c = GetParam();
    const fs::path dir = fs::path(PRADAMO_GOLDEN) / c.folder;
    const Cohort cohort = c.cohort();
    const std::string data = data_file_text(cohort);
    const std::string tables = life_table_report_text(cohort);
    if (regenerating()) {
        fs::create_directories(dir);
        write_bytes((dir / "cohort.txt").string(), data);
        write_bytes((dir / "life_table_tables.txt").string(), tables);
        GTEST_SKIP() << "regenerated " << dir;
    }
    EXPECT_EQ(read_bytes((dir / "cohort.txt").string()), data) << "the case's data file";
    EXPECT_EQ(tables, read_bytes((dir / "life_table_tables.txt").string()));
}

INSTANTIATE_TEST_SUITE_P(Cases, LifeTableReport,
                         ::testing::Values(GoldenCase{"lifetable_two_record_example", two_record_example},
                                           GoldenCase{"lifetable_mixed_half_unit", mixed_half_unit}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.folder);
                         });

}  // namespace
