// Times the check read of file no. 11 (read_companion_samples) on one thread
// and on several, on a file of B samples of n members (labels on lines of
// their own, 20 members to a line), and says whether both readings filled
// the same tables.
//
//   companion_samples [n] [B] [threads]
//
// n = 100 and B = 100000 give the typical 36 MB file; n = 355 about 170 MB.
#include "resampling/companion_samples.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <variant>

#include "store/lifetabl.h"
#include "support/boot_samples_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor seconds of every thread of the process so far.
double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Seconds of one reading into a fresh store, and the processor seconds it took.
double timed_read(const std::string& path, int n, int threads, std::unique_ptr<lifetabl>& store,
                  double& cpu) {
    store = make_store();
    store->TimeUnit = 1;
    for (int i = 1; i <= n; ++i) store->LifeSpan(i) = 40 + i % 50;
    SamplesReading how;
    how.threads = threads;
    const Clock::time_point start = Clock::now();
    const double cpu_before = cpu_seconds();
    const CompanionSamplesResult result = read_companion_samples(*store, path, n, how);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    cpu = cpu_seconds() - cpu_before;
    if (!std::holds_alternative<CompanionSamplesRead>(result)) {
        std::fprintf(stderr, "the file was refused\n");
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100;
    const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    const int threads =
        argc > 3 ? std::atoi(argv[3]) : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pradamo-bench-samples";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "cohort_11_Boot samples.txt").string();
    boot_samples_fixture::write_drawn_samples_file(path, count, n, 2026);
    const double megabytes = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

    std::unique_ptr<lifetabl> serial, parallel;
    double one_cpu = 0, many_cpu = 0;
    const double one = timed_read(path, n, 1, serial, one_cpu);
    const double many = timed_read(path, n, threads, parallel, many_cpu);
    bool same = serial->BootCount == parallel->BootCount && serial->BootR0LT == parallel->BootR0LT &&
                serial->BootLambdaLT == parallel->BootLambdaLT;
    for (int b = 1; same && b <= count; ++b)
        for (int k = 1; k <= n; ++k)
            same = same && serial->LifeTableBootSample(b, k) == parallel->LifeTableBootSample(b, k);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "file no. 11 of %d samples of %d (%.0f MB): 1 thread %.3f s (processor %.3f s), %d threads %.3f s "
        "(processor %.3f s), %.1fx, same tables: %s, peak memory %.0f MB\n",
        count, n, megabytes, one, one_cpu, threads, many, many_cpu, one / many, same ? "yes" : "NO",
        usage.ru_maxrss / 1024.0);
    std::filesystem::remove_all(dir);
    return same ? 0 : 1;
}
