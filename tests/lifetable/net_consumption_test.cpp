#include "lifetable/net_consumption.h"

#include <gtest/gtest.h>

#include "consumption/cohort_statistics.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "resampling/serial_replicates.h"
#include "store/replicate_tables.h"
#include "support/analysis_steps.h"
#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"
#include "support/expect_cells.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

using namespace cohort_fixture;

namespace {

// The store after the basic run's steps, its report written to a scratch file.
struct BasicRun {
    TempDir dir;
    std::unique_ptr<lifetabl> s = make_store();
    platform::FormState form1;
    explicit BasicRun(const Cohort& c) {
        s->files.open_output(files::Report, dir.file("report.txt"));
        run_life_table_steps(*s, c, form1);
        s->files.close(files::Report);
    }
};

double total_consumption(const Cohort& c) {
    double total = 0;
    for (const Individual& ind : c.individuals) total += lifetime_consumption(ind);
    return total;
}

}  // namespace

TEST(Life04, MixedFixture) {
    BasicRun r(mixed_fixture());
    const lifetabl& s = *r.s;
    const double lx[] = {1, .875, .875, .875, .75, .75, .625, .625, .625, .375, .25, .125};
    const double qx[] = {0, 0, 2.25, 2.875, 1.625, .25, .5, 1.5, 2, 1.125, .375, .25};
    double cx = 0;
    for (int x = 0; x <= 11; ++x) {
        cx += qx[x];
        EXPECT_DOUBLE_EQ(s.Lx(x), lx[x]) << x;
        EXPECT_DOUBLE_EQ(s.Qx(x), qx[x]) << x;
        EXPECT_DOUBLE_EQ(s.Kx(x), qx[x] / lx[x]) << x;
        EXPECT_DOUBLE_EQ(s.Cx(x), cx) << x;
        EXPECT_EQ(s.AgeAxis(x), x);
    }
    expect_cells({
        {"C0", s.C0, 12.75},
        {"NetConsumptionTotal", s.NetConsumptionTotal, 12.75},
        {"C0Full", s.C0Full, 12.75},
        {"z(1)", s.Zj(1), .125},
        {"z(2)", s.Zj(2), 6.875},
        {"z(3)", s.Zj(3), 0},
        {"z(4)", s.Zj(4), 4.25},
        {"z(5)", s.Zj(5), 1.5},
        {"ZjOriginal(4)", s.ZjOriginal(4), 4.25},
        {"PreadultNetCons", s.PreadultNetCons, 7},
        {"AdultNetCons", s.AdultNetCons, 5.75},
        {"b(8,4)", s.Bxj(8, 4), 13.0 / 8},
        {"b(7,5)", s.Bxj(7, 5), 5.0 / 8},
        {"D(2)", s.Dj(2), 6.875 / 2.25},
        {"D(4)", s.Dj(4), 4.25 / 1.375},
        {"D(3)", s.Dj(3), 0},
        {"StageTotal(2)", s.StageTotalConsumption(2), 55},
        {"StageTotal(female)", s.StageTotalConsumption(4), 34},
        {"StageTotal(male)", s.StageTotalConsumption(5), 12},
        {"StageTotal(adults)", s.StageTotalConsumption(6), 46},
        {"StageTotal(pre-adult)", s.StageTotalConsumption(7), 56},
        {"AgeTotal(8)", s.AgeTotalConsumption(8), 16},
        {"CohortTotal", s.CohortTotalConsumption, 102},
        {"StageEntrants(F,4)", 1.0 * s.StageEntrants(1, 4), 3},
        {"StageEntrants(M,3)", 1.0 * s.StageEntrants(2, 3), 2},
        {"StageEntrants(N,1)", 1.0 * s.StageEntrants(3, 1), 3},
        {"StageEntrants(N,2)", 1.0 * s.StageEntrants(3, 2), 2},
        {"StageEntrants(N,3)", 1.0 * s.StageEntrants(3, 3), 1},
        {"StageEntrantsAll(1)", 1.0 * s.StageEntrantsAll(1), 8},
        {"StageEntrantsAll(4)", 1.0 * s.StageEntrantsAll(4), 5},
        {"StageEntrantsAll(male)", 1.0 * s.StageEntrantsAll(5), 0},
        {"NumIndividualsCopy", 1.0 * s.NumIndividualsCopy, 8},
        {"PageNo", 1.0 * s.PageNo, 9},
        {"TableNo", 1.0 * s.TableNo, 9},
    });
    // Sex line 1 labels the adult columns; every label is cut to four bytes.
    const char* labels[] = {"", "Egg", "Larv", "Pupa", "Fema", "Male"};
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(s.StageName(1, j), labels[j]);
    EXPECT_EQ(s.StageName(2, 2), "Larva");
}

// A label keeps at most four bytes of the name and never half a UTF-8
// character; the adult slots read "Fema" and "Male" whatever their names.
TEST(Life04, LabelsKeepFourBytesOfWholeCharacters) {
    const struct {
        const char *name, *label;
    } cases[] = {
        {"Larva", "Larv"},
        {"Egg", "Egg"},
        {"L\xC3\xA4rve", "L\xC3\xA4r"},                // Lärve: Lär
        {"L\xC3\xA4\xC3\xA4v", "L\xC3\xA4"},           // Lääv: the second ä would be cut, Lä
        {"\xE5\xB9\xBC\xE8\x99\xAB", "\xE5\xB9\xBC"},  // two characters of three bytes: the first
    };
    for (const auto& c : cases) EXPECT_EQ(life_table_stage_label(c.name, 1, 3), c.label) << c.name;
    EXPECT_EQ(life_table_stage_label("Adult", 3, 3), "Fema");
    EXPECT_EQ(life_table_stage_label("Adult", 4, 3), "Male");
}

TEST(Life04, CodeOnNoEntrantGroupIsCountedNowhere) {
    Cohort c = mixed_fixture();
    c.individuals[0].sex = "f";
    BasicRun r(c);
    EXPECT_EQ(r.s->StageEntrants(1, 1), 2);
    EXPECT_EQ(r.s->StageEntrantsAll(1), 7);
}

// C0 by ages, b(x,j) summed by ages and columns, and the cohort's total
// consumption per individual are one quantity, summed in different orders.
TEST(Life04, NetConsumptionRateIsTotalConsumptionPerIndividual) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        GeneratorOptions o;
        o.individuals = 5 + static_cast<int>(seed) * 9;
        o.stages = 2 + static_cast<int>(seed % 10);
        o.time_unit = seed % 3 ? 1 : 0.5;
        const Cohort c = generate_cohort(seed, o);
        BasicRun r(c);
        const lifetabl& s = *r.s;
        double sum_q = 0, sum_b = 0;
        for (int x = 0; x <= s.MaxAge; ++x) {
            sum_q += s.Qx(x);
            for (int j = 1; j <= s.NumStages + 1; ++j) sum_b += s.Sxj(x, j) * s.Cxj(x, j);
        }
        const double expected = total_consumption(c) / s.NumIndividuals;
        const double tol = 1e-12 * std::max(1.0, expected);
        EXPECT_NEAR(s.C0, expected, tol) << seed;
        EXPECT_NEAR(sum_q, expected, tol) << seed;
        EXPECT_NEAR(sum_b, expected, tol) << seed;
        EXPECT_NEAR(s.NetConsumptionTotal, expected, tol) << seed;
        EXPECT_NEAR(s.C0Full, expected, tol) << seed;
        EXPECT_NEAR(s.CohortTotalConsumption, total_consumption(c), tol * s.NumIndividuals) << seed;
    }
}

// Leaving individual i out changes C0 by its own consumption, so its
// pseudo-value N C0 - (N-1) C0(-i) is its lifetime consumption.
TEST(Life05, PseudoValuesAreTheLifetimeConsumptions) {
    for (std::uint32_t seed : {3u, 11u}) {
        GeneratorOptions o;
        o.individuals = 12;
        o.stages = 5;
        const Cohort c = generate_cohort(seed, o);
        BasicRun r(c);
        lifetabl& s = *r.s;
        const double full_max_life_index = s.MaxLifeIndex;
        const int n = static_cast<int>(c.individuals.size());
        for (int i = 1; i <= n; ++i) {
            fill_records(s, without(c, i));
            s.MaxLifeIndex = full_max_life_index;  // a leave-one-out run keeps the full cohort's
            s.JackIndex = i;
            life01(s);
            life03(s);
            life05(s);
            const double own = lifetime_consumption(c.individuals[static_cast<std::size_t>(i - 1)]);
            EXPECT_NEAR(s.PseudoC0(i), own, 1e-9 * std::max(1.0, s.C0Full * n))
                << "seed " << seed << " i " << i;
            EXPECT_NEAR(s.JackC0(i), (total_consumption(c) - own) / (n - 1), 1e-12 * std::max(1.0, s.C0Full));
        }
        EXPECT_NEAR(s.C0Full, total_consumption(c) / n, 1e-12 * std::max(1.0, s.C0Full));
    }
}

TEST(Life05, OmissionWithTheFullC0GetsTheFullC0AsPseudoValue) {
    auto s = make_store();
    fill_store(*s, two_record_example());
    s->JackN = 5;
    s->C0Full = 4;
    s->JackIndex = 2;
    s->Sxj(0, 1) = 1;
    s->Cxj(0, 1) = 4;
    s->MaxAge = 0;
    s->Lx(0) = 1;
    life05(*s);
    EXPECT_DOUBLE_EQ(s->JackC0(2), 4);
    EXPECT_DOUBLE_EQ(s->PseudoC0(2), 4);
    s->Cxj(0, 1) = 5;  // one more than the full C0: the pseudo-value is (N-1) below it
    life05(*s);
    EXPECT_DOUBLE_EQ(s->PseudoC0(2), 0);
}

// A replicate that is the cohort gives the basic run's C0, z(j) and sums, on a
// workspace of its own.
TEST(ReplicateNetConsumption, ReplicateEqualToTheCohortGivesTheBasicValues) {
    for (std::uint32_t seed : {5u, 6u, 7u}) {
        GeneratorOptions o;
        o.individuals = 40;
        o.stages = 3 + static_cast<int>(seed);
        const Cohort c = generate_cohort(seed, o);
        BasicRun r(c);
        lifetabl& s = *r.s;
        size_replicate_tables(s, 9, s.NumIndividuals);
        auto w = std::make_unique<ReplicateWorkspace>();
        fill_records(*w, c);
        w->BootNo = 9;
        const ReplicateInputs in = replicate_inputs(s);
        // The store's own cohort now differs: the steps read only `in` and `w`.
        fill_records(s, generate_cohort(seed + 50, o));
        Life01Boot(*w, in, s);
        life03Boot(*w, in);
        Life04Boot(*w, in, s);
        Life05Boot(*w, in, s);
        const int m = s.NumStages;
        EXPECT_DOUBLE_EQ(s.BootC0(9), s.C0);
        EXPECT_DOUBLE_EQ(w->C0, s.C0);
        for (int j = 1; j <= m + 1; ++j) EXPECT_DOUBLE_EQ(s.BootStageNetCons(9, j), s.ZjOriginal(j)) << j;
        EXPECT_DOUBLE_EQ(s.BootPreadultNetCons(9), s.PreadultNetCons);
        EXPECT_DOUBLE_EQ(s.BootAdultNetCons(9), s.AdultNetCons);
        for (int x = 0; x <= s.MaxAge; ++x) {
            EXPECT_DOUBLE_EQ(w->Kx(x), s.Kx(x));
            EXPECT_DOUBLE_EQ(w->Qx(x), s.Qx(x));
        }
        EXPECT_EQ(s.BootC0(8), 0);
    }
}

// A replicate whose members all die early: its later ages have q = k = 0,
// and k(x) divides by the basic run's l(x).
TEST(ReplicateNetConsumption, ShortLivedReplicateAndBasicLx) {
    BasicRun r(mixed_fixture());
    lifetabl& s = *r.s;
    size_replicate_tables(s, 1, s.NumIndividuals);
    Cohort juveniles = mixed_fixture();
    juveniles.individuals = {juveniles.individuals[3], juveniles.individuals[3]};  // "N", 4 time units
    fill_records(s, juveniles);
    s.MaxLifeIndex = 11;  // drawn anew: the full cohort's
    s.BootNo = 1;
    Life01Boot(s);
    life03Boot(s);
    Life04Boot(s);
    Life05Boot(s);
    EXPECT_EQ(s.MaxAge, 11);
    EXPECT_DOUBLE_EQ(s.Qx(2), 1);  // each ate 1 at age 2
    EXPECT_DOUBLE_EQ(s.Kx(2), 1 / 0.875);
    for (int x = 4; x <= 11; ++x) {
        EXPECT_EQ(s.Qx(x), 0);
        EXPECT_EQ(s.Kx(x), 0);
    }
    EXPECT_DOUBLE_EQ(s.BootC0(1), 1);
    EXPECT_DOUBLE_EQ(s.BootPreadultNetCons(1), 1);
    EXPECT_EQ(s.BootAdultNetCons(1), 0);
    // The basic run's results stay.
    EXPECT_DOUBLE_EQ(s.NetConsumptionTotal, 12.75);
    EXPECT_DOUBLE_EQ(s.ZjOriginal(2), 6.875);
    EXPECT_DOUBLE_EQ(s.Lx(2), .875);
}

TEST(ReplicateNetConsumption, ReplicateZeroFilesNothingAndTracesGoOnce) {
    BasicRun r(mixed_fixture());
    lifetabl& s = *r.s;
    const std::string flow = r.dir.file("flow.txt");
    s.FlowRecord = "Yes";
    s.files.open_output(files::Flow, flow);
    size_replicate_tables(s, 2, s.NumIndividuals);
    s.BootNo = 0;
    Life05Boot(s);
    EXPECT_EQ(s.BootC0(0), 0);
    EXPECT_DOUBLE_EQ(s.C0, 12.75);
    for (int b = 1; b <= 2; ++b) {
        s.BootNo = b;
        Life04Boot(s);
        Life05Boot(s);
    }
    s.files.close(files::Flow);
    EXPECT_EQ(read_bytes(flow), "In Sub life05Boot\r\nIn Sub life04Boot\r\nIn Sub life05Boot\r\n");
    EXPECT_DOUBLE_EQ(s.BootC0(2), 12.75);
}
