// Times the whole Bootstrap command as a user runs it, on a generated cohort:
// Open data file, Basic Run, then Bootstrap with B replicates of randomly
// drawn members (random) or of the samples of a file no. 11 (same), the
// summary report and every result file. One configuration per process, so
// the peak memory it prints (ru_maxrss) is that configuration's own.
//
//   bootstrap_command [typical|largest] [random|same] [B] [threads]
//
// typical: 100 individuals, 7 stages, lives of about 80 days; largest: 355
// individuals, 12 stages, lives up to 604 days. threads defaults to every
// hardware thread (PRADAMO_THREADS is set from it).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/app.h"
#include "cohort/resampling_readers.h"
#include "platform/platform.h"
#include "resampling/bootstrap_engine.h"
#include "resampling/companion_samples.h"
#include "script/script_runner.h"
#include "store/replicate_tables.h"
#include "support/app_fixture.h"
#include "support/cohort_generator.h"
#include "textout/number_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// A file no. 11 of `count` samples of the cohort's n individuals, written
// sample by sample, so that the benchmark itself holds no copy of it.
void write_samples_file(const std::string& path, int count, int n) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937 draw(2026);
    std::uniform_int_distribution<int> member(1, n);
    std::string t = "\"Life table\",\"bootstrap\"\r\n\"AllBoot-Yes and BissantM-No\"\r\n\"B\"\r\n" +
                    plain_form(count) + "\r\n\"n\"\r\n" + plain_form(n) + "\r\n";
    for (int b = 1; b <= count; ++b) {
        out << t;
        t.clear();
        t += "\"Sample " + plain_form(b) + "\"\r\n";
        for (int k = 1; k <= n; ++k) t += plain_form(member(draw)) + (k % 20 == 0 || k == n ? "\r\n" : ",");
        t += "\"R0\"\r\n" + plain_form(20 + b % 17) + "\r\n\"lambda\"\r\n" +
             plain_form(1.1 + (b % 13) / 100.0) + "\r\n";
    }
    for (const char* label :
         {"mean R0", "var R0", "se R0", "R0", "mean lambda", "var lambda", "se lambda", "lambda"})
        t += "\"" + std::string(label) + "\"\r\n1.5\r\n";
    out << t;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string cohort_kind = argc > 1 ? argv[1] : "typical";
    const std::string mode = argc > 2 ? argv[2] : "random";
    const int replicates = argc > 3 ? std::atoi(argv[3]) : 100000;
    const int threads =
        argc > 4 ? std::atoi(argv[4]) : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    setenv("PRADAMO_THREADS", std::to_string(threads).c_str(), 1);

    const auto options = cohort_kind == "largest" ? cohort_fixture::largest_cohort_options()
                                                  : cohort_fixture::typical_cohort_options();
    const cohort_fixture::Cohort cohort = cohort_fixture::generate_cohort(2026, options);
    const int n = static_cast<int>(cohort.individuals.size());
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pradamo-bench-bootstrap";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string data = (dir / "cohort.txt").string();
    std::ofstream(data, std::ios::binary) << cohort_fixture::data_file_text(cohort);
    const std::string samples = (dir / "cohort_11_Boot samples.txt").string();
    if (mode == "same") write_samples_file(samples, replicates, n);

    RecordingDialogs dialogs;
    platform::ManualClock clock{{2026, 12, 12, 9, 30, 0, 0}};
    platform::Random random;
    random.pin_seed(7);
    NullMachine machine;
    platform::Platform p{dialogs, clock, random, machine};
    auto store = make_store();
    App app(*store, p);
    app.start();
    dialogs.answers = {platform::AnswerNo, platform::AnswerNo};  // no flow record, no one-sample path
    dialogs.inputs = {"1"};
    dialogs.opens = {data};
    app.click("Form1", "cmdOpenDataFile");
    app.click("Form1", "cmdBasicRun");

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    std::printf("peak memory before the bootstrap %.0f MB\n", before.ru_maxrss / 1024.0);
    dialogs.answers = {platform::AnswerNo};  // no table of all replicates
    if (mode == "same") {
        dialogs.inputs = {"1"};
        dialogs.opens = {samples};
    } else {
        dialogs.inputs = {"2", std::to_string(replicates), std::to_string(n)};
    }
    const Clock::time_point start = Clock::now();
    app.click("Form1", "cmdBootstrap");
    const double command = seconds_since(start);
    if (app.ended() || store->ResamplingDone != "yes") {
        std::fprintf(stderr, "the bootstrap did not run\n");
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak_mb = usage.ru_maxrss / 1024.0;

    // The replicate loop alone, once more on the same observed cohort.
    lifetabl& s = *store;
    InputDataForBootstrap(s);
    s.NumIndividuals = n;
    // The command keeps the last sample's members only: the samples again.
    if (mode == "same") read_companion_samples(s, samples, n);
    BootstrapRun run;
    run.replicates = replicates;
    run.members = n;
    run.same_samples = mode == "same";
    run.seed = 7;
    run.threads = threads;
    size_replicate_tables(s, replicates, n, mode == "same");
    const Clock::time_point loop_start = Clock::now();
    run_bootstrap_replicates(s, run);
    const double loop = seconds_since(loop_start);

    std::printf(
        "%s cohort (n=%d m=%d MaxAge=%d), %s members, B=%d, %d threads: command %.2f s, replicates %.2f s "
        "(%.1f us per replicate per core), peak memory %.0f MB\n",
        cohort_kind.c_str(), n, s.NumStages, s.MaxAgeBasic, mode.c_str(), replicates, threads, command, loop,
        loop * 1e6 * threads / replicates, peak_mb);
    std::filesystem::remove_all(dir);
    return 0;
}
