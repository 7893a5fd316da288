// The files a bootstrap removes before it writes, and the checks that come
// first: exact names of this data file's bootstrap files only, every one of
// them removable, none of the session's inputs written over, nothing touched
// when one check fails.
#include "resampling/bootstrap_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "cohort/resampling_readers.h"
#include "support/app_fixture.h"
#include "support/cohort_builder.h"
#include "support/label_pairs.h"
#include "support/temp_dir.h"
#include "textout/file_naming.h"
#include "textout/file_table.h"

namespace fs = std::filesystem;

namespace {

const BootstrapMode kRandom{false, false};
const BootstrapMode kSasd{true, true};

std::set<std::string> names_in(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
    return names;
}

// A session of cohort.txt (stages Egg, Larva, Pupa and the adults; sex lines
// F, M and N) after its Basic Run.
struct Analysed : AppSession {
    TempDir dir;
    std::string data = dir.file("cohort.txt");
    Analysed() {
        fs::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
        open_and_run_basic(data);
        EXPECT_EQ(s.BasicRunDone, "yes");
        // As a bootstrap does first: the header again, its stage names whole.
        ReadObservedCohort(s);
    }
};

// One row per name in the folder: whether a random run removes it.
TEST(BootstrapFiles, ARunRemovesExactlyTheNamesABootstrapOfItsDataFileWrites) {
    Analysed a;
    const std::string part(TemporarySuffix);
    const std::map<std::string, bool> rows = {
        // This run's own names, and its temporary names (as this version
        // writes them, and without the dot, as earlier versions did).
        {"cohort_4_Boot_C0.txt", true},
        {".cohort_0B_Boot_Output.txt" + part, true},
        {"cohort_0B_Boot_Output.txt" + part, true},
        {"cohort_11_Boot_samples.txt", true},
        // A slot this cohort has, whether or not a run fills it.
        {"cohort_boot-Y_Stage consumption_Sex_N_3_Pupa_column.txt", true},
        // Names only another mode writes: an earlier run's.
        {"cohort_5_Boot_Psi_Stable Predation.txt", true},
        {"cohort_0D_Stable age-stage distribution.txt", true},
        {"cohort_22_boot- 1-Egg-Normal density.txt", true},
        {".cohort_22_boot-Qp-Normal density.txt" + part, true},
        {"cohort_22_boot-Qp-Normal density.txt" + part, true},
        // Copies and renamed results the user made.
        {"cohort_4_Boot_C0 (copy).txt", false},
        {"cohort_4_Boot_C0 - Copy.txt", false},
        {"cohort_24_Boot_Stage daily pred-1 Egg (1).txt", false},
        {"cohort_boot-X1_Stage consumption per survived insect Pj_1_Egg_run1.txt", false},
        {"cohort_boot-U_1_Egg duration_column_old.txt", false},
        {"cohort_4_Boot_C0.txt.bak", false},
        // A curve of a label the program never writes; a stage the data
        // file no longer has.
        {"cohort_22_boot-r-Normal density.txt", false},
        {"cohort_boot-U_1_Nymph duration_column.txt", false},
        // Another data file of the folder whose name begins like a family.
        {"cohort_boot-V_a.txt", false},
        {"cohort_boot-V_a_4_Boot_C0.txt", false},
        {"cohort_boot-V_a_boot-U_1_Egg duration_column.txt", false},
        {"cohort2_4_Boot_C0.txt", false},
        // What the other commands wrote, and the data file.
        {"cohort.txt", false},
        {"cohort_00_Basic_Output.txt", false},
        {"cohort_9_Fig_Cx.txt", false},
        {"cohort_0A_Finite_Predation_Rate_etc.txt", false},
        {"cohort_0_Jackknife_Output.txt", false},
    };
    for (const auto& [name, removed] : rows)
        if (!fs::exists(a.dir.file(name))) write_bytes(a.dir.file(name), "user");
    // A link under a run's name goes (the file it leads to stays); a link
    // under another name stays; a folder under a name no random run writes
    // stays.
    write_bytes(a.dir.file("target.txt"), "user");
    fs::create_symlink(a.dir.file("target.txt"), a.dir.file("cohort_9_boot-C0 frequency.txt"));
    fs::create_symlink(a.dir.file("cohort_4_Boot_C0.txt"), a.dir.file("my link.txt"));
    fs::create_directory(a.dir.file("cohort_6_Boot_Omega_Finite predation.txt"));

    const auto checked = check_bootstrap_files(a.s, kRandom);
    ASSERT_TRUE(std::holds_alternative<BootstrapFiles>(checked))
        << std::get<BootstrapFilesRefused>(checked).message;
    remove_bootstrap_files(std::get<BootstrapFiles>(checked));

    const std::set<std::string> left = names_in(a.dir);
    for (const auto& [name, removed] : rows) EXPECT_EQ(left.count(name), removed ? 0u : 1u) << name;
    EXPECT_FALSE(left.count("cohort_9_boot-C0 frequency.txt"));
    for (const char* kept : {"target.txt", "my link.txt", "cohort_6_Boot_Omega_Finite predation.txt"})
        EXPECT_TRUE(left.count(kept)) << kept;
    EXPECT_EQ(read_bytes(a.dir.file("target.txt")), "user");
}

// The names come from the cohort: every stage slot and sex line, every curve
// label, in every mode; the files a run writes are among them.
TEST(BootstrapFiles, NamesFollowTheStagesAndSexLinesOfTheCohort) {
    Analysed a;
    const std::vector<std::string> every = every_bootstrap_file_tail(a.s);
    const std::set<std::string> names(every.begin(), every.end());
    EXPECT_EQ(names.size(), every.size());
    for (const char* tail :
         {"_boot-Y_Stage consumption_Sex_F_3_Pupa_column.txt",
          "_boot-Y_Stage consumption_Sex_M_4_Adult_column.txt", "_boot-U_3_Pupa duration_column.txt",
          "_24_Boot_Stage daily pred-3 Pupa.txt", "_boot-W_Stage net consumption-5-Male adult_column.txt",
          "_22_boot- 3-Pupa-Normal density.txt", "_22_boot- 4-Male Adult-Normal density.txt",
          "_7a_Boot_Qp with serial no.txt", "_11_Boot_samples.txt"})
        EXPECT_TRUE(names.count(tail)) << tail;
    for (const char* tail :
         {"_boot-Y_Stage consumption_Sex_X_1_Egg_column.txt", "_boot-U_4_Pupa duration_column.txt",
          "_boot-U_1_Egg duration_row.txt", "_4_Boot_C0-Row.txt", "_00_Basic_Output.txt"})
        EXPECT_FALSE(names.count(tail)) << tail;

    const std::vector<std::string> random = bootstrap_file_tails(a.s, kRandom);
    const std::set<std::string> random_names(random.begin(), random.end());
    EXPECT_TRUE(random_names.count("_11_Boot_samples.txt"));
    EXPECT_FALSE(random_names.count("_5_Boot_Psi_Stable Predation.txt"));
    EXPECT_FALSE(random_names.count("_22_boot-C0-Normal density.txt"));
    const std::vector<std::string> sasd = bootstrap_file_tails(a.s, kSasd);
    EXPECT_FALSE(std::set<std::string>(sasd.begin(), sasd.end()).count("_11_Boot_samples.txt"));
}

// Every bootstrap file of a stage carries the stage's slot number, so labels
// that differ only in letter case never give two names that a file system
// which does not tell case apart takes for one file; the labels keep their
// bytes.
TEST(BootstrapFiles, LabelsThatDifferOnlyInCaseGiveNamesThatStayApart) {
    std::vector<std::vector<std::string>> labelled = {{"Larva", "larva", "LARVA"}};
    for (const LabelPair& p : label_pairs()) labelled.push_back({p.a, p.b, "Pupa"});
    for (const std::vector<std::string>& labels : labelled) {
        cohort_fixture::Cohort c;
        c.stages = 4;
        c.sex_names = {"F", "M"};
        c.stage_names = {{labels[0], labels[1], labels[2], "Female"},
                         {labels[0], labels[1], labels[2], "Male"}};
        c.special_first = labels[0];
        c.special_last = labels[2];
        c.individuals = {{"F", {1, 1, 1, 1}, {{1}, {2}, {3}, {4}}}};
        auto s = make_store();
        cohort_fixture::fill_store(*s, c);
        const std::vector<std::string> every = every_bootstrap_file_tail(*s);
        std::map<std::string, std::string> keys;
        for (const std::string& tail : every) {
            const auto [at, fresh] = keys.emplace(file_name_key(tail), tail);
            EXPECT_TRUE(fresh) << tail << " beside " << at->second;
        }
        const std::set<std::string> names(every.begin(), every.end());
        for (int j = 1; j <= 3; ++j)
            EXPECT_TRUE(
                names.count("_boot-U_" + std::to_string(j) + "_" + labels[j - 1] + " duration_column.txt"))
                << labels[j - 1];
    }
}

// A run that could not finish is refused before anything is removed: the box
// names the file in the way, and the folder is as it was.
TEST(BootstrapFiles, ARunThatCouldNotFinishIsRefusedBeforeAnythingIsRemoved) {
    const struct {
        const char* name;
        BootstrapMode mode;
        std::function<void(Analysed&)> arrange;
        std::string refusal;  // the start of the box's text, NAME for the folder
    } cases[] = {
        {"the data file reached through a link carries an output's name", kRandom,
         [](Analysed& a) {
             const std::string real = a.dir.file("cohort_4_Boot_C0.txt");
             fs::rename(a.data, real);
             fs::create_symlink(real, a.data);
         },
         "The bootstrap would write the file\nNAME/cohort_4_Boot_C0.txt\nover the data "
         "file\nNAME/cohort.txt\n"},
        {"the SASD file carries an output's name", kSasd,
         [](Analysed& a) {
             a.s.SASDFile = a.dir.file("cohort_0D_Stable age-stage distribution.txt");
             write_bytes(a.s.SASDFile, "sasd");
         },
         "The bootstrap would write the file\nNAME/cohort_0D_Stable age-stage distribution.txt\nover the "
         "SASD "
         "file\n"},
        {"file no. 11 carries an output's name", kSasd,
         [](Analysed& a) {
             a.s.LifeTableBootFile = a.dir.file("cohort_4_Boot_C0.txt");
             write_bytes(a.s.LifeTableBootFile, "samples");
         },
         "The bootstrap would write the file\nNAME/cohort_4_Boot_C0.txt\nover file no. 11\n"},
        {"a folder under an output's name", kRandom,
         [](Analysed& a) { fs::create_directory(a.dir.file("cohort_9_boot-C0 frequency.txt")); },
         "The bootstrap would write the file\nNAME/cohort_9_boot-C0 frequency.txt\nbut a folder of that "
         "name"},
        {"a folder under a temporary name", kRandom,
         [](Analysed& a) { fs::create_directory(a.dir.file(".cohort_0B_Boot_Output.txt.pradamo-part")); },
         "The bootstrap would write the file\nNAME/.cohort_0B_Boot_Output.txt.pradamo-part\nbut a folder"},
        {"an output name longer than a file name may be", kRandom,
         [](Analysed& a) { a.s.BaseName = a.dir.file(std::string(230, 'c')); },
         "The bootstrap would write the file\nNAME/cccc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Analysed a;
        // An earlier run's files, which must all stay.
        for (const char* name :
             {"cohort_4_Boot_C0.txt", "cohort_0B_Boot_Output.txt", "cohort_5_Boot_Psi_Stable Predation.txt"})
            if (!fs::exists(a.dir.file(name))) write_bytes(a.dir.file(name), "earlier");
        c.arrange(a);
        const std::set<std::string> before = names_in(a.dir);
        const auto checked = check_bootstrap_files(a.s, c.mode);
        ASSERT_TRUE(std::holds_alternative<BootstrapFilesRefused>(checked));
        const std::string& message = std::get<BootstrapFilesRefused>(checked).message;
        std::string expected = c.refusal;
        for (std::size_t at; (at = expected.find("NAME")) != std::string::npos;)
            expected.replace(at, 4, a.dir.path().string());
        EXPECT_TRUE(message.starts_with(expected)) << message;
        EXPECT_TRUE(message.ends_with("\n\nThe bootstrap was not run; nothing was changed.")) << message;
        EXPECT_EQ(names_in(a.dir), before);
    }
}

// In a shared folder with the sticky bit, only a file's owner, the folder's
// owner and the superuser may remove or replace a file.
TEST(BootstrapFiles, WhoMayRemoveAFileFromAFolder) {
    const mode_t shared = S_IFDIR | 01777, plain = S_IFDIR | 0777;
    const struct {
        mode_t folder;
        uid_t folder_owner, file_owner, user;
        bool may;
    } cases[] = {
        {plain, 1, 2, 3, true},  {shared, 1, 2, 3, false}, {shared, 1, 3, 3, true},
        {shared, 3, 2, 3, true}, {shared, 1, 2, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(may_remove_from(c.folder, c.folder_owner, c.file_owner, c.user), c.may)
            << c.folder << " " << c.folder_owner << " " << c.file_owner << " " << c.user;
}

}  // namespace
