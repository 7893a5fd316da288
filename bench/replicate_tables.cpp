// Memory of the replicate tables a bootstrap of B = 100000 sizes, on the
// typical cohort (100 individuals, 7 stages, 3 sex lines) and on the largest
// the reader accepts (355 individuals, 12 stages), in both modes; reported as
// counters (MB), with the time the sizing takes.
#include "store/replicate_tables.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SizeReplicateTables(benchmark::State& state) {
    const bool largest = state.range(0) == 1;
    const bool same_samples = state.range(1) == 1;
    auto s = make_store();
    s->NumStages = largest ? 12 : 7;
    s->SexCount = 3;
    const int members = largest ? 355 : 100;
    for (auto _ : state) size_replicate_tables(*s, 100000, members, same_samples);
    state.counters["MB"] = static_cast<double>(replicate_table_bytes(*s)) / (1 << 20);
    state.SetLabel(std::string(largest ? "largest" : "typical") +
                   (same_samples ? ", same samples" : ", random"));
}

}  // namespace

BENCHMARK(BM_SizeReplicateTables)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

BENCHMARK_MAIN();
