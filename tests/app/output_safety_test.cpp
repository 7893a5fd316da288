// Every command checks the names it writes before its first write: an output
// name that is a link to the data file (or another name of it) is refused in
// a box of the command that names both files, the data file keeps every
// byte, nothing is written or removed, and the program goes on. Open data
// file refuses a data file it cannot use with a box that names the cause.
// A command whose file fails half way leaves the earlier file whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/open_data_file.h"
#include "support/app_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/file_size_limit.h"
#include "support/sasd_files.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace {

namespace fs = std::filesystem;

struct Folder : AppSession {
    TempDir dir;
    const cohort_fixture::Cohort cohort = cohort_fixture::mixed_fixture();
    std::string data = dir.file("mixed.txt");
    Folder() { write_bytes(data, cohort_fixture::data_file_text(cohort)); }
    // Every entry of the folder with its bytes (a link as where it leads).
    std::map<std::string, std::string> entries() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            all[name] = e.is_symlink()        ? "-> " + fs::read_symlink(e.path()).string()
                        : e.is_regular_file() ? read_bytes(e.path().string())
                                              : "(other)";
        }
        return all;
    }
    void open_data_file(const std::string& path) {
        dialogs.answers = {platform::AnswerNo, platform::AnswerNo, platform::AnswerOk};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {path};
        app.click("Form1", "cmdOpenDataFile");
    }
    std::string last_box() const { return dialogs.shown.empty() ? "" : dialogs.shown.back(); }
};

void symlink_to(const std::string& target, const std::string& path) {
    fs::create_symlink(target, path);
}
void hard_link_to(const std::string& target, const std::string& path) {
    fs::create_hard_link(target, path);
}

TEST(OutputSafety, AnOutputNameLinkedToTheDataFileIsRefusedByEveryCommand) {
    const struct {
        const char* name;
        bool basic_run_first;
        const char* output;  // after the folder
        void (*link)(const std::string& target, const std::string& path);
        std::function<void(Folder&)> click;
        std::string title, subject;
    } cases[] = {
        {"Open data file: the report", false, "mixed_00_Basic_Output.txt", symlink_to,
         [](Folder& f) { f.open_data_file(f.data); }, "Open data file", "The program"},
        {"Basic Run: a figure file", false, "mixed_1_Fig_Cxj.txt", hard_link_to,
         [](Folder& f) { f.app.click("Form1", "cmdBasicRun"); }, "Basic Run", "The Basic Run"},
        {"Basic Run: a statistics export file", false, "mixed_Lifelong consumption_All sexes.txt", symlink_to,
         [](Folder& f) { f.app.click("Form1", "cmdBasicRun"); }, "Basic Run", "The Basic Run"},
        {"1 t to x t", true, "mixed_0K_2-time unit PRADAMO data.txt", symlink_to,
         [](Folder& f) {
             f.dialogs.answers = {platform::AnswerYes, platform::AnswerOk};
             f.dialogs.inputs = {std::string("2")};
             f.app.click("Form1", "cmd1TtoXt");
         },
         "Time unit not split", "The time-unit split"},
        {"Group stages", true, "mixed_0_Grouped stage_Pradamo data.txt", hard_link_to,
         [](Folder& f) {
             f.dialogs.answers = {platform::AnswerYes, platform::AnswerOk};
             f.dialogs.inputs = {std::string("1"), std::string("2"), std::string("Young")};
             f.app.click("Form1", "cmdGroup");
         },
         "Grouping stage", "The stage grouping"},
        {"the finite predation rate", true, "mixed_0A_Finite_Predation_Rate_etc.txt", symlink_to,
         [](Folder& f) {
             f.dialogs.answers = {platform::AnswerOk};
             f.dialogs.opens = {f.dir.file("mixed_10_SASD.txt")};
             f.app.click("Form1", "Command6");
         },
         "Finit predation rate", "The finite predation rate"},
        // The jackknife, built but not shown by the window.
        {"the jackknife", true, "mixed_0_Jackknife_Output.txt", hard_link_to,
         [](Folder& f) {
             f.control("cmdJackknife").visible = true;
             f.dialogs.answers = {platform::AnswerOk};
             f.app.click("Form1", "cmdJackknife");
         },
         "Jackknife", "The jackknife"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        if (std::string(c.name) != "Open data file: the report") f.open_data_file(f.data);
        if (c.basic_run_first) f.app.click("Form1", "cmdBasicRun");
        // The SASD file the finite predation rate reads, in every folder.
        write_bytes(f.dir.file("mixed_10_SASD.txt"),
                    sasd_fixture::sasd10_text(f.cohort, sasd_fixture::mixed_fixture_eggs(), "In Row"));
        const std::string bytes = read_bytes(f.data);
        const std::string output = f.dir.file(c.output);
        c.link(f.data, output);
        const auto before = f.entries();
        c.click(f);
        EXPECT_EQ(f.last_box(), c.title + "|" + c.subject + " would write the file\n" + output +
                                    "\nover the data file\n" + f.data +
                                    "\nwhich this session reads. Please move or rename that file.\n\nNo file "
                                    "was written or removed.");
        EXPECT_EQ(read_bytes(f.data), bytes);
        EXPECT_FALSE(f.app.ended());
        EXPECT_EQ(f.entries(), before);
    }
}

// A Basic Run refused leaves nothing changed: once the name is free, the
// same click runs it.
TEST(OutputSafety, ABasicRunRefusedRunsOnceTheNameIsFree) {
    Folder f;
    f.open_data_file(f.data);
    fs::create_directory(f.dir.file("mixed_2_Fig_Age_lx_Kx_qx.txt"));
    f.dialogs.answers = {platform::AnswerOk};
    f.app.click("Form1", "cmdBasicRun");
    EXPECT_NE(f.s.BasicRunDone, "yes");
    EXPECT_TRUE(f.control("cmdBasicRun").enabled);
    EXPECT_TRUE(f.last_box().starts_with("Basic Run|The Basic Run would write the file\n" +
                                         f.dir.file("mixed_2_Fig_Age_lx_Kx_qx.txt") + "\nbut a folder"))
        << f.last_box();
    EXPECT_FALSE(fs::exists(f.dir.file("mixed_00_Basic_Output.txt")));

    fs::remove(f.dir.file("mixed_2_Fig_Age_lx_Kx_qx.txt"));
    f.app.click("Form1", "cmdBasicRun");
    EXPECT_EQ(f.s.BasicRunDone, "yes");
    EXPECT_FALSE(f.app.ended());
    EXPECT_TRUE(read_bytes(f.dir.file("mixed_00_Basic_Output.txt")).find("Table 16") != std::string::npos);
}

// The names of a Basic Run come from the data file as the run reads it: a
// stage renamed since Open data file is checked by its new name. A folder
// under that name refuses the run in the Basic Run's box: nothing is written,
// the flow record included, and the store keeps the cohort Open data file
// read. Once the name is free, the run writes the file of the new name.
TEST(OutputSafety, AStageRenamedSinceOpenDataFileIsCheckedByItsNewName) {
    Folder f;
    f.dialogs.answers = {platform::AnswerYes, platform::AnswerNo};  // a flow record
    f.dialogs.inputs = {std::string("1")};
    f.dialogs.opens = {f.data};
    f.app.click("Form1", "cmdOpenDataFile");
    cohort_fixture::Cohort renamed = f.cohort;
    for (auto& names : renamed.stage_names) names[1] = "Grub";
    renamed.special_first = "Grub";
    write_bytes(f.data, cohort_fixture::data_file_text(renamed));
    const std::string grub = f.dir.file("mixed_Za_Grub_All sexes_consump_survived this stage.txt");
    fs::create_directory(grub);
    const auto before = f.entries();

    f.dialogs.answers = {platform::AnswerOk};
    f.app.click("Form1", "cmdBasicRun");
    EXPECT_EQ(f.last_box(), "Basic Run|The Basic Run would write the file\n" + grub +
                                "\nbut a folder of that name stands in its place. Please move or rename that "
                                "folder.\n\nNo file was written or removed.");
    EXPECT_FALSE(f.app.ended());
    EXPECT_EQ(f.entries(), before);
    EXPECT_EQ(f.s.StageName(1, 2), "Larva");

    fs::remove(grub);
    f.app.click("Form1", "cmdBasicRun");
    EXPECT_FALSE(f.app.ended()) << f.last_box();
    EXPECT_EQ(f.s.BasicRunDone, "yes");
    EXPECT_TRUE(fs::is_regular_file(grub));
}

// A derived data file that fails half way (no file may grow beyond 64 bytes
// here): the failure is the dispatcher's box, and the earlier file of the
// name stays whole.
TEST(OutputSafety, AGroupingThatCannotBeWrittenLeavesTheEarlierFileWhole) {
    Folder f;
    f.open_data_file(f.data);
    f.app.click("Form1", "cmdBasicRun");
    const std::string grouped = f.dir.file("mixed_0_Grouped stage_Pradamo data.txt");
    write_bytes(grouped, "an earlier grouping\r\n");
    f.dialogs.answers = {platform::AnswerYes, platform::AnswerOk};
    f.dialogs.inputs = {std::string("1"), std::string("2"), std::string("Young")};
    {
        const FileSizeLimit quota(64);
        f.app.click("Form1", "cmdGroup");
    }
    EXPECT_TRUE(f.app.ended());
    EXPECT_TRUE(f.last_box().starts_with("Program error|Group stages could not write the file\n" + grouped +
                                         "\n(File too large)."))
        << f.last_box();
    EXPECT_EQ(read_bytes(grouped), "an earlier grouping\r\n");
    EXPECT_FALSE(fs::exists(temporary_name(grouped)));
}

// The part of its report that a run killed while it wrote it left, under
// the temporary name of the form `named`.
std::string report_part(Folder& f, std::string (*named)(const std::string&)) {
    const std::string part = named(f.dir.file("mixed_00_Basic_Output.txt"));
    write_bytes(part, "Table 1. Stage duration\r\n");
    return part;
}

// Open data file refuses what it cannot use, naming the cause; nothing is
// written and the program goes on, so another file may be chosen. (A lock file of another user cannot be
// made here, where the tests may run as the superuser, who opens any file:
// its box is worded by lock_of_another_user_text, which the documentation
// test finds on the data-file page.)
TEST(OutputSafety, OpenDataFileNamesWhatItCannotUse) {
    const std::string long_name = std::string(236, 'c') + ".txt";
    const struct {
        const char* name;
        std::function<std::string(Folder&)> arrange;  // the path chosen
        std::function<std::string(Folder&, const std::string& path)> box;
        bool needs_a_user = false;  // not the superuser, who reads every file
    } cases[] = {
        {"a folder under the lock file's name",
         [](Folder& f) {
             fs::create_directory(f.dir.file(".mixed.pradamo-lock"));
             return f.data;
         },
         [](Folder& f, const std::string&) {
             return lock_name_taken_text(f.dir.file(".mixed.pradamo-lock"), "a folder");
         }},
        {"a link under the lock file's name",
         [](Folder& f) {
             fs::create_symlink(f.dir.file("elsewhere"), f.dir.file(".mixed.pradamo-lock"));
             return f.data;
         },
         [](Folder& f, const std::string&) {
             return lock_name_taken_text(f.dir.file(".mixed.pradamo-lock"), "a link");
         }},
        {"a lock file chosen as the data file",
         [](Folder& f) {
             write_bytes(f.dir.file(".mixed.pradamo-lock"), "");
             return f.dir.file(".mixed.pradamo-lock");
         },
         [](Folder&, const std::string& path) { return lock_file_chosen_text(path); }},
        // What a run killed while it wrote its report left: under the
        // temporary name, and under the form earlier versions wrote.
        {"a temporary file chosen as the data file", [](Folder& f) { return report_part(f, temporary_name); },
         [](Folder&, const std::string& path) { return temporary_file_chosen_text(path); }},
        {"a temporary file of an earlier version chosen as the data file",
         [](Folder& f) { return report_part(f, earlier_temporary_name); },
         [](Folder&, const std::string& path) { return temporary_file_chosen_text(path); }},
        {"a lock file being made chosen as the data file",
         [](Folder& f) {
             write_bytes(f.dir.file(".pradamo-lock-0123456789abcdef"), "");
             return f.dir.file(".pradamo-lock-0123456789abcdef");
         },
         [](Folder&, const std::string& path) { return lock_file_chosen_text(path); }},
        {"a data file that does not exist", [](Folder& f) { return f.dir.file("typo.txt"); },
         [](Folder&, const std::string& path) {
             return data_file_unreadable_text(path, "No such file or directory");
         }},
        {"a data file that cannot be read",
         [](Folder& f) {
             fs::permissions(f.data, fs::perms::none);
             return f.data;
         },
         [](Folder&, const std::string& path) {
             return data_file_unreadable_text(path, "Permission denied");
         },
         true},
        {"a data file whose output names are too long",
         [&long_name](Folder& f) {
             fs::copy_file(f.data, f.dir.file(long_name));
             return f.dir.file(long_name);
         },
         [](Folder&, const std::string& path) {
             return "The program would write the file\n" + path.substr(0, path.size() - 4) +
                    "_00_Basic_Output.txt\nwhose name is longer than the 255 bytes a file name may have. "
                    "Please "
                    "give the data file a shorter name.\n\nNo file was written or removed.";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_a_user && ::geteuid() == 0) continue;
        Folder f;
        const std::string path = c.arrange(f);
        const auto before = f.entries();
        f.open_data_file(path);
        EXPECT_EQ(f.last_box(), "Open data file|" + c.box(f, path));
        EXPECT_EQ(f.entries(), before);
        EXPECT_FALSE(f.app.ended());
        EXPECT_EQ(f.s.DataFile, "");
        EXPECT_TRUE(f.control("cmdOpenDataFile").enabled);
        EXPECT_FALSE(f.control("cmdBasicRun").enabled);
    }
}

}  // namespace
