// Time of one bootstrap replicate's steps on a typical cohort (100
// individuals, 7 stages, lives of about 80 time units) and on the largest
// cohort the reader accepts (355 individuals, 12 stages, lives up to 604).
// The replicate is the cohort itself: what a replicate costs depends on its
// size and ages, not on which individuals were drawn.
#include <benchmark/benchmark.h>

#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "store/replicate_tables.h"
#include "support/cohort_generator.h"

using namespace cohort_fixture;

namespace {

constexpr int Rows = 1000;

struct Replicate {
    std::unique_ptr<lifetabl> s = make_store();
    std::unique_ptr<ReplicateWorkspace> w = std::make_unique<ReplicateWorkspace>();

    explicit Replicate(const GeneratorOptions& options) {
        const Cohort cohort = generate_cohort(2026, options);
        fill_store(*s, cohort);
        life01(*s);
        life03(*s);
        // l(x) of the basic run, which k(x) of every replicate divides by.
        for (int x = 0; x <= s->MaxAge; ++x)
            for (int j = 1; j <= s->NumStages + 1; ++j) s->Lx(x) += s->Sxj(x, j);
        size_replicate_tables(*s, Rows, s->NumIndividuals);
        fill_records(*w, cohort);
        w->BootNo = 1;
        in = replicate_inputs(*s);
        // As a run without an SASD file: no g(x,j), d(x,j).
        in.GrowthTables = false;
        Life01Boot(*w, in, *s);
        life03Boot(*w, in);
    }
    // Made once, as the bootstrap makes them once for every replicate.
    ReplicateInputs in;
    void next() { w->BootNo = w->BootNo % Rows + 1; }
};

GeneratorOptions options_of(const benchmark::State& state) {
    return state.range(0) == 0 ? typical_cohort_options() : largest_cohort_options();
}

void label(benchmark::State& state, const Replicate& r) {
    state.SetLabel((state.range(0) == 0 ? "typical n=" : "largest n=") + std::to_string(r.w->NumIndividuals) +
                   " m=" + std::to_string(r.s->NumStages) + " MaxAge=" + std::to_string(r.w->MaxAge));
}

void BM_Life01Boot(benchmark::State& state) {
    Replicate r(options_of(state));
    for (auto _ : state) {
        Life01Boot(*r.w, r.in, *r.s);
        r.next();
    }
    label(state, r);
}

void BM_life03Boot(benchmark::State& state) {
    Replicate r(options_of(state));
    for (auto _ : state) {
        life03Boot(*r.w, r.in);
        benchmark::ClobberMemory();
    }
    label(state, r);
}

// With g(x,j) and d(x,j), as a run with an SASD file needs them.
void BM_life03BootWithGrowthTables(benchmark::State& state) {
    Replicate r(options_of(state));
    r.in.GrowthTables = true;
    for (auto _ : state) {
        life03Boot(*r.w, r.in);
        benchmark::ClobberMemory();
    }
    label(state, r);
}

void BM_CalStageDailyConsumpBoot(benchmark::State& state) {
    Replicate r(options_of(state));
    for (auto _ : state) {
        CalStageDailyConsumpBoot(*r.w, r.in, *r.s, *r.s);
        r.next();
    }
    label(state, r);
}

void BM_Life04Boot(benchmark::State& state) {
    Replicate r(options_of(state));
    for (auto _ : state) {
        Life04Boot(*r.w, r.in, *r.s);
        r.next();
    }
    label(state, r);
}

void BM_Life05Boot(benchmark::State& state) {
    Replicate r(options_of(state));
    for (auto _ : state) {
        Life05Boot(*r.w, r.in, *r.s);
        r.next();
    }
    label(state, r);
}

// The five steps one after the other, as a bootstrap runs them per replicate.
void BM_ReplicateSteps(benchmark::State& state) {
    Replicate r(options_of(state));
    for (auto _ : state) {
        Life01Boot(*r.w, r.in, *r.s);
        life03Boot(*r.w, r.in);
        CalStageDailyConsumpBoot(*r.w, r.in, *r.s, *r.s);
        Life04Boot(*r.w, r.in, *r.s);
        Life05Boot(*r.w, r.in, *r.s);
        r.next();
    }
    label(state, r);
}

}  // namespace

BENCHMARK(BM_Life01Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_life03Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_life03BootWithGrowthTables)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalStageDailyConsumpBoot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Life04Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Life05Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplicateSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
