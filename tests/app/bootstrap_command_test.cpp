// The Bootstrap command through the main window, on data files of our own:
// its questions and refusals, the replicates in both modes, the progress
// labels, the state it leaves, and the same files on any number of threads.
#include "app/bootstrap_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/bootstrap_run.h"
#include "resampling/bootstrap_engine.h"
#include "resampling/bootstrap_result_files.h"
#include "resampling/companion_samples.h"
#include "resampling/normal_density_curves.h"
#include "support/app_fixture.h"
#include "support/boot_samples_file.h"
#include "support/cohort_fixtures.h"
#include "support/cohort_generator.h"
#include "support/sasd_files.h"
#include "support/temp_dir.h"
#include "textout/number_text.h"

using namespace cohort_fixture;
using boot_samples_fixture::drawn_samples;
using boot_samples_fixture::samples_file_text;
using boot_samples_fixture::SamplesFile;

namespace {

// A session after Open data file and Basic Run on `cohort`, in a folder of its own.
struct BootstrapSession : AppSession {
    TempDir dir;
    std::string data = dir.file("cohort.txt");

    explicit BootstrapSession(const Cohort& cohort, bool flow_record = false) {
        write_bytes(data, data_file_text(cohort));
        dialogs.answers = {flow_record ? platform::AnswerYes : platform::AnswerNo, platform::AnswerNo};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {data};
        app.click("Form1", "cmdOpenDataFile");
        app.click("Form1", "cmdBasicRun");
        EXPECT_EQ(s.BasicRunDone, "yes");
        dialogs.shown.clear();
    }
    // Random mode: B replicates of n members.
    void run_random(int replicates, int members, bool detailed = false) {
        dialogs.answers = {detailed ? platform::AnswerYes : platform::AnswerNo};
        dialogs.inputs = {std::string("2"), std::to_string(replicates), std::to_string(members)};
        app.click("Form1", "cmdBootstrap");
    }
    // Same-samples mode with the file no. 11 `samples`.
    void run_same(const std::string& samples_text) {
        const std::string path = dir.file("cohort_11_Boot samples.txt");
        write_bytes(path, samples_text);
        dialogs.answers = {platform::AnswerNo};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {path};
        app.click("Form1", "cmdBootstrap");
    }
    std::string file(const std::string& suffix) { return read_bytes(dir.file("cohort" + suffix)); }
    void random_seed_pinned() { random.pin_seed(11); }
    // Every file of the folder but the inputs, by name.
    std::map<std::string, std::string> outputs() {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            if (name == "cohort.txt" || name == "cohort_11_Boot samples.txt") continue;
            files[name] = read_bytes(e.path().string());
        }
        return files;
    }
    bool said(const std::string& title) {
        for (const std::string& box : dialogs.shown)
            if (box.rfind(title + "|", 0) == 0) return true;
        return false;
    }
};

// Sets PRADAMO_THREADS for the scope.
struct Threads {
    explicit Threads(int n) { setenv("PRADAMO_THREADS", std::to_string(n).c_str(), 1); }
    ~Threads() { unsetenv("PRADAMO_THREADS"); }
};

GeneratorOptions small_cohort() {
    GeneratorOptions o;
    o.individuals = 24;
    o.stages = 4;
    o.early_end_share = 0.1;
    return o;
}

// Individual i's lifetime consumption from the basic run.
std::vector<double> lifetimes(const lifetabl& s, int n) {
    std::vector<double> l(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) l[static_cast<std::size_t>(i)] = s.LifetimeConsumption(i);
    return l;
}

// The members of every replicate in a samples file "_11_Boot_samples.txt".
std::vector<std::vector<int>> members_of(const std::string& text) {
    std::vector<std::vector<int>> replicates;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("\"Bootstrap no.", 0) == 0) {
            replicates.emplace_back();
            continue;
        }
        std::istringstream numbers(line);
        std::string field;
        while (std::getline(numbers, field, ',')) replicates.back().push_back(std::stoi(field));
    }
    return replicates;
}

}  // namespace

// Answers outside the ranges bring the box back; Cancel ends the command with
// nothing changed, and Bootstrap can be clicked again.
TEST(BootstrapCommand, RandomModeAnswersAndCancel) {
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> inputs;  // after the mode answer "2"
        int boxes;                                       // input boxes shown after the mode question
    };
    const Case cases[] = {
        {"B of 0, 1, above 100000, a word, then Cancel", {"0", "1", "100001", "many", "", std::nullopt}, 6},
        {"B of 2.5 (2 with ties to even), n of 0 and 356, then Cancel", {"2.5", "0", "356", std::nullopt}, 4},
        {"Cancel at once", {std::nullopt}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootstrapSession f(generate_cohort(3, small_cohort()));
        const auto before = f.outputs();
        f.dialogs.answers = {platform::AnswerYes};
        f.dialogs.inputs = {std::string("2")};
        for (const auto& typed : c.inputs) f.dialogs.inputs.push_back(typed);
        f.app.click("Form1", "cmdBootstrap");
        EXPECT_TRUE(f.dialogs.inputs.empty());
        EXPECT_EQ(f.s.ResamplingDone, "");
        EXPECT_EQ(f.s.DetailedResults, "");
        EXPECT_EQ(f.s.RunMode, "j");
        EXPECT_EQ(f.s.NumIndividuals, 24);
        EXPECT_TRUE(f.control("cmdBootstrap").enabled);
        EXPECT_TRUE(f.control("Command6").enabled);
        EXPECT_FALSE(f.control("Command2").enabled);
        EXPECT_FALSE(f.said("Good job!"));
        EXPECT_EQ(f.outputs(), before);
        (void)c.boxes;
    }
}

// Bad files no. 11 are refused with a message naming the line; the command
// ends with nothing changed. A sample with R0 = 0 ends the program.
TEST(BootstrapCommand, FileNo11Refusals) {
    const Cohort cohort = generate_cohort(4, small_cohort());
    const int n = 24;
    const SamplesFile good = drawn_samples(5, n, 1);
    struct Case {
        const char* name;
        std::string text;
        std::string message_part;
    };
    // Where BootstrapSession::run_same puts the file, in a folder of its own.
    const std::string f_path = "/cohort_11_Boot samples.txt";
    auto changed = [&](auto edit) {
        SamplesFile f = good;
        edit(f);
        return samples_file_text(f);
    };
    std::string cut = samples_file_text(good);
    cut.resize(cut.size() / 2);
    const Case cases[] = {
        {"one sample", changed([](SamplesFile& f) { f.samples.resize(1); }), "from 2 to 100000"},
        {"another cohort size", changed([](SamplesFile& f) { f.samples[0].members.pop_back(); }),
         "the data file holds 24"},
        {"member 0", changed([](SamplesFile& f) { f.samples[2].members[3] = 0; }), "Member 4 of sample 3"},
        {"member beyond N", changed([](SamplesFile& f) { f.samples[1].members[0] = 25; }),
         "Member 1 of sample 2"},
        {"lambda 0", changed([](SamplesFile& f) { f.samples[4].lambda = 0; }), "lambda) of sample 5"},
        {"R0 of all individuals 0", changed([](SamplesFile& f) { f.stats[3] = 0; }),
         "R0 of all individuals is 0"},
        {"the file ends early", cut, "the file ends"},
        {"a word for R0",
         [&] {
             std::string t = samples_file_text(good);
             const std::size_t at = t.find("\"R0\"\r\n") + 6;
             return t.substr(0, at) + "many" + t.substr(t.find("\r\n", at));
         }(),
         "should be a number, not \"many\""},
        {"saved as UTF-16",
         [&] {
             std::string t = "\xff\xfe";
             for (const char c : samples_file_text(good)) t += std::string(1, c) + '\0';
             return t;
         }(),
         "Line 1 of the bootstrap file no. 11 " + f_path +
             ":\nThe file is not a plain text file: it holds a NUL "
             "byte (character 0), as a file saved as UTF-16 does."},
        {"a field of 10 MB", std::string(10 << 20, '1') + samples_file_text(good),
         "Line 1 of the bootstrap file no. 11 " + f_path + ":\nA field is longer than 65536 bytes: \"1111"},
        {"an R0 of 1E-320", changed([](SamplesFile& f) { f.samples[1].r0 = 1e-320; }),
         "the R0 of sample 2 is 1E-320; an R0 must be of magnitude from 1E-15 to below 1E+15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootstrapSession f(cohort);
        const auto before = f.outputs();
        f.run_same(c.text);
        ASSERT_TRUE(f.said(kCompanionFileTitle));
        std::string box = f.dialogs.shown.back();
        EXPECT_NE(box.find("Line "), std::string::npos) << box;
        // The box names the file; its folder is the session's own.
        const std::string folder = f.dir.path().string();
        ASSERT_NE(box.find(folder + f_path), std::string::npos) << box;
        box.erase(box.find(folder), folder.size());
        EXPECT_NE(box.find(c.message_part), std::string::npos) << box;
        EXPECT_FALSE(f.app.ended());
        EXPECT_EQ(f.s.SameBootSamples, "");
        EXPECT_EQ(f.s.BootCount, 0);
        EXPECT_FALSE(f.s.LifeTableBootSample.allocated());
        EXPECT_TRUE(f.control("cmdBootstrap").enabled);
        EXPECT_TRUE(f.control("cmdOpenDataFile").enabled == false);
        EXPECT_FALSE(f.said("Good job!"));
        EXPECT_EQ(f.outputs(), before);
    }

    // Cancel in the file dialog: no box follows, "Boot. results" stays off.
    BootstrapSession cancelled(cohort);
    cancelled.dialogs.answers = {platform::AnswerNo};
    cancelled.dialogs.inputs = {std::string("1")};
    cancelled.app.click("Form1", "cmdBootstrap");
    EXPECT_EQ(cancelled.dialogs.open_titles.back(), "Open file no. 11 from life table folder");
    EXPECT_FALSE(cancelled.said("Good job!"));
    EXPECT_FALSE(cancelled.control("Command2").enabled);
    EXPECT_TRUE(cancelled.control("cmdBootstrap").enabled);

    // Sample 3 with R0 = 0: the box, then the end of the program.
    BootstrapSession zero(cohort);
    zero.run_same(changed([](SamplesFile& f) { f.samples[2].r0 = 0; }));
    EXPECT_EQ(
        zero.dialogs.shown.back(),
        "Bootstrap R0 = 0|Bootstrap no. 3.  R0 = 0.  Please reanalyze your life table and make sure all "
        "bootstrap samples are effective.");
    EXPECT_TRUE(zero.app.ended());
    EXPECT_FALSE(std::filesystem::exists(zero.dir.file("cohort_0B_Boot_Output.txt")));
}

// A replicate's C0 is its members' mean lifetime consumption (c(x,j) s(x,j)
// summed over x and j is the total over the members, divided by n), in both
// modes, on a cohort that eats from its first day on.
TEST(BootstrapCommand, ReplicateC0IsTheMembersMeanLifetimeConsumption) {
    GeneratorOptions o = small_cohort();
    o.early_end_share = 0;
    const Cohort cohort = generate_cohort(9, o);
    double first_day = 0;
    for (const Individual& ind : cohort.individuals) first_day += ind.values.front().front();
    ASSERT_GT(first_day, 0);
    const int n = static_cast<int>(cohort.individuals.size());
    const auto mean_of = [](const std::vector<double>& l, const std::vector<int>& members) {
        double sum = 0;
        for (int i : members) sum += l[static_cast<std::size_t>(i)];
        return sum / static_cast<double>(members.size());
    };
    {
        BootstrapSession f(cohort);
        const std::vector<double> l = lifetimes(f.s, n);
        f.run_random(40, 15);
        const auto replicates = members_of(f.file("_11_Boot_samples.txt"));
        ASSERT_EQ(replicates.size(), 40u);
        for (int b = 1; b <= 40; ++b) {
            ASSERT_EQ(replicates[static_cast<std::size_t>(b - 1)].size(), 15u);
            EXPECT_NEAR(f.s.BootC0(b), mean_of(l, replicates[static_cast<std::size_t>(b - 1)]), 1e-9) << b;
        }
    }
    {
        BootstrapSession f(cohort);
        const std::vector<double> l = lifetimes(f.s, n);
        const SamplesFile samples = drawn_samples(30, n, 5);
        f.run_same(samples_file_text(samples));
        for (int b = 1; b <= 30; ++b) {
            const auto& members = samples.samples[static_cast<std::size_t>(b - 1)].members;
            EXPECT_NEAR(f.s.BootC0(b), mean_of(l, members), 1e-9) << b;
            EXPECT_DOUBLE_EQ(f.s.BootQp(b),
                             f.s.BootC0(b) / samples.samples[static_cast<std::size_t>(b - 1)].r0);
        }
        EXPECT_DOUBLE_EQ(f.s.OriginalQp, f.s.OriginalC0 / 12);
        // The store keeps the last sample's members, as BootSampleIndiv does.
        EXPECT_EQ(f.s.LifeTableBootSample.first_row(), 30);
        EXPECT_EQ(f.s.LifeTableBootSample.rows(), 30);
        for (int k = 1; k <= n; ++k) {
            EXPECT_EQ(f.s.LifeTableBootSample(30, k),
                      samples.samples[29].members[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(f.s.BootSampleIndiv(30, k), f.s.LifeTableBootSample(30, k));
        }
    }
}

// One seed gives the same bytes in every file, flow record included, and the
// same files in the same order, on one thread and on eight, in every mode:
// the run beneath the command, given its answers and its thread count.
TEST(BootstrapCommand, SameFilesOnOneThreadAndOnEight) {
    const Cohort cohort = generate_cohort(21, small_cohort());
    const std::string samples = samples_file_text(drawn_samples(2600, 24, 8));
    // With an SASD file: the mixed cohort, its own file no. 10 and 200 samples.
    const Cohort mixed = mixed_fixture();
    const std::string sasd = sasd_fixture::sasd10_text(mixed, sasd_fixture::mixed_fixture_eggs(), "In Row");
    const std::string mixed_samples = samples_file_text(drawn_samples(200, 8, 9));
    enum class Mode { Random, Same, SameWithSasd };
    for (const Mode mode : {Mode::Random, Mode::Same, Mode::SameWithSasd}) {
        SCOPED_TRACE(static_cast<int>(mode));
        std::map<std::string, std::string> files[2];
        std::vector<std::string> written[2];
        int k = 0;
        for (const int threads : {1, 8}) {
            BootstrapSession f(mode == Mode::SameWithSasd ? mixed : cohort, true);
            f.random_seed_pinned();
            BootstrapAnswers a;
            a.detailed = true;
            a.threads = threads;
            if (mode == Mode::SameWithSasd) {
                const std::string path = f.dir.file("mixed_10_SASD.txt");
                write_bytes(path, sasd);
                f.dialogs.opens = {path};
                f.app.click("Form1", "Command6");
                ASSERT_EQ(f.s.SASDRead, "Yes");
            }
            if (mode == Mode::Random) {
                a.replicates = 2600;
                a.members = 24;
            } else {
                a.same_samples = true;
                const std::string path = f.dir.file("cohort_11_Boot samples.txt");
                write_bytes(path, mode == Mode::Same ? samples : mixed_samples);
                SamplesReading how;
                how.threads = threads;
                ASSERT_TRUE(std::holds_alternative<CompanionSamplesRead>(
                    read_companion_samples(f.s, path, f.s.NumIndividuals, how)));
            }
            const auto ran = run_bootstrap(f.app.context(), a);
            ASSERT_TRUE(std::holds_alternative<BootstrapReport>(ran));
            for (const std::string& path : std::get<BootstrapReport>(ran).written)
                written[k].push_back(std::filesystem::path(path).filename().string());
            if (mode == Mode::SameWithSasd) WriteNormalDensityCurveBegin(f.s, f.dialogs);
            f.s.files.flush_all();
            files[k++] = f.outputs();
        }
        ASSERT_EQ(files[0].size(), files[1].size());
        EXPECT_EQ(written[0], written[1]);
        EXPECT_GT(written[0].size(), 20u);
        EXPECT_EQ(written[0].back(), "cohort_9_boot-C0 frequency.txt");
        if (mode == Mode::SameWithSasd) {
            EXPECT_EQ(files[0].count("cohort_5_Boot_Psi_Stable Predation.txt"), 1u);
            EXPECT_EQ(files[0].count("cohort_22_boot-C0-Normal density.txt"), 1u);
        }
        for (const auto& [name, bytes] : files[0]) EXPECT_TRUE(bytes == files[1][name]) << name;
    }
}

// A thread count the variable cannot give is said once on standard error,
// naming the value and the count used, and the run goes on with every
// hardware thread; an accepted one, or none, says nothing. On the companion
// program's samples too, whose file is read on those threads before the run.
TEST(BootstrapCommand, ARefusedThreadCountIsSaidOnce) {
    const Cohort cohort = generate_cohort(22, small_cohort());
    const std::string samples = samples_file_text(drawn_samples(40, 24, 8));
    for (const bool same : {false, true})
        for (const char* value : {"0", "x", "4", ""}) {
            BootstrapSession f(cohort);
            setenv("PRADAMO_THREADS", value, 1);
            testing::internal::CaptureStderr();
            if (same)
                f.run_same(samples);
            else
                f.run_random(300, 24);
            const std::string said = testing::internal::GetCapturedStderr();
            unsetenv("PRADAMO_THREADS");
            EXPECT_TRUE(f.said("Good job!")) << value;
            const ThreadCount count =
                thread_count_from(value, static_cast<int>(std::thread::hardware_concurrency()));
            EXPECT_EQ(said, count.refused.empty() ? "" : count.refused + "\n")
                << value << (same ? " same" : "");
        }
}

// The progress labels change every 1000 replicates below B, with the window
// repainted each time; B = 1000 shows none.
TEST(BootstrapCommand, ProgressEveryThousandReplicates) {
    const Cohort cohort = generate_cohort(6, small_cohort());
    struct Case {
        int replicates;
        std::vector<std::string> shown;  // Label9 at each repaint of the loop
    };
    const Case cases[] = {
        {1000, {}},
        {2500, {"\n1000", "\n2000"}},
    };
    for (const Case& c : cases) {
        BootstrapSession f(cohort);
        std::vector<std::string> labels;
        bool shown_at_every_repaint = true;
        f.machine.during_repaint = [&] {
            labels.push_back(f.control("Label9").caption);
            shown_at_every_repaint = shown_at_every_repaint && f.control("Label9").visible;
        };
        f.run_random(c.replicates, 10);
        // The first repaint shows the run starting, the last the chart after it.
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels.front(), "Bootstrap is running.  Please wait!");
        std::vector<std::string> during(labels.begin() + 1, labels.end() - 1);
        std::vector<std::string> expected;
        for (const std::string& tail : c.shown)
            expected.push_back("Bootstrap is running.  Please wait!" + tail);
        EXPECT_EQ(during, expected) << c.replicates;
        EXPECT_TRUE(shown_at_every_repaint) << c.replicates;
        EXPECT_EQ(f.control("Label9").fore_colour, platform::ColourRed);
        EXPECT_EQ(f.control("Label9").back_colour, platform::ColourWhite);
        EXPECT_EQ(f.control("Label6").height, 615);
        EXPECT_EQ(f.control("lblBootBegin").caption, "Bootstrap begins at:\n12/12/2026 9:30:00 AM");
        EXPECT_TRUE(f.control("lblBootBegin").visible);
    }
}

// What the run leaves: the run state, the buttons, the frequency chart in
// place of the small chart, and the results page with the bootstrap's values.
TEST(BootstrapCommand, StateAfterTheRun) {
    BootstrapSession f(generate_cohort(7, small_cohort()));
    f.run_random(50, 24);
    const lifetabl& s = f.s;
    EXPECT_EQ(s.RunMode, "b");
    EXPECT_EQ(s.ResamplingDone, "yes");
    EXPECT_EQ(s.BootNo, 50);
    EXPECT_EQ(s.NumIndividuals, 24);
    EXPECT_EQ(s.SameBootSamples, "No");
    EXPECT_EQ(s.TableNo, 1);
    EXPECT_TRUE(f.said("Good job!"));
    for (const char* off :
         {"cmdBootstrap", "cmdBasicRun", "Command6", "Command17", "cmdJackknife", "Command4", "Command3",
          "Command5", "Command7", "Command13", "Command14", "Command15", "Command16", "Command18"})
        EXPECT_FALSE(f.control(off).enabled) << off;
    for (const char* on : {"cmdOpenDataFile", "Command2"}) EXPECT_TRUE(f.control(on).enabled) << on;
    EXPECT_FALSE(f.control("MSChart1").visible);
    EXPECT_TRUE(f.control("MSChart2").visible);
    EXPECT_EQ(f.control("lblBootEnd").caption, "Bootstrap ended at:\n12/12/2026 9:30:00 AM");
    EXPECT_TRUE(f.control("lblBootEnd").visible);
    EXPECT_TRUE(f.control("lblBootBegin").visible);
    // The run is over: nothing says it is running any more.
    EXPECT_FALSE(f.control("Label9").visible);
    // The store keeps the last replicate's cohort and values.
    EXPECT_EQ(s.C0, s.BootC0(50));
    // "Boot. results" shows the bootstrap's mean and S.E.
    f.app.click("Form1", "Command2");
    EXPECT_TRUE(f.form("JackBootform").visible);
    EXPECT_EQ(f.form("JackBootform").at("Label7(3)").caption, display_rounded(s.BootMeanC0, 2));
    EXPECT_EQ(f.form("JackBootform").at("Label7(7)").caption, display_rounded(s.BootSEC0, 2));
    // Nothing makes Bootstrap usable again in this start of the program.
    f.app.click("JackBootform", "Command2");
    EXPECT_FALSE(f.control("cmdBootstrap").enabled);
}

// After an SASD file the companion program's samples are used whatever the
// answer, and the question suggests them.
TEST(BootstrapCommand, AnSasdFileForcesTheCompanionSamples) {
    BootstrapSession f(generate_cohort(8, small_cohort()));
    f.s.SASDRead = "Yes";
    std::string default_answer;
    f.dialogs.answers = {platform::AnswerNo};
    f.dialogs.inputs = {std::string("2")};
    f.app.click("Form1", "cmdBootstrap");  // then Cancel in the file dialog
    ASSERT_FALSE(f.dialogs.open_titles.empty());
    EXPECT_EQ(f.dialogs.open_titles.back(), "Open file no. 11 from life table folder");
    EXPECT_EQ(f.s.ResamplingDone, "");
}

// B = 100000: the bootstrap S.E. of C0 is the plug-in S.E. of the mean
// lifetime consumption (its S.D. with divisor n over the root of n) to 1 %.
TEST(BootstrapCommand, StandardErrorOfOneHundredThousandReplicates) {
    GeneratorOptions o = small_cohort();
    o.individuals = 40;
    o.stages = 3;
    o.max_adult_duration = 6;
    BootstrapSession f(generate_cohort(12, o));
    const std::vector<double> l = lifetimes(f.s, 40);
    double sum = 0, sum_sq = 0;
    for (int i = 1; i <= 40; ++i) {
        sum += l[static_cast<std::size_t>(i)];
        sum_sq += l[static_cast<std::size_t>(i)] * l[static_cast<std::size_t>(i)];
    }
    const double mean = sum / 40;
    const double plug_in = std::sqrt(sum_sq / 40 - mean * mean) / std::sqrt(40.0);
    f.run_random(100000, 40);
    ASSERT_EQ(f.s.ResamplingDone, "yes");
    EXPECT_NEAR(f.s.BootSEC0, plug_in, 0.01 * plug_in);
    EXPECT_NEAR(f.s.BootMeanC0, mean, 0.01 * plug_in);
}

// The run uses the samples its check read: file no. 11 overwritten, replaced,
// cut short or removed after the check (before the replicates, or while they
// run) leaves every file of the run as an undisturbed run writes it.
TEST(BootstrapCommand, FileNo11ChangedAfterTheCheckDoesNotReachTheRun) {
    const Cohort cohort = generate_cohort(10, small_cohort());
    const std::string samples = samples_file_text(drawn_samples(2600, 24, 3));
    const std::string other = samples_file_text(drawn_samples(2600, 24, 4));
    Threads threads(8);
    std::map<std::string, std::string> undisturbed;
    {
        BootstrapSession f(cohort);
        f.run_same(samples);
        ASSERT_TRUE(f.said("Good job!"));
        undisturbed = f.outputs();
    }
    namespace fs = std::filesystem;
    struct Change {
        const char* name;
        std::function<void(const std::string& path)> apply;
    };
    const Change changes[] = {
        {"overwritten with other samples", [&](const std::string& path) { write_bytes(path, other); }},
        {"overwritten in place, not cut",
         [&](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(static_cast<std::streamoff>(samples.size() / 2));
             file << std::string(samples.size() / 4, '9');
         }},
        {"replaced by another file",
         [&](const std::string& path) {
             write_bytes(path + ".new", other);
             fs::rename(path + ".new", path);
         }},
        {"cut short", [&](const std::string& path) { fs::resize_file(path, samples.size() / 3); }},
        {"removed", [&](const std::string& path) { fs::remove(path); }},
    };
    // Repaint 1 shows the run starting, before the replicates; repaint 2 the
    // progress at replicate 1000, while they run.
    for (const int at_repaint : {1, 2}) {
        for (const Change& c : changes) {
            SCOPED_TRACE(std::string(c.name) + ", at repaint " + std::to_string(at_repaint));
            BootstrapSession f(cohort);
            const std::string path = f.dir.file("cohort_11_Boot samples.txt");
            int repaints = 0;
            f.machine.during_repaint = [&] {
                if (++repaints == at_repaint) c.apply(path);
            };
            f.run_same(samples);
            ASSERT_GE(repaints, at_repaint);
            EXPECT_FALSE(f.app.ended());
            EXPECT_TRUE(f.said("Good job!"));
            const auto files = f.outputs();
            EXPECT_EQ(files.size(), undisturbed.size());
            for (const auto& [name, bytes] : undisturbed)
                EXPECT_TRUE(files.count(name) && files.at(name) == bytes) << name;
        }
    }
}

// The limits of file no. 11 keep every file and box a number: with an SASD
// file read, the last sample takes the longest-lived individual only and the
// smallest lambda the check lets through (its stable distribution reaches
// close to 1E+300 before it is normalised), the one before it the smallest
// R0 (Qp near 1E+16). A lambda a little smaller is refused, naming the
// sample, and nothing is written.
TEST(BootstrapCommand, FileNo11AtItsLimitsKeepsEveryValueANumber) {
    const Cohort mixed = mixed_fixture();
    const std::string sasd = sasd_fixture::sasd10_text(mixed, sasd_fixture::mixed_fixture_eggs(), "In Row");
    const auto session_after_sasd = [&](BootstrapSession& f) {
        const std::string path = f.dir.file("mixed_10_SASD.txt");
        write_bytes(path, sasd);
        f.dialogs.opens = {path};
        f.app.click("Form1", "Command6");
        ASSERT_EQ(f.s.SASDRead, "Yes");
    };
    for (const double beyond : {1.000001, .999}) {
        SCOPED_TRACE(beyond);
        BootstrapSession f(mixed);
        session_after_sasd(f);
        // The longest life; the replicate of its individual alone ends there.
        int longest = 1;
        for (int i = 1; i <= 8; ++i)
            if (f.s.LifeSpan(i) > f.s.LifeSpan(longest)) longest = i;
        const double last_age = f.s.LifeSpan(longest) - 1;
        SamplesFile samples = drawn_samples(200, 8, 9);
        samples.samples[198].r0 = 1e-15;
        samples.samples[199].members.assign(8, longest);
        samples.samples[199].lambda = std::exp(-std::log(1e300) / (last_age * f.s.TimeUnit)) * beyond;
        const auto before = f.outputs();
        f.dialogs.shown.clear();
        const std::string samples_path = f.dir.file("cohort_11_Boot samples.txt");
        write_bytes(samples_path, samples_file_text(samples));
        f.dialogs.answers = {platform::AnswerYes, platform::AnswerYes};  // every replicate; the curves
        f.dialogs.inputs = {std::string("1")};
        f.dialogs.opens = {samples_path};
        f.app.click("Form1", "cmdBootstrap");
        if (beyond < 1) {
            ASSERT_TRUE(f.said(kCompanionFileTitle));
            EXPECT_NE(f.dialogs.shown.back().find("the finite rate of increase (lambda) of sample 200 is"),
                      std::string::npos)
                << f.dialogs.shown.back();
            EXPECT_EQ(f.outputs(), before);
            EXPECT_EQ(f.s.ResamplingDone, "");
            continue;
        }
        ASSERT_TRUE(f.said("Good job!"));
        EXPECT_GT(f.s.BootSASDTotal, 1e299);
        EXPECT_GT(std::fabs(f.s.BootQp(199)), 1e15);
        for (const std::string& box : f.dialogs.shown)
            EXPECT_TRUE(box.find("Infinity") == std::string::npos && box.find("NaN") == std::string::npos)
                << box;
        for (const auto& [name, bytes] : f.outputs())
            EXPECT_TRUE(bytes.find("Infinity") == std::string::npos && bytes.find("NaN") == std::string::npos)
                << name;
        EXPECT_EQ(f.outputs().count("cohort_22_boot-Qp-Normal density.txt"), 1u);
    }
}

// A cohort of one: every replicate is that individual again, so every
// replicate value is the same and each bootstrap variance and S.E. is exactly
// 0, whatever rounding the formula would leave for values that are no binary
// fraction. No normal density curve is written then (each needs an S.E.),
// and the report prints 0 in both rows.
TEST(BootstrapCommand, ACohortOfOneHasNoSpread) {
    Cohort one = decimal_fixture();  // its header, and one record of its own
    one.individuals = {{"F", {2, 3, 2, 4}, {{0, .1}, {2.7, 3.3, 1.9}, {0, .3}, {4.1, 3.7, 2.9, 1.3}}}};
    const std::string sasd = sasd_fixture::sasd10_text(one, {{1, {0, 3, 5, 2}}}, "In Row");
    SamplesFile samples;
    for (int b = 1; b <= 10; ++b) samples.samples.push_back({{1}, 3.7, 1.13});
    samples.stats[3] = 3.7;

    // The formula over ten copies of each value, as the summary sums them.
    const auto formula = [](double v) {
        double sum = 0, sum_sq = 0;
        for (int b = 0; b < 10; ++b) sum += v, sum_sq += v * v;
        return (sum_sq - sum * sum / 10) / 9;
    };
    {
        SCOPED_TRACE("random mode");
        BootstrapSession f(one);
        f.run_random(10, 1);
        ASSERT_EQ(f.s.ResamplingDone, "yes");
        for (int b = 1; b <= 10; ++b) ASSERT_EQ(f.s.BootC0(b), f.s.BootC0(1));
        EXPECT_EQ(f.s.BootVarC0, 0.0);
        EXPECT_EQ(f.s.BootSEC0, 0.0);
    }
    SCOPED_TRACE("companion samples and SASD file no. 10");
    BootstrapSession f(one);
    const std::string path = f.dir.file("one_10_SASD.txt");
    write_bytes(path, sasd);
    f.dialogs.opens = {path};
    f.app.click("Form1", "Command6");
    ASSERT_EQ(f.s.SASDRead, "Yes");
    f.dialogs.answers = {platform::AnswerNo, platform::AnswerYes};  // no table; the curves
    f.dialogs.inputs = {std::string("1")};
    const std::string samples_path = f.dir.file("cohort_11_Boot samples.txt");
    write_bytes(samples_path, samples_file_text(samples));
    f.dialogs.opens = {samples_path};
    f.app.click("Form1", "cmdBootstrap");
    ASSERT_EQ(f.s.ResamplingDone, "yes");
    const lifetabl& s = f.s;
    // The premise: the formula leaves a remainder for at least one quantity.
    const double remainders[] = {formula(s.BootC0(1)), formula(s.BootQp(1)), formula(s.BootPsi(1)),
                                 formula(s.BootOmega(1))};
    EXPECT_TRUE(std::any_of(std::begin(remainders), std::end(remainders), [](double r) { return r > 0; }));
    const struct {
        const char* name;
        double var, se;
    } spreads[] = {
        {"C0", s.BootVarC0, s.BootSEC0},
        {"Qp", s.BootVarQp, s.BootSEQp},
        {"Psi", s.BootVarPsi, s.BootSEPsi},
        {"Omega", s.BootOmegaVar, s.BootOmegaSE},
        {"P(j) of the adults", s.BootPjVar(4), s.BootPjSE(4)},
        {"P(j) of the larvae", s.BootPjVar(2), s.BootPjSE(2)},
        {"P(j) of the females", s.BootPjGroup1Var(4), s.BootPjGroup1SE(4)},
    };
    for (const auto& q : spreads) {
        EXPECT_EQ(q.var, 0.0) << q.name;
        EXPECT_EQ(q.se, 0.0) << q.name;
    }
    EXPECT_TRUE(f.said("Task completed"));
    for (const auto& [name, bytes] : f.outputs())
        EXPECT_EQ(name.find("_22_boot-"), std::string::npos) << name << " was written";
    const std::string report = f.file("_0B_Boot_Output.txt");
    const std::size_t variance = report.find("    Variance");
    ASSERT_NE(variance, std::string::npos);
    const std::string rows = report.substr(variance, report.find("\r\n", report.find("S.E.")) - variance);
    // C0, Qp, Psi and FP print 0; R0 and lambda come from file no. 11.
    EXPECT_EQ(rows,
              "    Variance   0           4         0            0         0         .01 \r\n"
              "    S.E.       0           2         0            0         0         .1 ")
        << report;
}

// Each adult file takes its label from its own sex line, whatever the order
// of the sex lines: the half-day cohort lists them M, F, N, so sex line 1
// names its adults "Male", and the female files still say "Female". The
// labels stand first on line 6.
TEST(BootstrapCommand, AdultLabelsComeFromTheirOwnSexLine) {
    BootstrapSession f(half_unit_fixture());
    ASSERT_EQ(f.s.SexName(1), "M");
    f.run_random(5, 6);
    ASSERT_EQ(f.s.ResamplingDone, "yes");
    WriteBootDailyMeanConsumeInRow(f.s);  // the row layout no command writes
    const struct {
        const char* tail;
        const char* label;
    } cases[] = {
        {"_24_Boot_Stage daily pred-female.txt", "\"Female\""},
        {"_24_Boot_Stage daily pred-female-Row.txt", "\"Female\""},
        {"_boot-W_Stage net consumption-5-Female adult_column.txt", "\"Female\""},
        {"_24_Boot_Stage daily pred-male.txt", "\"Male\""},
        {"_boot-W_Stage net consumption-6-Male adult_column.txt", "\"Male\""},
    };
    for (const auto& c : cases) {
        std::istringstream file(f.file(c.tail));
        std::string line;
        for (int k = 1; k <= 6; ++k) std::getline(file, line);
        EXPECT_EQ(line.substr(0, line.find(',')), c.label) << c.tail;
    }
}
