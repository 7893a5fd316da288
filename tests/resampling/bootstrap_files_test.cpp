// The files a bootstrap removes before it writes: which names of a folder are
// a bootstrap's files of a data file, and the removal itself, which spares
// the inputs of the session and folders.
#include "resampling/bootstrap_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace fs = std::filesystem;

namespace {

// Names in the folder of the data file "mixed.txt".
TEST(BootstrapFiles, WhichNamesAreABootstrapsOfTheDataFile) {
    const std::string part(TemporarySuffix);
    const struct {
        std::string name;
        bool bootstrap;
    } cases[] = {
        {"mixed_4_Boot_C0.txt", true},
        {"mixed_0B_Boot_Output.txt", true},
        {"mixed_11_Boot_samples.txt", true},
        {"mixed_0D_Stable age-stage distribution.txt", true},
        {"mixed_7a_Boot_Qp with serial no.txt", true},
        {"mixed_9_boot-C0 frequency.txt", true},
        {"mixed_boot-U_4_Adult duration_column.txt", true},
        {"mixed_boot-X1_Stage consumption per survived insect Pj_7_Preadult.txt", true},
        {"mixed_boot-Y_Stage consumption_Sex_F_1_Egg_column.txt", true},
        {"mixed_24_Boot_Stage daily pred-1 Egg.txt", true},
        {"mixed_boot-W_Stage net consumption-6-All adults_column.txt", true},
        {"mixed_22_boot- 4-Female Adult-Normal density.txt", true},
        // What a killed run left under a temporary name.
        {"mixed_4_Boot_C0.txt" + part, true},
        {"mixed_boot-V_2_Egg-to-Larva duration_column.txt" + part, true},
        {"mixed_4_Boot_C0.txt.bak", false},
        // The data file, the Basic Run's files, the flow record, the SASD
        // command's files and the jackknife's.
        {"mixed.txt", false},
        {"mixed_00_Basic_Output.txt", false},
        {"mixed_0_Flow.txt", false},
        {"mixed_1_Fig_Cxj.txt", false},
        {"mixed_9_Fig_Cx.txt", false},
        {"mixed_0A_Finite_Predation_Rate_etc.txt", false},
        {"mixed_Finite_Predation_Rate.txt", false},
        {"mixed_0_Jackknife_Output.txt", false},
        // The companion program's files beside it.
        {"mixed_10_SASD.txt", false},
        {"mixed_11_Boot.txt", false},
        {"mixed_Ka_boot_0.025 lambda-sample_17.txt", false},
        // Another data file's bootstrap in the same folder, and a family's
        // head alone.
        {"mixed_2_4_Boot_C0.txt", false},
        {"mixed_22_22_boot-C0-Normal density.txt", false},
        {"Mixed_4_Boot_C0.txt", false},
        {"mixed_boot-U_", false},
        // The row layouts, which no command writes.
        {"mixed_boot-U_1_Egg duration_row.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_bootstrap_file("mixed", c.name), c.bootstrap) << c.name;
}

// Removal: the bootstrap files and the temporary ones go; the inputs of the
// session stay even under a bootstrap's name (file no. 11 chosen from a
// folder where it carries the samples file's name), and so does a folder.
TEST(BootstrapFiles, RemovalSparesTheInputsAndFolders) {
    TempDir dir;
    const std::string part(TemporarySuffix);
    const std::set<std::string> removed = {"mixed_4_Boot_C0.txt", "mixed_0B_Boot_Output.txt" + part,
                                           "mixed_22_boot-C0-Normal density.txt"};
    const std::set<std::string> kept = {"mixed.txt",
                                        "mixed_10_SASD.txt",
                                        "mixed_11_Boot_samples.txt",
                                        "mixed_00_Basic_Output.txt",
                                        "other_4_Boot_C0.txt",
                                        "mixed_2_4_Boot_C0.txt"};
    for (const auto& name : removed) write_bytes(dir.file(name), "B");
    for (const auto& name : kept) write_bytes(dir.file(name), "kept");
    fs::create_directory(dir.file("mixed_9_boot-C0 frequency.txt"));

    auto s = make_store();
    s->DataFile = dir.file("mixed.txt");
    s->BaseName = dir.file("mixed");
    s->SASDFile = dir.file("mixed_10_SASD.txt");
    s->LifeTableBootFile = dir.file("mixed_11_Boot_samples.txt");
    remove_bootstrap_files(*s);

    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
    std::set<std::string> expected = kept;
    expected.insert("mixed_9_boot-C0 frequency.txt");
    EXPECT_EQ(left, expected);
    for (const auto& name : kept) EXPECT_EQ(read_bytes(dir.file(name)), "kept") << name;
}

// A data file named without a folder: its folder is the current one.
TEST(BootstrapFiles, ABaseNameWithoutAFolderMeansTheCurrentFolder) {
    TempDir dir;
    write_bytes(dir.file("mixed_4_Boot_C0.txt"), "B");
    write_bytes(dir.file("mixed.txt"), "data");
    const fs::path before = fs::current_path();
    fs::current_path(dir.path());
    auto s = make_store();
    s->DataFile = "mixed.txt";
    s->BaseName = "mixed";
    remove_bootstrap_files(*s);
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(dir.file("mixed_4_Boot_C0.txt")));
    EXPECT_TRUE(fs::exists(dir.file("mixed.txt")));
}

}  // namespace
