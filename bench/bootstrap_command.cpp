// Times the whole Bootstrap command as a user runs it, phase by phase, and,
// when given one, beside a program to compare with run on the same cohort
// file, B and thread count.
//
//   bootstrap_command [--kernel PROGRAM] [--runs R] [--replicates B] [--threads T]
//                     [--cohorts typical,largest] [--modes random,same]
//
// For every cohort and mode it runs the command R times, each in a fresh
// process of its own (so the memory is fresh and the peak, ru_maxrss, is that
// run's own): Open data file and Basic Run, then Bootstrap with B replicates
// of randomly drawn members (random) or of the samples of a file no. 11
// (same), with its summary report and every result file. The table gives the
// medians of the R runs: the phases of the run as it timed them itself
// (BootstrapReport::times, from run_bootstrap, which the bench calls as the
// command does once its questions are answered) and its peak memory.
//
// PROGRAM, in random mode, runs right after each command as
//   PROGRAM DATAFILE B T intervals
// and prints "replicates SECONDS" (the time of its replicates) and
// "peakRSS=KB"; the table then adds its time, the ratios of the command and
// of its replicates to it, which are what to compare, since the seconds on a
// shared machine move from run to run, and its peak. Without PROGRAM those
// columns are left out.
//
// typical: 100 individuals, 7 stages, lives of about 80 days; largest: 355
// individuals, 12 stages, lives up to 604 days. B defaults to 100000, T to
// every hardware thread.
//
//   bootstrap_command --one DATAFILE SAMPLESFILE random|same B T
// runs one command in this process and prints its figures on one line.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/app.h"
#include "app/bootstrap_run.h"
#include "platform/platform.h"
#include "resampling/companion_samples.h"
#include "script/script_runner.h"
#include "support/app_fixture.h"
#include "support/cohort_generator.h"
#include "textout/number_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// A file no. 11 of `count` samples of the cohort's n individuals, written
// sample by sample, so that the benchmark itself holds no copy of it.
void write_companion_file(const std::string& path, int count, int n) {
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

// The resident memory now, in kB.
long resident_kb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peak_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One command in this process: Open data file and Basic Run through the
// window's buttons, then the bootstrap's run from its answers, as the command
// runs it once they are given (file no. 11 read as the command reads it);
// prints "phases" and its figures.
int run_one(const std::string& data, const std::string& samples, const std::string& mode, int replicates,
            int threads) {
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
    const long before_kb = peak_kb();
    const int n = store->NumIndividuals;

    BootstrapAnswers answers;  // no table of all replicates
    answers.threads = threads;
    answers.same_samples = mode == "same";
    answers.replicates = replicates;
    answers.members = n;
    const Clock::time_point start = Clock::now();
    // When the peak of resident memory comes, looked at every 2 ms.
    std::atomic<bool> done{false};
    long top_kb = 0;
    double top_at = 0;
    std::thread watch([&] {
        while (!done) {
            const long kb = resident_kb();
            if (std::getenv("BENCH_TRACE"))
                std::fprintf(stderr, "%.3f %ld\n",
                             std::chrono::duration<double>(Clock::now() - start).count(), kb);
            if (kb > top_kb) {
                top_kb = kb;
                top_at = std::chrono::duration<double>(Clock::now() - start).count();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::optional<BootstrapReport> report;
    std::string failure;
    try {
        SamplesReading how;
        how.threads = threads;
        if (answers.same_samples &&
            !std::holds_alternative<CompanionSamplesRead>(read_companion_samples(*store, samples, n, how)))
            failure = "file no. 11 was refused";
        const double read = std::chrono::duration<double>(Clock::now() - start).count();
        if (failure.empty()) {
            auto ran = run_bootstrap(app.context(), answers);
            if (auto* r = std::get_if<BootstrapReport>(&ran)) {
                report = *r;
                // The phases count from the click: file no. 11 is read before the run.
                for (double* t :
                     {&report->times.preparation, &report->times.replicates, &report->times.samples_file,
                      &report->times.summary, &report->times.result_files, &report->times.end})
                    if (*t != 0) *t += read;
            } else {
                failure = std::get<BootstrapFilesRefused>(ran).message;
            }
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    const double command = std::chrono::duration<double>(Clock::now() - start).count();
    done = true;
    watch.join();
    if (!report) {
        std::fprintf(stderr, "the bootstrap did not run: %s\n", failure.c_str());
        return 1;
    }
    const BootstrapPhaseTimes& t = report->times;
    std::printf(
        "phases n=%d m=%d maxage=%d prep=%.4f rep=%.4f samples=%.4f summary=%.4f results=%.4f end=%.4f "
        "command=%.4f peak_kb=%ld before_kb=%ld top_kb=%ld top_at=%.4f\n",
        n, store->NumStages, store->MaxAgeBasic, t.preparation, t.replicates, t.samples_file, t.summary,
        t.result_files, t.end, command, peak_kb(), before_kb, top_kb, top_at);
    return 0;
}

std::string run_and_read(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        pclose(pipe);
    }
    return out;
}

double value_after(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atof(text.c_str() + at + key.size());
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

std::vector<std::string> split(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ',');) out.push_back(item);
    return out;
}

// Medians of one configuration's runs.
struct Figures {
    std::map<std::string, std::vector<double>> runs;
    void add(const std::string& key, double v) { runs[key].push_back(v); }
    double operator[](const std::string& key) const {
        const auto it = runs.find(key);
        return it == runs.end() ? 0 : median(it->second);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 7 && std::strcmp(argv[1], "--one") == 0)
        return run_one(argv[2], argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]));

    std::string kernel;
    int runs = 3, replicates = 100000;
    int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> cohorts = {"typical", "largest"}, modes = {"random", "same"};
    for (int a = 1; a + 1 < argc; a += 2) {
        const std::string option = argv[a], value = argv[a + 1];
        if (option == "--kernel") kernel = value;
        if (option == "--runs") runs = std::atoi(value.c_str());
        if (option == "--replicates") replicates = std::atoi(value.c_str());
        if (option == "--threads") threads = std::atoi(value.c_str());
        if (option == "--cohorts") cohorts = split(value);
        if (option == "--modes") modes = split(value);
    }
    // A folder of this process's own: other benchmarks may run beside it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pradamo-bench-bootstrap-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();

    std::printf("B=%d, %d threads, medians of %d runs; seconds, peak memory in MB\n", replicates, threads,
                runs);
    const bool compared = !kernel.empty();
    std::printf("%-16s %7s %6s %6s %8s %7s %7s %7s", "run", "command", "prep", "repl", "samples", "summary",
                "results", "peak");
    if (compared) std::printf(" %7s %7s %7s %6s", "kernel", "cmd/k", "repl/k", "k.peak");
    std::printf("\n");
    std::map<std::string, double> command_of;
    for (const std::string& cohort_kind : cohorts) {
        const auto options = cohort_kind == "largest" ? cohort_fixture::largest_cohort_options()
                                                      : cohort_fixture::typical_cohort_options();
        const cohort_fixture::Cohort cohort = cohort_fixture::generate_cohort(2026, options);
        const int n = static_cast<int>(cohort.individuals.size());
        const std::string data = (dir / (cohort_kind + ".txt")).string();
        std::ofstream(data, std::ios::binary) << cohort_fixture::data_file_text(cohort);
        const std::string samples = (dir / (cohort_kind + "_11_Boot samples.txt")).string();
        for (const std::string& mode : modes) {
            if (mode == "same") write_companion_file(samples, replicates, n);
            Figures f;
            for (int r = 0; r < runs; ++r) {
                const std::string line =
                    run_and_read("'" + self + "' --one '" + data + "' '" + samples + "' " + mode + " " +
                                 std::to_string(replicates) + " " + std::to_string(threads));
                if (line.find("phases") == std::string::npos) {
                    std::fprintf(stderr, "%s %s: no figures\n", cohort_kind.c_str(), mode.c_str());
                    return 1;
                }
                const double prep = value_after(line, "prep="), rep = value_after(line, " rep=");
                const double samples_at = value_after(line, "samples="),
                             summary = value_after(line, "summary=");
                const double results = value_after(line, "results=");
                f.add("command", value_after(line, "command="));
                f.add("prep", prep);
                f.add("repl", rep - prep);
                // What the samples file adds after the phase it was closed in
                // (written beside the replicates, it is closed after them or
                // after the result files); the summary starts after the
                // replicates and a samples file closed before it.
                double before_samples = rep;
                for (const double stamp : {summary, results})
                    if (stamp <= samples_at) before_samples = std::max(before_samples, stamp);
                f.add("samples", samples_at > 0 ? std::max(0.0, samples_at - before_samples) : 0);
                f.add("summary", summary - std::max(rep, samples_at < summary ? samples_at : 0));
                f.add("results", results - summary);
                f.add("peak", value_after(line, "peak_kb=") / 1024);
                if (!kernel.empty() && mode == "random") {
                    const std::string k =
                        run_and_read("'" + kernel + "' '" + data + "' " + std::to_string(replicates) + " " +
                                     std::to_string(threads) + " intervals");
                    f.add("kernel", value_after(k, "replicates "));
                    f.add("kpeak", value_after(k, "peakRSS=") / 1024);
                    f.add("cmd/k", value_after(line, "command=") / value_after(k, "replicates "));
                    f.add("repl/k", (rep - prep) / value_after(k, "replicates "));
                }
            }
            command_of[cohort_kind + " " + mode] = f["command"];
            std::printf("%-16s %7.3f %6.3f %6.3f %8.3f %7.3f %7.3f %7.0f", (cohort_kind + " " + mode).c_str(),
                        f["command"], f["prep"], f["repl"], f["samples"], f["summary"], f["results"],
                        f["peak"]);
            if (compared && mode == "random")
                std::printf(" %7.3f %7.2f %7.2f %6.0f", f["kernel"], f["cmd/k"], f["repl/k"], f["kpeak"]);
            std::printf("\n");
            std::fflush(stdout);
        }
        if (command_of.count(cohort_kind + " random") && command_of.count(cohort_kind + " same"))
            std::printf("%-16s same/random %.2f\n", cohort_kind.c_str(),
                        command_of[cohort_kind + " same"] / command_of[cohort_kind + " random"]);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
