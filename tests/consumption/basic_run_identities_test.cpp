// What the tables of a Basic Run assert about each other, checked on seeded
// generated cohorts of many shapes: C0 N = Np P-bar, the D(j)-weighted sum
// over s(x,j) is C0, the stage-specific net rates add up to C0, and the Sum
// row of the daily predation table adds up to the cohort's consumption.
// Also the order in which the steps run, from the flow record.
#include <gtest/gtest.h>

#include <cmath>

#include "consumption/basic_run_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"
#include "support/expect_cells.h"
#include "textout/file_table.h"

using namespace cohort_fixture;

namespace {

std::vector<std::pair<std::uint32_t, GeneratorOptions>> shapes() {
    std::vector<std::pair<std::uint32_t, GeneratorOptions>> out;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        GeneratorOptions o;
        o.individuals = 1 + static_cast<int>(seed * 7 % 40);
        o.stages = 2 + static_cast<int>(seed % 11);
        o.death_share = (seed % 4) * 0.3;
        o.male_share = (seed % 3) * 0.5;
        o.time_unit = seed % 2 ? 1 : 0.5;
        out.emplace_back(seed, o);
    }
    out.emplace_back(101, typical_cohort_options());
    out.emplace_back(102, largest_cohort_options());
    return out;
}

}  // namespace

TEST(BasicRunIdentities, HoldOnGeneratedCohorts) {
    for (const auto& [seed, options] : shapes()) {
        SCOPED_TRACE(seed);
        BasicRun r(generate_cohort(seed, options));
        const lifetabl& s = *r.s;
        const double n = s.NumIndividuals;
        expect_cells({
            {"C0 N = Np P-bar", s.C0 * n, s.Np * s.Pbar},
            {"C0 N = total consumption", s.C0 * n, s.TotalConsumption},
            {"Sum D(j) s(x,j) = C0", s.SumDS, s.C0},
            {"Sum of n(j) U(j) / N = C0", s.SumStageNetConsumption, s.C0},
            {"Sum row total = total consumption", s.AgeConsumptionSumTotal, s.TotalConsumption},
            {"mean lifetime consumption = C0", s.TotalConsMean, s.C0},
            {"pre-adult mean of all = their sum / N", s.PreadultConsumptionMean * n,
             s.SumPreadultConsumption},
        });
        for (const char* bad : {"NaN", "Infinity"}) EXPECT_EQ(r.report.find(bad), std::string::npos) << bad;
    }
}

TEST(BasicRunSteps, RunInTheBasicRunOrder) {
    auto s = make_store();
    platform::FormState form1;
    TempDir dir;
    const std::string data = dir.file("mixed.txt");
    write_bytes(data, data_file_text(mixed_fixture()));
    s->FlowRecord = "Yes";
    s->files.open_output(files::Flow, dir.file("mixed_0_Flow.txt"));
    run_basic_steps(*s, data, 1, form1);
    s->files.close(files::Flow);
    const std::string expected =
        "In Sub CheckData2005\r\nIn Sub InputDataAforCheckingData\r\n"  // as Open data file
        "In Sub InputDataA\r\nIn Sub life01\r\nIn Sub life02\r\nIn Sub life10\r\nIn Sub life11\r\n"
        "In Sub PrintStageSurvivedConsumption\r\nIn Sub PrintStageConsumptionAllIndAtBeginning\r\n"
        "In Sub life12\r\nIn Sub life03\r\nIn Sub life04\r\n"
        "In Sub Life04Gosub870\r\nIn Sub Life04Gosub870\r\nIn Sub Life04Gosub870\r\n"
        "In Sub PrintStageNetConsumptionRate\r\nIn Sub PrintSumOfStageSxj\r\nIn Sub "
        "PrintStageWeighingCoef\r\n"
        "In Sub Life04Gosub870\r\nIn Sub Life04Gosub870\r\n"
        "In Sub life05\r\nIn Sub CalStageDailyConsump\r\n"
        "In Sub life06\r\nIn Sub PrintDailyMeanConsumptionBasedonMeans\r\n"
        "In Sub PrintWeighingCoefBasedOnMatricesZandS\r\nIn Sub life07\r\nIn Sub "
        "WriteAgeTotalConsumption\r\n";
    EXPECT_EQ(read_bytes(dir.file("mixed_0_Flow.txt")), expected);
}
