// The files of an earlier bootstrap of the data file stay until a bootstrap
// has every answer and has passed every check: a bootstrap cancelled or
// refused leaves them, a run removes them (and what a killed run left under
// a temporary name) before it writes its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/bootstrap_run.h"
#include "support/app_fixture.h"
#include "support/boot_samples_file.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace {

using boot_samples_fixture::drawn_samples;
using boot_samples_fixture::samples_file_text;
using boot_samples_fixture::SamplesFile;

// Files an earlier run left: one the next run writes anew, three it does not
// write in random mode, and a part of one under its temporary name (and one
// under the form of that name an earlier version of the program wrote).
const std::set<std::string> kEarlier = {"cohort_4_Boot_C0.txt",
                                        "cohort_5_Boot_Psi_Stable Predation.txt",
                                        "cohort_22_boot-C0-Normal density.txt",
                                        "cohort_boot-Y_Stage consumption_Sex_M_1_Egg_column.txt",
                                        ".cohort_0B_Boot_Output.txt" + std::string(TemporarySuffix),
                                        "cohort_0B_Boot_Output.txt" + std::string(TemporarySuffix)};

struct Session : AppSession {
    TempDir dir;
    std::string data = dir.file("cohort.txt");
    Session() {
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
        open_and_run_basic(data);
        EXPECT_EQ(s.BasicRunDone, "yes");
        for (const std::string& name : kEarlier) write_bytes(dir.file(name), "earlier run");
        dialogs.shown.clear();
    }
    std::string samples(const std::function<void(SamplesFile&)>& edit) {
        SamplesFile f = drawn_samples(4, 6, 3);
        edit(f);
        const std::string path = dir.file("cohort_11_Boot.txt");
        write_bytes(path, samples_file_text(f));
        return path;
    }
    // The earlier run's files still in the folder.
    std::set<std::string> earlier_left() const {
        std::set<std::string> left;
        for (const std::string& name : kEarlier)
            if (std::filesystem::exists(dir.file(name)) && read_bytes(dir.file(name)) == "earlier run")
                left.insert(name);
        return left;
    }
};

TEST(BootstrapRemoval, EarlierFilesStayUntilTheRunHasEveryAnswerAndCheck) {
    const struct {
        const char* name;
        std::function<void(Session&)> answer;
    } refused[] = {
        {"Cancel at B",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo};
             a.dialogs.inputs = {std::string("2"), std::nullopt};
         }},
        {"Cancel at n",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo};
             a.dialogs.inputs = {std::string("2"), std::string("10"), std::nullopt};
         }},
        {"Cancel in the dialog of file no. 11",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo};
             a.dialogs.inputs = {std::string("1")};
         }},
        {"a file no. 11 refused",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo, platform::AnswerOk};
             a.dialogs.inputs = {std::string("1")};
             a.dialogs.opens = {a.samples([](SamplesFile& f) { f.samples[1].lambda = 0; })};
         }},
        {"the data file changed since the Basic Run, which ends the program",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo};
             a.dialogs.inputs = {std::string("2"), std::string("10"), std::string("6")};
             std::string data = read_bytes(a.data);
             data.replace(data.rfind("-1"), 2, "4,-1");
             write_bytes(a.data, data);
         }},
        {"the data file gone since the Basic Run, which ends the program",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo};
             a.dialogs.inputs = {std::string("2"), std::string("10"), std::string("6")};
             std::filesystem::remove(a.data);
         }},
        {"a folder under the name of a file the run writes",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo, platform::AnswerOk};
             a.dialogs.inputs = {std::string("2"), std::string("10"), std::string("6")};
             std::filesystem::create_directory(a.dir.file("cohort_9_boot-C0 frequency.txt"));
         }},
        {"a sample with R0 = 0, which ends the program",
         [](Session& a) {
             a.dialogs.answers = {platform::AnswerNo, platform::AnswerOk};
             a.dialogs.inputs = {std::string("1")};
             a.dialogs.opens = {a.samples([](SamplesFile& f) { f.samples[2].r0 = 0; })};
         }},
    };
    for (const auto& c : refused) {
        Session a;
        c.answer(a);
        a.app.click("Form1", "cmdBootstrap");
        EXPECT_NE(a.s.ResamplingDone, "yes") << c.name;
        EXPECT_EQ(a.earlier_left(), kEarlier) << c.name;
    }

    // A run: none of the earlier files is left; those it writes are its own.
    Session a;
    a.dialogs.answers = {platform::AnswerNo, platform::AnswerOk};
    a.dialogs.inputs = {std::string("2"), std::string("10"), std::string("6")};
    a.app.click("Form1", "cmdBootstrap");
    ASSERT_EQ(a.s.ResamplingDone, "yes");
    EXPECT_TRUE(a.earlier_left().empty());
    EXPECT_TRUE(std::filesystem::exists(a.dir.file("cohort_4_Boot_C0.txt")));
    EXPECT_FALSE(std::filesystem::exists(a.dir.file("cohort_5_Boot_Psi_Stable Predation.txt")));
    for (const auto& e : std::filesystem::directory_iterator(a.dir.path()))
        EXPECT_FALSE(e.path().string().ends_with(TemporarySuffix)) << e.path();
}

// A run that computes nothing (a resampling is done already; the window's
// button is disabled then, but the run can still be reached) writes only its
// tables and the frequency file anew, and removes no result of the run
// before it.
TEST(BootstrapRemoval, ARunWithoutComputationRemovesNothing) {
    Session a;
    a.dialogs.answers = {platform::AnswerNo, platform::AnswerOk};
    a.dialogs.inputs = {std::string("2"), std::string("10"), std::string("6")};
    a.app.click("Form1", "cmdBootstrap");
    ASSERT_EQ(a.s.ResamplingDone, "yes");
    for (const std::string& name : kEarlier) write_bytes(a.dir.file(name), "earlier run");

    BootstrapAnswers answers;
    answers.replicates = 10;
    answers.members = 6;
    const auto ran = run_bootstrap(a.app.context(), answers);
    ASSERT_TRUE(std::holds_alternative<BootstrapReport>(ran));
    EXPECT_EQ(a.earlier_left(), kEarlier);
    EXPECT_EQ(std::get<BootstrapReport>(ran).written,
              std::vector<std::string>{a.dir.file("cohort_9_boot-C0 frequency.txt")});
}

}  // namespace
