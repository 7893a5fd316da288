// The stable age-stage distribution of one replicate, Psi_b and Omega_b, on
// a replicate small enough to project by hand, and on the mixed cohort's
// basic run against the SASD file written from its own life table.
#include "resampling/stable_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "resampling/finite_predation_rate.h"
#include "resampling/serial_replicates.h"
#include "sasd_session.h"
#include "support/cohort_fixtures.h"

namespace {

// m = 2: stage 1 the young, 2 the females, 3 the males; ages 0..3. Half of
// the young stay young for two days, a quarter become females and a quarter
// males; females stay with 0.8, males with 0.6. c(0,1) = 10 is eaten on the
// first day.
std::unique_ptr<ReplicateWorkspace> hand_replicate() {
    auto w = std::make_unique<ReplicateWorkspace>();
    w->MaxAge = 3;
    for (int x = 0; x <= 2; ++x) {
        w->Gxj(x, 1) = x < 2 ? .5 : 0;
        w->Dxj(x, 1) = .25;  // into the females
        w->Dxj(x, 2) = .25;  // into the males, from the young
        w->Gxj(x, 2) = .8;
        w->Gxj(x, 3) = .6;
    }
    w->Cxj(0, 1) = 10;
    w->Cxj(2, 2) = 2;
    w->Cxj(3, 3) = 4;
    return w;
}

// a(x,j) of the hand replicate with L = 1, worked step by step; the males'
// first day comes from the young (0.25), not from the females (who are 0 then).
const double kRaw[4][4] = {{0, 1, 0, 0}, {0, .5, .25, .25}, {0, .25, .325, .275}, {0, 0, .3225, .2275}};
constexpr double kTotal = 3.4;                                     // sum of kRaw
constexpr double kPsi = (10 * 1 + 2 * .325 + 4 * .2275) / kTotal;  // the first day counts

ReplicateInputs inputs(double time_unit = 1) {
    ReplicateInputs in;
    in.NumStages = 2;
    in.TimeUnit = time_unit;
    return in;
}

struct Rows {
    BootstrapCells cells;
    explicit Rows(int rows) {
        cells.BootPsi.allocate(rows);
        cells.BootOmega.allocate(rows);
    }
};

TEST(StableDistribution, ProjectedFromOneNewbornAndDiscounted) {
    struct Case {
        double lambda, T;
    };
    // L = lambda^T: 1.44 with T = 0.5 steps like 1.2 with T = 1, while
    // Omega multiplies by lambda itself.
    for (const Case c : {Case{1, 1}, Case{1.2, 1}, Case{1.44, .5}, Case{.8, 1}}) {
        SCOPED_TRACE(std::to_string(c.lambda) + " " + std::to_string(c.T));
        auto w = hand_replicate();
        w->BootNo = 2;
        Rows rows(2);
        CalculateSASD2(*w, inputs(c.T), c.lambda, rows.cells);
        const double L = std::pow(c.lambda, c.T);
        double total = 0, psi = 0;
        for (int x = 0; x <= 3; ++x)
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(w->BootSASDRaw(x, j), kRaw[x][j] / std::pow(L, x), 1e-15) << x << "," << j;
                total += w->BootSASDRaw(x, j);
            }
        EXPECT_DOUBLE_EQ(w->BootSASDTotal, total);
        double sum = 0;
        for (int x = 0; x <= 3; ++x)
            for (int j = 1; j <= 3; ++j) {
                EXPECT_DOUBLE_EQ(w->BootSASD(x, j), w->BootSASDRaw(x, j) / total);
                sum += w->BootSASD(x, j);
                psi += w->Cxj(x, j) * w->BootSASD(x, j);
            }
        EXPECT_NEAR(sum, 1, 1e-15);
        EXPECT_DOUBLE_EQ(rows.cells.BootPsi(2), psi);
        EXPECT_DOUBLE_EQ(rows.cells.BootOmega(2), c.lambda * psi);
        if (c.lambda == 1) {
            EXPECT_DOUBLE_EQ(w->BootSASDTotal, kTotal);
            EXPECT_DOUBLE_EQ(rows.cells.BootPsi(2), kPsi);
        }
    }
}

TEST(StableDistribution, EdgesOfTheReplicate) {
    {
        // No male development: no males at any age.
        auto w = hand_replicate();
        for (int x = 0; x <= 2; ++x) w->Dxj(x, 2) = 0;
        Rows rows(0);
        CalculateSASD2(*w, inputs(), 1.1, rows.cells);
        for (int x = 0; x <= 3; ++x) EXPECT_EQ(w->BootSASD(x, 3), 0) << x;
    }
    {
        // Cells of an earlier, longer replicate: cleared within this one's
        // ages, untouched beyond them.
        auto w = hand_replicate();
        w->BootSASDRaw(2, 2) = 99;
        w->BootSASDRaw(4, 1) = 7;
        Rows rows(0);
        CalculateSASD2(*w, inputs(), 1, rows.cells);
        EXPECT_DOUBLE_EQ(w->BootSASDTotal, kTotal);
        EXPECT_EQ(w->BootSASDRaw(4, 1), 7);
    }
    for (const double lambda : {0.0, -1.0}) {
        // No finite rate above 0, no distribution: nothing divided, zeros written.
        auto w = hand_replicate();
        w->BootSASD(1, 1) = .3;
        Rows rows(1);
        w->BootNo = 1;
        rows.cells.BootPsi(1) = rows.cells.BootOmega(1) = 5;
        CalculateSASD2(*w, inputs(), lambda, rows.cells);
        EXPECT_EQ(rows.cells.BootPsi(1), 0);
        EXPECT_EQ(rows.cells.BootOmega(1), 0);
        EXPECT_EQ(w->BootSASD(1, 1), 0);
        EXPECT_EQ(w->BootSASDTotal, 0);
    }
}

// A replicate writes its workspace and its own row, and allocates nothing:
// rows not made beforehand are refused.
TEST(StableDistribution, TouchesOnlyItsWorkspaceAndItsRow) {
    auto w = hand_replicate();
    w->BootNo = 3;
    Rows rows(5);
    for (int b = 0; b <= 5; ++b) rows.cells.BootPsi(b) = rows.cells.BootOmega(b) = -7;
    CalculateSASD2(*w, inputs(), 1, rows.cells);
    for (int b = 0; b <= 5; ++b) {
        if (b == 3) continue;
        EXPECT_EQ(rows.cells.BootPsi(b), -7) << b;
        EXPECT_EQ(rows.cells.BootOmega(b), -7) << b;
    }
    EXPECT_DOUBLE_EQ(rows.cells.BootPsi(3), kPsi);

    BootstrapCells none;
    EXPECT_THROW(CalculateSASD2(*w, inputs(), 1, none), std::logic_error);
    EXPECT_FALSE(none.BootPsi.allocated());
    Rows short_rows(2);
    EXPECT_THROW(CalculateSASD2(*w, inputs(), 1, short_rows.cells), std::logic_error);
    EXPECT_EQ(short_rows.cells.BootPsi.rows(), 2);
}

// Replicates on eight threads, each on its own workspace, give the values of
// one thread bit for bit.
TEST(StableDistribution, ReplicatesOnSeveralThreads) {
    constexpr int B = 64;
    const auto lambda_of = [](int b) { return .9 + b / 100.0; };
    Rows serial(B), parallel(B);
    auto one = hand_replicate();
    for (int b = 1; b <= B; ++b) {
        one->BootNo = b;
        CalculateSASD2(*one, inputs(), lambda_of(b), serial.cells);
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            auto w = hand_replicate();
            for (int b = t + 1; b <= B; b += 8) {
                w->BootNo = b;
                CalculateSASD2(*w, inputs(), lambda_of(b), parallel.cells);
            }
        });
    for (std::thread& t : threads) t.join();
    for (int b = 1; b <= B; ++b) {
        EXPECT_EQ(parallel.cells.BootPsi(b), serial.cells.BootPsi(b)) << b;
        EXPECT_EQ(parallel.cells.BootOmega(b), serial.cells.BootOmega(b)) << b;
    }
}

// The serial path: the flow-record line, the store's workspace and lambda_b
// of the companion program's sample b.
TEST(StableDistribution, SerialPath) {
    TempDir dir;
    auto s = make_store();
    static_cast<ReplicateWorkspace&>(*s) = *hand_replicate();
    s->NumStages = 2;
    s->TimeUnit = 1;
    s->BootNo = 4;
    for (auto* table : {&s->BootLambdaLT, &s->BootPsi, &s->BootOmega}) table->allocate(4);
    s->BootLambdaLT(1) = 1.2;
    s->BootLambdaLT(4) = 1.2;
    s->FlowRecord = "Yes";
    s->files.open_output(files::Flow, dir.file("flow.txt"), OutputMode::InPlace);
    CalculateSASD2(*s);
    s->BootNo = 1;  // like every replicate step, it traces the first replicate only
    CalculateSASD2(*s);
    s->BootNo = 4;
    CalculateSASD2(*s);
    s->files.close_all();
    EXPECT_EQ(read_bytes(dir.file("flow.txt")), "In Sub CalculateSASD2\r\n");
    auto w = hand_replicate();
    w->BootNo = 4;
    Rows rows(4);
    CalculateSASD2(*w, inputs(), 1.2, rows.cells);
    EXPECT_EQ(s->BootPsi(4), rows.cells.BootPsi(4));
    EXPECT_EQ(s->BootOmega(4), rows.cells.BootOmega(4));
    EXPECT_EQ(s->BootSASD(2, 2), w->BootSASD(2, 2));
}

// The second form steps each stage over its own ages and clears nothing.
TEST(StableDistribution, SecondFormOverTheStagesAges) {
    const auto ranged = [] {
        auto w = hand_replicate();
        w->StageAgeRange(1, 1) = 0, w->StageAgeRange(1, 2) = 2;
        w->StageAgeRange(2, 1) = 1, w->StageAgeRange(2, 2) = 3;
        w->StageAgeRange(3, 1) = 1, w->StageAgeRange(3, 2) = 3;
        return w;
    };
    {
        auto w = ranged();
        Rows rows(0);
        CalculateSASD(*w, inputs(), 1, rows.cells);
        // Ranges that hold every occupied cell: the first form's values.
        for (int x = 0; x <= 3; ++x)
            for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(w->BootSASDRaw(x, j), kRaw[x][j]) << x << "," << j;
        EXPECT_DOUBLE_EQ(rows.cells.BootPsi(0), kPsi);
    }
    {
        // A cell left from before counts; a stage whose ages start at 0 is skipped.
        auto w = ranged();
        w->BootSASDRaw(0, 2) = 5;
        w->StageAgeRange(3, 1) = 0;
        w->StageAgeRange(3, 2) = 0;  // skipped: its last age is 0
        Rows rows(0);
        CalculateSASD(*w, inputs(), 1, rows.cells);
        EXPECT_EQ(w->BootSASDRaw(1, 3), 0);
        EXPECT_DOUBLE_EQ(w->BootSASDRaw(1, 2), .25 + .8 * 5);
    }
    auto s = make_store();
    static_cast<ReplicateWorkspace&>(*s) = *ranged();
    s->NumStages = 2;
    s->BootNo = 1;
    for (auto* table : {&s->BootLambdaLT, &s->BootPsi, &s->BootOmega}) table->allocate(1);
    s->BootLambdaLT(1) = 1;
    CalculateSASD(*s);
    EXPECT_DOUBLE_EQ(s->BootSASDTotal, kTotal);
}

// A replicate that is the observed cohort, with lambda_b the SASD file's
// lambda, gives the file's Psi to the six decimals the file prints a(x,j)
// with.
TEST(StableDistribution, AReplicateLikeTheCohortGivesTheFilesPsi) {
    SasdSession f(cohort_fixture::mixed_fixture(), "mixed.txt");
    f.read10(f.file("mixed_10_SASD.txt",
                    sasd_fixture::sasd10_text(f.cohort, sasd_fixture::mixed_fixture_eggs(), "In Row")));
    lifetabl& s = f.s;
    ASSERT_EQ(s.SASDRead, "Yes");
    ReplicateInputs in;
    in.NumStages = s.NumStages;
    in.TimeUnit = s.TimeUnit;
    s.BootNo = 1;
    Rows rows(1);
    CalculateSASD2(s.workspace(), in, s.Lambda, rows.cells);

    double sum_of_c = 0;
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j) {
            EXPECT_NEAR(s.BootSASD(x, j), s.SASD(x, j), .5e-6 + 1e-12) << x << "," << j;
            sum_of_c += s.Cxj(x, j);
        }
    EXPECT_NEAR(rows.cells.BootPsi(1), s.Psi, .5e-6 * sum_of_c);
    EXPECT_DOUBLE_EQ(rows.cells.BootOmega(1), s.Lambda * rows.cells.BootPsi(1));
}

}  // namespace
