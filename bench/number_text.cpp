// Numbers turned into text per second, the fast form against the read-back
// form it replaced. A bootstrap of 100000 replicates writes some ten million
// values and tens of millions of member numbers.
//
// Values: 4-decimal rounded consumption values (123.4567), raw quotients as
// a net consumption rate comes out (42.857142857142854), whole member
// numbers 1..355, and the three mixed in equal shares.
#include "textout/number_text.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "support/reference_number_text.h"

namespace {

enum Kind { Mixed, Rounded, Quotients, Members };

std::vector<double> values_of(int kind) {
    std::mt19937_64 rng(355);
    std::uniform_real_distribution<double> consumption(0, 1000);
    std::uniform_int_distribution<int> total(1, 60000), count(1, 355);
    std::vector<double> v;
    for (int i = 0; i < 4096; ++i) {
        const int k = kind == Mixed ? 1 + i % 3 : kind;
        if (k == Rounded) v.push_back(round_decimals(consumption(rng), 4));
        if (k == Quotients) v.push_back(static_cast<double>(total(rng)) / count(rng));
        if (k == Members) v.push_back(count(rng));
    }
    return v;
}

void label(benchmark::State& state) {
    static const char* const names[] = {"mixed", "rounded 4 decimals", "raw quotients", "members 1..355"};
    state.SetLabel(names[state.range(0)]);
}

void BM_ReferenceNumberText(benchmark::State& state) {
    const std::vector<double> values = values_of(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (double v : values) benchmark::DoNotOptimize(reference_number_text(v));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    label(state);
}

void BM_NumberText(benchmark::State& state) {
    const std::vector<double> values = values_of(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (double v : values) benchmark::DoNotOptimize(number_text(v));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    label(state);
}

void BM_WriteNumberText(benchmark::State& state) {
    const std::vector<double> values = values_of(static_cast<int>(state.range(0)));
    char buf[number_text_max];
    for (auto _ : state)
        for (double v : values) {
            benchmark::DoNotOptimize(write_number_text(buf, v));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    label(state);
}

}  // namespace

BENCHMARK(BM_ReferenceNumberText)->DenseRange(Mixed, Members)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NumberText)->DenseRange(Mixed, Members)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteNumberText)->DenseRange(Mixed, Members)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
