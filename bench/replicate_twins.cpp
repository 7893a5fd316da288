// Time of one bootstrap replicate's steps on a typical cohort (100
// individuals, 7 stages, lives of about 80 time units) and on the largest
// cohort the reader accepts (355 individuals, 12 stages, lives up to 604),
// as the bootstrap runs them: the cohort read for the bootstrap, each
// observed individual's terms worked out once, the members put into a
// workspace of their own and the steps reading them through the terms.
// Each step alone runs on the cohort itself as its replicate (what a step
// costs depends on the replicate's size and ages, not on which individuals
// were drawn); BM_Replicate draws members and builds the replicate too, as
// a thread of the bootstrap does for every replicate.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "cohort/resampling_readers.h"
#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "platform/form_state.h"
#include "resampling/bootstrap_replicates.h"
#include "store/replicate_tables.h"
#include "support/analysis_steps.h"
#include "support/cohort_generator.h"
#include "support/temp_dir.h"

using namespace cohort_fixture;

namespace {

constexpr int Rows = 1000;

struct Replicate {
    TempDir dir;
    std::unique_ptr<lifetabl> s = make_store();
    std::unique_ptr<ReplicateWorkspace> w = std::make_unique<ReplicateWorkspace>();
    ObservedTerms terms;
    ReplicateInputs in;
    std::vector<std::uint16_t> members;

    explicit Replicate(const GeneratorOptions& options) {
        platform::FormState form1;
        form1.name = "Form1";
        run_basic_steps(*s, generate_cohort(2026, options), dir.path(), form1);
        InputDataForBootstrap(*s);
        const int n = s->NOriginal;
        size_replicate_tables(*s, Rows, n);
        observed_terms(*s, terms);
        in = replicate_inputs(*s);
        in.observed = &terms;
        // As a thread of a run without an SASD file: no g(x,j), d(x,j), and
        // none of the workspace cells only the store's copy keeps.
        in.GrowthTables = false;
        in.WorkspaceCells = false;
        w->LifeSpan = s->LifeSpan;
        w->MaxLifeIndex = s->MaxLifeIndex;
        members.resize(static_cast<std::size_t>(n));
        std::iota(members.begin(), members.end(), std::uint16_t{1});
        w->BootNo = 1;
        build_replicate(*w, *s, terms, members.data(), n, {});
        Life01Boot(*w, in, *s);
        life03Boot(*w, in);
    }
    void next() { w->BootNo = w->BootNo % Rows + 1; }
};

GeneratorOptions options_of(const benchmark::State& state) {
    return state.range(0) == 0 ? typical_cohort_options() : largest_cohort_options();
}

void label(benchmark::State& state, const Replicate& r) {
    state.SetLabel((state.range(0) == 0 ? "typical n=" : "largest n=") + std::to_string(r.w->NumIndividuals) +
                   " m=" + std::to_string(r.s->NumStages) + " MaxAge=" + std::to_string(r.w->MaxAge));
}

void BM_BuildReplicate(benchmark::State& state) {
    Replicate r(options_of(state));
    for (auto _ : state) {
        build_replicate(*r.w, *r.s, r.terms, r.members.data(), static_cast<int>(r.members.size()), {});
        benchmark::ClobberMemory();
    }
    label(state, r);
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
        run_replicate_steps(*r.w, r.in, replicate_rows(*r.s));
        r.next();
    }
    label(state, r);
}

// A whole random replicate: its members drawn from its stream, put into the
// workspace, and the five steps.
void BM_Replicate(benchmark::State& state) {
    Replicate r(options_of(state));
    const int n = static_cast<int>(r.members.size());
    int b = 0;
    for (auto _ : state) {
        draw_members(2026, ++b, n, n, r.members.data());
        build_replicate(*r.w, *r.s, r.terms, r.members.data(), n, {});
        run_replicate_steps(*r.w, r.in, replicate_rows(*r.s));
        r.next();
    }
    label(state, r);
}

}  // namespace

BENCHMARK(BM_BuildReplicate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Life01Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_life03Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_life03BootWithGrowthTables)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CalStageDailyConsumpBoot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Life04Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Life05Boot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplicateSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Replicate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
