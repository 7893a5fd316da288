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

// Ten individuals with the same record, values no binary fraction holds and
// a time unit of .1: every set the statistics see holds ten equal values, so
// every variance, S.D. and S.E. of the Basic Run is exactly 0, not the
// remainder the formula leaves.
TEST(BasicRunStatistics, IdenticalIndividualsHaveNoSpread) {
    Cohort c = two_record_example();  // its stages and sex lines
    c.time_unit = .1;
    c.individuals.clear();
    for (int i = 0; i < 10; ++i)
        c.individuals.push_back({"F", {2, 3, 4}, {{.1, .2}, {2.7, 3.3, 1.9}, {4.1, 3.7, 2.9, 1.3}}});
    BasicRun r(c);
    const lifetabl& s = *r.s;
    // The premise: the formula leaves a remainder on some of these sets.
    const auto remainder = [](double v) {
        double sum = 0, sum_sq = 0;
        for (int i = 0; i < 10; ++i) sum += v, sum_sq += v * v;
        return (sum_sq - sum * sum / 10) / 9;
    };
    int with_remainder = 0;
    for (double v : {s.StageConsMean(1), s.StageConsMean(2), s.StageConsMean(3), s.TotalConsMean,
                     s.DurMean(1), s.CumMean(2), s.LongevityMean, s.PreadultConsumptionMean})
        with_remainder += remainder(v) != 0;
    ASSERT_GT(with_remainder, 0);

    std::vector<Cell> spreads = {
        {"TotalConsSD", s.TotalConsSD, 0},
        {"TotalConsSE", s.TotalConsSE, 0},
        {"SpecialDurSD", s.SpecialDurSD, 0},
        {"SpecialConsSD", s.SpecialConsSD, 0},
        {"LongevitySD", s.LongevitySD, 0},
        {"LongevitySE", s.LongevitySE, 0},
        {"PreadultConsumptionSD", s.PreadultConsumptionSD, 0},
        {"PreadultConsumptionAdultsSD", s.PreadultConsumptionAdultsSD, 0},
        {"PreadConsSDF", s.PreadConsSDF, 0},
        {"PreadConsSEF", s.PreadConsSEF, 0},
        {"SpecialConsSDSex(F)", s.SpecialConsSDSex(1), 0},
        {"TotalConsSDSex(F)", s.TotalConsSDSex(1), 0},
    };
    for (int j = 1; j <= 3; ++j) {
        const std::string at = "(" + std::to_string(j) + ")";
        spreads.push_back({"DurSD" + at, s.DurSD(j), 0});
        spreads.push_back({"DurSDSex(F)" + at, s.DurSDSex(1, j), 0});
        spreads.push_back({"StageConsVar" + at, s.StageConsVar(j), 0});
        spreads.push_back({"StageConsSE" + at, s.StageConsSE(j), 0});
        spreads.push_back({"EnteredConsSD" + at, s.EnteredConsSD(j), 0});
        spreads.push_back({"ConsVarSex(F)" + at, s.ConsVarSex(1, j), 0});
        spreads.push_back({"ConsSESex(F)" + at, s.ConsSESex(1, j), 0});
        if (j >= 2) {
            spreads.push_back({"CumVar" + at, s.CumVar(j), 0});
            spreads.push_back({"CumSE" + at, s.CumSE(j), 0});
            spreads.push_back({"CumSDSex(F)" + at, s.CumSDSex(1, j), 0});
        }
    }
    for (int x = 0; x <= s.MaxAge; ++x) spreads.push_back({"KxSE(" + std::to_string(x) + ")", s.KxSE(x), 0});
    for (const Cell& cell : spreads) EXPECT_EQ(cell.actual, 0.0) << cell.name;
}
