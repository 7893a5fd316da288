// The bootstrap's result files from a store filled by hand: the batch's
// order and names, the files byte for byte, every family's write condition,
// the row layouts, the C0 frequency file, and the same bytes on any number
// of threads.
#include "resampling/bootstrap_result_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "resampling/bootstrap_files_store.h"
#include "resampling/bootstrap_stage_files.h"
#include "textout/writers.h"

namespace {

// The five value files in batch order; the write-conditions test drops every one but the first,
// the C0 file, whenever SASDRead is not exactly "Yes".
const std::vector<std::string> kValueFiles = {
    "_4_Boot_C0.txt", "_5_Boot_Psi_Stable Predation.txt", "_6_Boot_Omega_Finite predation.txt",
    "_7_Boot_Qp.txt", "_7a_Boot_Qp with serial no.txt",
};

// Every file of the fixture's run, in the order they are written.
const std::vector<std::string> kAllFiles = {
    "_4_Boot_C0.txt",
    "_5_Boot_Psi_Stable Predation.txt",
    "_6_Boot_Omega_Finite predation.txt",
    "_7_Boot_Qp.txt",
    "_7a_Boot_Qp with serial no.txt",
    "_boot-U_1_Egg duration_column.txt",
    "_boot-U_2_Larv duration_column.txt",
    "_boot-U_3_Adult duration_column.txt",
    "_boot-X1_Stage consumption per survived insect Pj_2_Larv.txt",
    "_boot-X1_Stage consumption per survived insect Pj_3_Adult.txt",
    "_boot-X1_Stage consumption per survived insect Pj_4_Female adult.txt",
    "_boot-X1_Stage consumption per survived insect Pj_6_Preadult.txt",
    "_boot-X_Stage consumption per Enterred insect Uj_2_Larv_column.txt",
    "_boot-X_Stage consumption per Enterred insect Uj_3_Adult_column.txt",
    "_boot-X_Stage consumption per Enterred insect Uj_4_Female adult_column.txt",
    "_boot-X_Stage consumption per Enterred insect Uj_6_Preadult_column.txt",
    "_boot-Y_Stage consumption_Sex_F_2_Larv_column.txt",
    "_boot-Y_Stage consumption_Sex_F_3_Adult_column.txt",
    "_boot-Y_Stage consumption_Sex_N_2_Larv_column.txt",
    "_boot-Y_Stage consumption_Sex_M_2_Larv_column.txt",
    "_boot-Y_Stage consumption_Sex_M_3_Adult_column.txt",
    "_boot-V_2_Egg-to-Larv (preadult) duration_column.txt",
    "_boot-V_3_Egg-to-Adult duration (total longevity)_column.txt",
    "_24_Boot_Stage daily pred-2 Larv.txt",
    "_24_Boot_Stage daily pred-female.txt",
    "_24_Boot_Stage daily pred-all adults.txt",
    "_24_Boot_Stage daily pred-all preadults.txt",
    "_boot-W_Stage net consumption-1-Egg_column.txt",
    "_boot-W_Stage net consumption-2-Larv_column.txt",
    "_boot-W_Stage net consumption-3-Female adult_column.txt",
    "_boot-W_Stage net consumption-4-Male adult_column.txt",
    "_boot-W_Stage net consumption-5-All adults_column.txt",
    "_boot-W_Stage net consumption-6-Preadult_column.txt",
};

// Keeps each file's tail in batch order, so a whole batch compares against kAllFiles in one check,
// order included.
std::vector<std::string> tails_of(const std::vector<ResultFile>& batch) {
    std::vector<std::string> tails;
    for (const ResultFile& f : batch) tails.push_back(f.tail);
    return tails;
}

// Joins the gtest fixture with the store, so each TEST_F gets a fresh store and reaches s,
// written() and file() without a prefix.
struct ResultFiles : ::testing::Test, BootstrapFilesStore {};

// The batch in its fixed order; the names left in the store; the hook that
// writes Boot1StageMean's flow line runs on the calling thread once the batch
// is done, when the value files were written, whether a later file failed or
// not, and not when a value file failed.
TEST_F(ResultFiles, EveryFileInItsOrderAndTheHookAfterTheValueFiles) {
    // bootstrap_result_batch only builds the batch, so this checks which files the fixture's data
    // selects and their order before anything is written.
    EXPECT_EQ(tails_of(bootstrap_result_batch(s)), kAllFiles);

    // The set of files already on disk when the hook runs; it must equal the full set, so the hook
    // comes after the whole batch, not just the value files.
    std::set<std::string> at_hook;
    int hooks = 0;
    // Counts calls and takes a snapshot, so a second call or an early call shows up in the checks
    // below.
    const auto hook = [&] {
        ++hooks;
        at_hook = written();
    };
    // Four threads, so the order checks below hold with the work spread over several threads.
    WriteBootstrapResultFiles(s, 4, hook);
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(at_hook, std::set<std::string>(kAllFiles.begin(), kAllFiles.end()));
    EXPECT_EQ(written(), std::set<std::string>(kAllFiles.begin(), kAllFiles.end()));
    // OutFile stops at the last daily-mean file although net consumption files follow it, so those
    // later files set only OutFileTail and OutFile2.
    EXPECT_EQ(s.OutFile, s.BaseName + "_24_Boot_Stage daily pred-all preadults.txt");
    EXPECT_EQ(s.OutFileTail, "_boot-W_Stage net consumption-6-Preadult_column.txt");
    EXPECT_EQ(s.OutFile2, s.BaseName + s.OutFileTail);
    // Every output is closed by the end; closed_outputs lists full paths in closing order, which
    // must match the batch order one to one.
    EXPECT_FALSE(s.files.is_open(files::Report));
    const std::vector<std::string>& closed = s.files.closed_outputs();
    ASSERT_EQ(closed.size(), kAllFiles.size());
    for (std::size_t k = 0; k < kAllFiles.size(); ++k) EXPECT_EQ(closed[k], s.BaseName + kAllFiles[k]);

    // A folder under a file's name fails the batch at that file.
    const struct {
        // A directory made at this path makes opening the file fail, which surfaces as FileError.
        const char* folder;  // the tail a folder stands under
        // With false, SASDRead is "No", so the Psi, Omega and Qp files drop out and only the C0
        // file stays among the value files.
        bool sasd;
        // 1 when the failing file comes after the value files, 0 when a value file fails; the last
        // case fails at C0, which is written even without SASD.
        int hooks;
    } cases[] = {
        {"_boot-U_1_Egg duration_column.txt", true, 1},
        {"_7a_Boot_Qp with serial no.txt", true, 0},
        {"_boot-U_1_Egg duration_column.txt", false, 1},
        {"_4_Boot_C0.txt", false, 0},
    };
    // Each case runs on one thread and on four, and the hook count must be the same on both.
    for (const auto& c : cases) {
        for (const int threads : {1, 4}) {
            SCOPED_TRACE(std::string(c.folder) + (c.sasd ? ", SASD" : "") + ", " + std::to_string(threads));
            // A fresh store per run, so a folder from one case cannot fail another.
            BootstrapFilesStore run;
            run.s.SASDRead = c.sasd ? "Yes" : "No";
            // The folder takes the exact path BaseName + tail that the batch would open.
            std::filesystem::create_directory(run.s.BaseName + c.folder);
            int called = 0;
            // Four cases: a post-value file and the last value file with SASD, then the same
            // post-value file and the C0 file without it.
            EXPECT_THROW(WriteBootstrapResultFiles(run.s, threads, [&] { ++called; }), FileError);
            EXPECT_EQ(called, c.hooks);
        }
    }
}

TEST_F(ResultFiles, ValueFilesByteForByte) {
    // Calls the four column writers directly, outside the batch, and checks their bytes one by
    // one.
    WriteBootstrapNetConsumptionInColumn(s);
    WriteBootstrapStablePredationRateInColumn(s);
    WriteBootstrapFinitePredationRateInColumn(s);
    WriteBootstrapQpInColumn(s);
    // The Qp writer ends on its serial-number file, so OutFile names that file, not
    // "_7_Boot_Qp.txt".
    EXPECT_EQ(s.OutFile, s.BaseName + "_7a_Boot_Qp with serial no.txt");
    // Every value file has the same six header lines: quoted title, n (4), the B announcement with
    // a trailing space, B (3), then label, n and estimate.
    const auto header = [](const std::string& title, const std::string& count, const std::string& estimate) {
        return crlf_lines({"\"" + title + "\"", "\"Next line is the bootstrap sample size (n)\"", "4",
                           "\"Next line is the effective bootstrap numbers (" + count + ") \"", "3",
                           estimate});
    };
    // Record style drops the zero before a decimal point: 0.25 is written as ".25", and 0 stays
    // "0".
    EXPECT_EQ(file("_4_Boot_C0.txt"),
              header("T1-C0", "B", "\"C0\",4,10.5") + crlf_lines({"12.5", "0", ".25"}));
    EXPECT_EQ(file("_5_Boot_Psi_Stable Predation.txt"),
              header("T1-Psi", "B", "\"Psi\",4,1.25") + crlf_lines({"1", "1.5", "-2"}));
    EXPECT_EQ(file("_6_Boot_Omega_Finite predation.txt"),
              header("T1-Omega", "m", "\"Omega\",4,2.5") + crlf_lines({"3", ".125", "4"}));
    EXPECT_EQ(file("_7_Boot_Qp.txt"), header("T1-Qp", "B", "\"Qp\",4,.75") + crlf_lines({".5", "1", "1.5"}));
    // The serial-number file repeats the Qp header, then a quoted column row and "i,value" lines
    // numbered from 1.
    EXPECT_EQ(file("_7a_Boot_Qp with serial no.txt"),
              header("T1-Qp", "B", "\"Qp\",4,.75") +
                  crlf_lines({"\"Serial no.\",\"Qp(i)\"", "1,.5", "2,1", "3,1.5"}));
}

// Header lines in record style, the values in report style, then "-1".
TEST_F(ResultFiles, DailyMeanFilesByteForByte) {
    // Only the daily-mean writer runs, so written() lists nothing but its files.
    WriteBootDailyMeanConsumeInColumn(s);
    EXPECT_EQ(s.OutFile, s.BaseName + "_24_Boot_Stage daily pred-all preadults.txt");
    // Unlike the value files, these headers have no space before the closing quote of the B
    // announcement.
    const auto header = [](const std::string& title, const std::string& estimate) {
        return crlf_lines({"\"" + title + "\"", "\"Next line is the bootstrap sample size (n)\"", "4",
                           "\"Next line is the effective bootstrap numbers (B)\"", "3", estimate});
    };
    // Report style puts a space where a positive sign would go and one after each value, so 2.5
    // becomes " 2.5 " and -0.5 becomes "-.5 "; "-1" ends the column.
    EXPECT_EQ(file("_24_Boot_Stage daily pred-2 Larv.txt"),
              header("T1-Larv", "\"Larv\",5,2.5") + crlf_lines({" 2.5 ", "-.5 ", " 3 ", "-1"}));
    EXPECT_EQ(file("_24_Boot_Stage daily pred-female.txt"),
              header("T1-Female", "\"Fema\",3,1.25") + crlf_lines({" 1 ", " 1.5 ", " 0 ", "-1"}));
    EXPECT_EQ(file("_24_Boot_Stage daily pred-all adults.txt"),
              header("T1-all adults", "\"Adult\",4,1.25") + crlf_lines({" 1.25 ", " 1.75 ", " 0 ", "-1"}));
    EXPECT_EQ(
        file("_24_Boot_Stage daily pred-all preadults.txt"),
        header("T1-all preadults", "\"Preadult\",5,1.5") + crlf_lines({" 1.5 ", " 2 ", " 2.25 ", "-1"}));
    // Male adults: no consumption observed, though the replicates hold values.
    EXPECT_FALSE(written().count("_24_Boot_Stage daily pred-male.txt"));
}

// Which files a run writes: the fixture's full set less (or plus) the files
// a change of the observed cohort takes away (or adds).
TEST_F(ResultFiles, WriteConditionsOfEveryFamily) {
    // Prefixes of four families, each followed by a stage number and name in the full tail.
    const std::string x1 = "_boot-X1_Stage consumption per survived insect Pj_";
    const std::string x = "_boot-X_Stage consumption per Enterred insect Uj_";
    const std::string y = "_boot-Y_Stage consumption_Sex_";
    const std::string w = "_boot-W_Stage net consumption-";
    // Each case changes a fresh store's lifetabl, then lists the tails it takes from the fixture's
    // set and the tails it adds to it.
    const struct Case {
        const char* name;
        std::function<void(lifetabl&)> change;
        std::vector<std::string> removed, added;
    } cases[] = {
        {"as filled", [](lifetabl&) {}, {}, {}},
        {"no SASD file: no Psi, Omega or Qp files",
         [](lifetabl& s) { s.SASDRead = "No"; },
         std::vector<std::string>(kValueFiles.begin() + 1, kValueFiles.end()),
         {}},
        {"SASDRead other than \"Yes\"",
         [](lifetabl& s) { s.SASDRead = "yes"; },
         std::vector<std::string>(kValueFiles.begin() + 1, kValueFiles.end()),
         {}},
        {"U: a stage nobody completed",
         [](lifetabl& s) { s.DurNCopy(2) = 0; },
         {"_boot-U_2_Larv duration_column.txt", "_boot-V_2_Egg-to-Larv (preadult) duration_column.txt"},
         {}},
        {"V: development time 0",
         [](lifetabl& s) { s.CumMean(3) = 0; },
         {"_boot-V_3_Egg-to-Adult duration (total longevity)_column.txt"},
         {}},
        {"V: never for the first stage", [](lifetabl& s) { s.CumMean(1) = 2.5; }, {}, {}},
        {"X1: mean 0", [](lifetabl& s) { s.StageConsMean(4) = 0; }, {x1 + "4_Female adult.txt"}, {}},
        {"X1: n 0", [](lifetabl& s) { s.StageConsNCopy(2) = 0; }, {x1 + "2_Larv.txt"}, {}},
        {"X1: male adults with data",
         [](lifetabl& s) { s.StageConsNCopy(5) = 1, s.StageConsMean(5) = 4; },
         {},
         {x1 + "5_Male adult.txt"}},
        {"X: mean 0", [](lifetabl& s) { s.EnteredConsMeanCopy(6) = 0; }, {x + "6_Preadult_column.txt"}, {}},
        {"X: n 0", [](lifetabl& s) { s.EnteredConsNCopy(3) = 0; }, {x + "3_Adult_column.txt"}, {}},
        {"Y: mean 0", [](lifetabl& s) { s.ConsMeanSex(1, 2) = 0; }, {y + "F_2_Larv_column.txt"}, {}},
        {"Y: n 0", [](lifetabl& s) { s.ConsNSexCopy(3, 3) = 0; }, {y + "M_3_Adult_column.txt"}, {}},
        {"W: a stage nobody entered",
         [](lifetabl& s) { s.StageEntrantsAll(2) = 0; },
         {w + "2-Larv_column.txt"},
         {}},
        {"W: no female adult",
         [](lifetabl& s) { s.StageEntrants(1, 3) = 0; },
         {w + "3-Female adult_column.txt"},
         {}},
        {"W: no adult", [](lifetabl& s) { s.StageEntrantsAll(3) = 0; }, {w + "5-All adults_column.txt"}, {}},
        {"W: no individual",
         [](lifetabl& s) { s.NumIndividualsCopy = 0; },
         {w + "6-Preadult_column.txt"},
         {}},
        {"daily means: an egg that ate",
         [](lifetabl& s) { s.StageTotalConsumption(1) = 3; },
         {},
         {"_24_Boot_Stage daily pred-1 Egg.txt"}},
        {"daily means: males that ate",
         [](lifetabl& s) { s.StageTotalConsumption(4) = -0.5; },
         {},
         {"_24_Boot_Stage daily pred-male.txt"}},
        {"no male sex line and no male",
         [](lifetabl& s) {
             // Only two sex lines, so the third sex, the males, has no line of its own.
             s.SexCount = 2;
             s.SexName(3) = "";
             // No male consumption counts in any of the three stages, which removes both male Y
             // files.
             for (int j = 1; j <= 3; ++j) s.ConsNSexCopy(3, j) = 0;
             // No male adult entrants, which removes the W male-adult file.
             s.StageEntrants(2, 3) = 0;
         },
         {y + "M_2_Larv_column.txt", y + "M_3_Adult_column.txt", w + "4-Male adult_column.txt"},
         {}},
    };
    // Notable cases: a stage nobody completed removes its U file and its V file too, and a
    // first-stage development time never adds a V file.
    for (const Case& c : cases) {
        BootstrapFilesStore run;
        c.change(run.s);
        // Two threads; the set of files does not depend on the thread count, which the thread
        // tests check separately.
        WriteBootstrapResultFiles(run.s, 2);
        std::set<std::string> expected(kAllFiles.begin(), kAllFiles.end());
        // erase returns 1 only if the tail was in the expected set, so a misspelled or unwritten
        // removal fails instead of passing silently.
        for (const std::string& r : c.removed) EXPECT_EQ(expected.erase(r), 1u) << c.name << ": " << r;
        expected.insert(c.added.begin(), c.added.end());
        // Compares whole sets, so an unexpected extra file fails the case as surely as a missing
        // one.
        EXPECT_EQ(run.written(), expected) << c.name;
    }
}

// A run of B = 2500 with values of every size: the same bytes, file by file,
// from one thread and from eight.
TEST(ResultFilesThreads, SameBytesOnOneAndEightThreads) {
    // Index 0 holds the files written by one thread, index 1 those written by eight; each maps a
    // tail to its bytes.
    std::map<std::string, std::string> by_threads[2];
    for (int t = 0; t < 2; ++t) {
        BootstrapFilesStore run;
        lifetabl& s = run.s;
        const int B = 2500;
        size_replicate_tables(s, B, 4, true);
        s.BootCount = B;
        // A fixed seed, so both passes fill exactly the same values.
        std::mt19937_64 gen(7);
        std::uniform_real_distribution<double> u(-3, 3);
        // Scales a value in [-3, 3) by a power of two from -59 to 59; for example 1.5 with a draw
        // of 0.7 gives 1.5 × 2^14 = 24576.
        const auto value = [&] { return std::ldexp(u(gen), static_cast<int>(u(gen) * 20)); };
        for (int b = 1; b <= B; ++b) {
            // The comma operator runs these assignments left to right, so values are drawn in the
            // same order on both passes.
            s.BootC0(b) = value(), s.BootPsi(b) = value(), s.BootOmega(b) = value(), s.BootQp(b) = value();
            s.BootAdultNetCons(b) = value(), s.BootPreadultNetCons(b) = value();
            for (int j = 1; j <= 6; ++j) {
                s.BootDailyMean(j, b) = value();
                s.BootStageConsMean(b, j) = value();
                s.BootEnteredConsMean(b, j) = value();
            }
            for (int j = 1; j <= 3; ++j) {
                s.BootDurMean(b, j) = value(), s.BootCumMean(b, j) = value();
                for (int g = 1; g <= 3; ++g) s.BootConsMeanSex(b, g, j) = value();
            }
            for (int j = 1; j <= 4; ++j) s.BootStageNetCons(b, j) = value();
        }
        // The first pass runs on one thread, the second on eight.
        WriteBootstrapResultFiles(s, t == 0 ? 1 : 8);
        for (const std::string& tail : run.written()) by_threads[t][tail] = run.file(tail);
    }
    // The size check keeps the comparison from passing on two empty maps.
    EXPECT_EQ(by_threads[0].size(), kAllFiles.size());
    EXPECT_EQ(by_threads[0], by_threads[1]);
}

// A file that cannot be formatted stops the batch there: the files before it
// are written, it and the files after it are not, whatever the thread count.
TEST(ResultFilesThreads, AFaultStopsTheBatchAtTheSameFileOnAnyThreadCount) {
    // Three thread counts, including one that does not divide the twelve files evenly.
    for (int threads : {1, 3, 8}) {
        BootstrapFilesStore run;
        std::vector<ResultFile> batch;
        // Twelve files; files 5 and 9 throw while formatting, and the rest write one line each.
        for (int k = 0; k < 12; ++k) {
            ResultFile f;
            f.tail = "_file " + std::to_string(k) + ".txt";
            f.format = [k](std::string& out, int) {
                // Stands for any formatting fault; it is thrown from inside the formatter, not
                // from the file layer.
                if (k == 5 || k == 9) throw std::out_of_range("file " + std::to_string(k));
                out = "file " + std::to_string(k) + "\r\n";
            };
            batch.push_back(std::move(f));
        }
        try {
            // The fault should come out as the original exception, so the catch below matches
            // std::out_of_range.
            write_result_files(run.s, batch, threads);
            ADD_FAILURE() << threads << " threads: no fault thrown";
        } catch (const std::out_of_range& e) {
            // File 9 may fail first on several threads, yet the fault of the earliest file in
            // batch order is the one reported.
            EXPECT_STREQ(e.what(), "file 5") << threads;
        }
        // Files formatted on other threads after file 5 are never written, so disk looks the same
        // as after a single thread.
        EXPECT_EQ(run.written(), (std::set<std::string>{"_file 0.txt", "_file 1.txt", "_file 2.txt",
                                                        "_file 3.txt", "_file 4.txt"}))
            << threads;
        EXPECT_EQ(run.file("_file 4.txt"), "file 4\r\n");
    }
}

// The batch writes through a table of its own, which takes the command's
// plan: a file the plan does not write stops the batch before it is opened,
// a fault of the program, on any thread count.
TEST(ResultFilesThreads, AFileOutsideTheCommandsPlanStopsTheBatch) {
    for (int threads : {1, 8}) {
        BootstrapFilesStore run;
        std::vector<ResultFile> batch;
        // The plan holds full paths and leaves out file 3.
        std::vector<std::string> planned;
        for (int k = 0; k < 6; ++k) {
            ResultFile f;
            f.tail = "_file " + std::to_string(k) + ".txt";
            f.format = [k](std::string& out, int) { out = "file " + std::to_string(k) + "\r\n"; };
            if (k != 3) planned.push_back(run.s.BaseName + f.tail);
            batch.push_back(std::move(f));
        }
        // Installs the plan as a shared, read-only list of paths in the files table.
        run.s.files.set_plan(std::make_shared<const std::vector<std::string>>(std::move(planned)));
        // Stepping outside the plan is a logic_error, a fault of the program, not a FileError
        // about the disk.
        EXPECT_THROW(write_result_files(run.s, batch, threads), std::logic_error) << threads;
        // Files 0 to 2 are written, and file 3 stops the batch before it is opened.
        EXPECT_EQ(run.written(), (std::set<std::string>{"_file 0.txt", "_file 1.txt", "_file 2.txt"}))
            << threads;
    }
}

// A later file whose formatting fails first, while an earlier one is still
// being formatted: the earlier file's fault is the one thrown, and the
// files before it are written, as one thread would meet them.
TEST(ResultFilesThreads, AnEarlierFileFaultWinsOverALaterOneThatCameFirst) {
    for (const int threads : {1, 8}) {
        BootstrapFilesStore run;
        // Shared between formatter threads; file 9 sets it and file 5 waits on it.
        std::atomic<bool> later_failed{false};
        std::vector<ResultFile> batch;
        for (int k = 0; k < 12; ++k) {
            ResultFile f;
            f.tail = "_file " + std::to_string(k) + ".txt";
            // threads is captured by value, so the lambda knows whether any other thread can reach
            // file 9.
            f.format = [k, threads, &later_failed](std::string& out, int) {
                if (k == 9) {
                    // Set before throwing, so file 5's wait ends only once the later fault has
                    // really happened.
                    later_failed = true;
                    throw std::out_of_range("file 9");
                }
                if (k == 5) {
                    // One thread formats file 5 first and never meets file 9.
                    while (threads > 1 && !later_failed) std::this_thread::yield();
                    throw std::out_of_range("file 5");
                }
                out = "file " + std::to_string(k) + "\r\n";
            };
            batch.push_back(std::move(f));
        }
        // write_result_batch returns its counts and the fault instead of throwing, so both can be
        // checked.
        const BatchWritten written = write_result_batch(run.s, batch, threads);
        try {
            // Rethrowing a null exception_ptr is undefined, so the assertion ends the test first
            // if no fault was kept.
            ASSERT_TRUE(written.fault) << threads;
            std::rethrow_exception(written.fault);
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "file 5") << threads;
        }
        // Opened and written are both 5: file 5 is never opened, so no empty file is left behind.
        EXPECT_EQ(written.opened, 5u) << threads;
        EXPECT_EQ(written.written, 5u) << threads;
        // OutFile names the last file written, file 4, not a file that failed.
        EXPECT_EQ(run.s.OutFile, run.s.BaseName + "_file 4.txt") << threads;
        EXPECT_EQ(run.written().size(), 5u) << threads;
    }
}

// Row layout: report style, five to a line, "," after every value that does
// not end a line, and "-1" where the output stands.
TEST(ResultFileRows, FiveToALineAndTheEndMarker) {
    // Each case gives a replicate count and the text that must follow the header.
    const struct {
        int replicates;
        std::string values;
    } cases[] = {
        {0, "-1\r\n"},
        {-2, "-1\r\n"},
        {1, " 1 ,-1\r\n"},
        {3, " 1 ,-2.5 , 0 ,-1\r\n"},
        {5, " 1 ,-2.5 , 0 , .5 , 5 \r\n-1\r\n"},
        {7, " 1 ,-2.5 , 0 , .5 , 5 \r\n 6 , 7 ,-1\r\n"},
        {10, " 1 ,-2.5 , 0 , .5 , 5 \r\n 6 , 7 , 8 , 9 , 10 \r\n-1\r\n"},
    };
    // Indexed from 1 like the replicates, so values[0] is never used; -0.0 must print as " 0 ",
    // without its sign.
    const double values[] = {0, 1, -2.5, -0.0, .5, 5, 6, 7, 8, 9, 10};
    for (const auto& c : cases) {
        BootstrapFilesStore run;
        lifetabl& s = run.s;
        s.Project = 2024.0;  // a project line read as a number stays a number
        // Tables are never sized negative, while BootCount below keeps -2 and writes no values at
        // all.
        size_replicate_tables(s, std::max(c.replicates, 0), 4, true);
        s.BootCount = c.replicates;
        for (int b = 1; b <= c.replicates; ++b) s.BootC0(b) = values[b];
        // With 5 or 10 values, the last one ends a line and "-1" stands alone; otherwise "-1"
        // follows the last comma on the same line.
        WriteBootstrapNetConsumptionInRow(s);
        // The B line shows the count as set, even -2 or 0.
        EXPECT_EQ(run.file("_4_Boot_C0-Row.txt"),
                  crlf_lines({"2024", "\"Next line is the bootstrap sample size (n)\"", "4",
                              "\"Next line is the effective bootstrap numbers (B)\"",
                              std::to_string(c.replicates), "\"C0\",4,10.5"}) +
                      c.values)
            << c.replicates;
        EXPECT_EQ(s.OutFile, s.BaseName + "_4_Boot_C0-Row.txt");
    }
}

// The row twins of the other writers: their names, the project on line 1,
// their B announcement, and for the daily means the last replicate's counts.
TEST_F(ResultFiles, RowTwinsOfTheValueAndDailyMeanFiles) {
    WriteBootstrapStablePredationRateInRow(s);
    WriteBootstrapFinitePredationRateInRow(s);
    WriteBootstrapQpInRow(s);
    WriteBootDailyMeanConsumeInRow(s);
    // The Psi and Omega row files drop the long suffixes of their column files, and the Qp writer
    // makes no serial-number row file.
    EXPECT_EQ(written(),
              (std::set<std::string>{"_5_Boot_Psi-Row.txt", "_6_Boot_Omega-Row.txt", "_7_Boot_Qp-Row.txt",
                                     "_24_Boot_Stage daily pred-2 Larv-Row.txt",
                                     "_24_Boot_Stage daily pred-female-Row.txt",
                                     "_24_Boot_Stage daily pred-all adults-Row.txt",
                                     "_24_Boot_Stage daily pred-all preadults-Row.txt"}));
    // count carries the end of the announcement, because Qp's row file keeps a space before the
    // closing quote and the others do not.
    const auto header = [](const std::string& count, const std::string& estimate) {
        return crlf_lines({"\"Proj A\"", "\"Next line is the bootstrap sample size (n)\"", "4",
                           "\"Next line is the effective bootstrap numbers (" + count, "3", estimate});
    };
    EXPECT_EQ(file("_5_Boot_Psi-Row.txt"), header("B)\"", "\"Psi\",4,1.25") + " 1 , 1.5 ,-2 ,-1\r\n");
    EXPECT_EQ(file("_6_Boot_Omega-Row.txt"), header("B)\"", "\"Omega\",4,2.5") + " 3 , .125 , 4 ,-1\r\n");
    EXPECT_EQ(file("_7_Boot_Qp-Row.txt"), header("B) \"", "\"Qp\",4,.75") + " .5 , 1 , 1.5 ,-1\r\n");
    EXPECT_EQ(file("_24_Boot_Stage daily pred-2 Larv-Row.txt"),
              header("B)\"", "\"Larv\",4,2.5") + " 2.5 ,-.5 , 3 ,-1\r\n");
    // The daily-mean row files show smaller n values on their estimate lines than the column files
    // do, e.g. 2 here against 3.
    EXPECT_EQ(file("_24_Boot_Stage daily pred-female-Row.txt"),
              header("B)\"", "\"Fema\",2,1.25") + " 1 , 1.5 , 0 ,-1\r\n");
    EXPECT_EQ(file("_24_Boot_Stage daily pred-all adults-Row.txt"),
              header("B)\"", "\"Adult\",3,1.25") + " 1.25 , 1.75 , 0 ,-1\r\n");
    EXPECT_EQ(file("_24_Boot_Stage daily pred-all preadults-Row.txt"),
              header("B)\"", "\"Preadult\",4,1.5") + " 1.5 , 2 , 2.25 ,-1\r\n");
}

// 22 class lines (0..21) although the chart shows 23; the sum over 0..21 on
// line 9, B on line 10; numbers unrounded.
TEST_F(ResultFiles, FrequencyFileByteForByte) {
    s.BootCount = 30;
    s.BootSampleSize = 12;
    s.BootMinC0 = 10, s.BootMaxC0 = 20;
    // Fills 24 classes, 0 to 23, though only 0 to 21 are written; lower bounds step by .5 from 10,
    // and mids are .25 above, e.g. class 3 gives 11.5 and 11.75.
    for (int c = 0; c <= 23; ++c) {
        s.BootClassLower(c) = 10 + c * .5;
        s.BootClassMid(c) = s.BootClassLower(c) + .25;
    }
    // These 22 counts sum to 27, the figure expected on the "Sum of frequency" line.
    const int counts[] = {3, 0, 1, 2, 0, 0, 4, 1, 1, 0, 2, 3, 0, 0, 1, 2, 1, 0, 0, 5, 1, 0};
    for (int c = 0; c <= 21; ++c) s.BootClassCount(c) = counts[c];
    s.BootClassCount(22) = 9;  // never counted by the summary; not listed
    // An open Figure file holding one line, to show what the frequency writer does with an output
    // already open.
    s.files.open_output(files::Figure, s.BaseName + "_other.txt");
    record(s.files, files::Figure).text("left open").end();

    WriteBootstrapFrequency(s);
    // The writer closes the Figure output; _other.txt keeps only its own line, so the frequency
    // lines do not go into it.
    EXPECT_FALSE(s.files.is_open(files::Figure));
    EXPECT_EQ(file("_other.txt"), "\"left open\"\r\n");
    EXPECT_EQ(s.OutFileTail, "_9_boot-C0 frequency.txt");
    EXPECT_EQ(s.OutFile2, s.BaseName + "_9_boot-C0 frequency.txt");
    // BootCount 30 appears three times, as bootstrap number, effective total and the bare tenth
    // line; max comes before min.
    std::string expected = crlf_lines(
        {"\"Proj A\"", "\"User: Ann\"", "\"Treatment: T1\"", "\"Bootstrap number =30\"",
         "\"Bootstrap sample size =12\"", "\"Total number of effective bootstrap =30\"",
         "\"Net predation rate (C0)\"", "\"Max of boot-C0 =\",20,\".  Min of boot-C0 =\",10",
         "\"Sum of frequency of C0 =\",27", "30", "\"Class begin\",\"Class center\",\"Frequency\""});
    const char* classes[] = {"10,10.25,3",   "10.5,10.75,0", "11,11.25,1",   "11.5,11.75,2", "12,12.25,0",
                             "12.5,12.75,0", "13,13.25,4",   "13.5,13.75,1", "14,14.25,1",   "14.5,14.75,0",
                             "15,15.25,2",   "15.5,15.75,3", "16,16.25,0",   "16.5,16.75,0", "17,17.25,1",
                             "17.5,17.75,2", "18,18.25,1",   "18.5,18.75,0", "19,19.25,0",   "19.5,19.75,5",
                             "20,20.25,1",   "20.5,20.75,0"};
    // Each class line is lower,mid,count, unrounded and ending in CRLF.
    for (const char* line : classes) expected += std::string(line) + "\r\n";
    EXPECT_EQ(file("_9_boot-C0 frequency.txt"), expected);
}

}  // namespace

// A file of more values than one piece formats at once is formatted piece by
// piece on several threads: the pieces join into the text of one pass over
// the values, in every layout (the row layout's lines of five run on across
// the pieces), whether a piece ends a line or not, on one thread and on eight.
TEST(ResultFilePieces, PiecesJoinIntoOnePassOverTheValues) {
    // Sizes that leave one value, no values and three values in the last piece, so the text must
    // join correctly at each kind of boundary.
    const int sizes[] = {kValuesPerPiece + 1, 2 * kValuesPerPiece, 2 * kValuesPerPiece + 3};
    const ValueLayout layouts[] = {ValueLayout::RecordColumn, ValueLayout::ReportColumn,
                                   ValueLayout::ReportRows};
    // Every seventh replicate is negative over 8, the rest are over 3, e.g. b = 14 gives -1.75 and
    // b = 2 gives a repeating decimal.
    const auto value_of = [](int b) { return b % 7 == 0 ? -b / 8.0 : b / 3.0; };
    for (const int B : sizes) {
        std::vector<ResultFile> batch;
        std::vector<std::string> expected;
        for (const ValueLayout layout : layouts) {
            ResultHeader h;
            h.title = std::string("T");
            h.size_line = announce::SampleSize;
            h.n = 4;
            h.count_line = announce::CountB;
            h.replicates = B;
            h.label = "C0";
            h.estimate_n = 4;
            h.estimate = 1.5;
            // The enum's number names the file, so the three layouts write three separate files
            // from one batch.
            const std::string tail = "_layout " + std::to_string(static_cast<int>(layout)) + ".txt";
            // Builds one file whose values are formatted in pieces, each piece covering up to
            // kValuesPerPiece replicates.
            batch.push_back(replicate_value_file(tail, NameCells::OutFile, h, layout, value_of));
            // One pass: value b, then a line end or a comma as its layout says.
            std::string text;
            // The reference text comes from a single loop over all values, with no pieces.
            append_result_header(text, h);
            for (int b = 1; b <= B; ++b) {
                if (layout == ValueLayout::RecordColumn)
                    append_record_number(text, value_of(b));
                else
                    append_report_number(text, value_of(b));
                // The row layout ends a line after every fifth value and puts a comma after the
                // others; both column layouts end a line after every value.
                if (layout != ValueLayout::ReportRows || b % 5 == 0)
                    append_line_end(text);
                else
                    text += ',';
            }
            // Only the report layouts end with "-1"; the record column has no end marker.
            if (layout != ValueLayout::RecordColumn) text += "-1\r\n";
            expected.push_back(text);
        }
        // Ensures the file really is split into pieces, so the join is actually exercised.
        ASSERT_GT(batch[0].parts, 1) << B;
        for (const int threads : {1, 8}) {
            BootstrapFilesFolder run;
            // Each thread count writes into a fresh folder, so files from the one-thread run
            // cannot mask the eight-thread run.
            write_result_files(run.s, batch, threads);
            for (std::size_t k = 0; k < batch.size(); ++k)
                EXPECT_TRUE(run.file(batch[k].tail) == expected[k])
                    << B << " " << threads << " " << batch[k].tail;
        }
    }
}
