// Time to write every result file of a bootstrap of B = 100000 replicates on
// a typical store (m = 7 stages, three sex lines, an SASD file read, data in
// every stage slot: 79 files of 100000 values), on one thread and on every
// hardware thread. The values have the digits of real replicate means.
#include "resampling/bootstrap_result_files.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <thread>

#include "store/replicate_tables.h"
#include "support/temp_dir.h"

namespace {

constexpr int Replicates = 100000;

struct TypicalRun {
    TempDir dir;
    std::unique_ptr<lifetabl> store = make_store();
    lifetabl& s = *store;
    int files = 0;

    TypicalRun() {
        s.BaseName = dir.file("typical");
        s.Project = "Bench";
        s.Treatment = "25 C";
        s.SASDRead = "Yes";
        const int m = s.NumStages = 7;
        s.SexCount = 3;
        s.SexName(1) = "F", s.SexName(2) = "M", s.SexName(3) = "N";
        const char* names[] = {"", "Egg", "L1", "L2", "L3", "L4", "Pupa", "Fema", "Male"};
        for (int j = 1; j <= m + 1; ++j) s.StageName(1, j) = names[j];
        s.NumIndividuals = s.NumIndividualsCopy = 100;
        size_replicate_tables(s, Replicates, s.NumIndividuals, true);  // Psi, Omega and Qp too
        s.BootCount = Replicates;

        // Every slot of every family has data in the observed cohort.
        for (int j = 1; j <= m + 3; ++j) {
            s.StageTotalConsumption(j) = s.StageConsMean(j) = s.EnteredConsMeanCopy(j) = 10 + j;
            s.StageConsNCopy(j) = s.EnteredConsNCopy(j) = 80;
        }
        for (int j = 1; j <= m; ++j) {
            s.DurNCopy(j) = s.StageEntrantsAll(j) = 80;
            s.DurMean(j) = s.CumMean(j) = 3 + j;
            for (int g = 1; g <= 3; ++g) s.ConsNSexCopy(g, j) = 30, s.ConsMeanSex(g, j) = 9 + j;
        }
        s.StageEntrants(1, m) = s.StageEntrants(2, m) = 40;

        std::mt19937_64 gen(2026);
        std::uniform_real_distribution<double> mean(5, 150);
        // Means of about 100 members: a whole sum over 100, or a quotient
        // with all fifteen digits.
        const auto value = [&] { return b_mean(gen, mean); };
        for (int b = 1; b <= Replicates; ++b) {
            s.BootC0(b) = value(), s.BootPsi(b) = value() / 10, s.BootOmega(b) = value() / 9;
            s.BootQp(b) = value() / 37;
            s.BootAdultNetCons(b) = value(), s.BootPreadultNetCons(b) = value();
            for (int j = 1; j <= m + 3; ++j) {
                s.BootDailyMean(j, b) = value() / 7;
                s.BootStageConsMean(b, j) = value();
                s.BootEnteredConsMean(b, j) = value();
            }
            for (int j = 1; j <= m; ++j) {
                s.BootDurMean(b, j) = value() / 20, s.BootCumMean(b, j) = value() / 3;
                for (int g = 1; g <= 3; ++g) s.BootConsMeanSex(b, g, j) = value();
            }
            for (int j = 1; j <= m + 1; ++j) s.BootStageNetCons(b, j) = value() / 11;
        }
        files = static_cast<int>(bootstrap_result_batch(s).size());
    }

    static double b_mean(std::mt19937_64& gen, std::uniform_real_distribution<double>& mean) {
        const double v = mean(gen);
        return gen() % 2 ? std::round(v * 100) / 100 : v;
    }
};

void BM_BootstrapResultFiles(benchmark::State& state) {
    static TypicalRun run;
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) WriteBootstrapResultFiles(run.s, threads);
    std::uintmax_t bytes = 0;
    for (const auto& e : std::filesystem::directory_iterator(run.dir.path())) bytes += e.file_size();
    state.counters["files"] = run.files;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

int hardware_threads() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

BENCHMARK(BM_BootstrapResultFiles)
    ->Arg(1)
    ->Arg(hardware_threads())
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

namespace {

// The same files formatted in memory on one thread and not written: what of
// the time above is number text rather than the disk.
void BM_BootstrapResultTextOnly(benchmark::State& state) {
    static TypicalRun run;
    const std::vector<ResultFile> batch = bootstrap_result_batch(run.s);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const ResultFile& f : batch) {
            std::string text;
            for (int part = 0; part < f.parts; ++part) f.format(text, part);
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

}  // namespace

BENCHMARK(BM_BootstrapResultTextOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
