// How an output file reaches its name, and the checks a command makes before
// it writes. The table never writes through what stands under a name: a
// link is replaced (its target stays as it was), so is a name another hard
// link shares (the other name keeps its bytes), a link that leads nowhere
// creates nothing where it leads, and a folder, a named pipe or a socket
// under the name is refused without being opened or removed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "support/socket_file.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"
#include "textout/output_check.h"
#include "textout/writers.h"

namespace {

namespace fs = std::filesystem;

// What may stand under an output's name, and what must hold afterwards.
struct Standing {
    const char* name;
    std::function<void(const TempDir&, const std::string& path)> arrange;
    bool refused;                                         // the open fails, the thing stays
    std::function<void(const TempDir&)> still = nullptr;  // what else must be as it was
};

const Standing kStanding[] = {
    {"nothing", [](const TempDir&, const std::string&) {}, false},
    {"an earlier file", [](const TempDir&, const std::string& path) { write_bytes(path, "old\r\n"); }, false},
    {"a link to a file elsewhere",
     [](const TempDir& dir, const std::string& path) {
         fs::create_directory(dir.file("archive"));
         write_bytes(dir.file("archive/kept.txt"), "archived\r\n");
         fs::create_symlink(dir.file("archive/kept.txt"), path);
     },
     false, [](const TempDir& dir) { EXPECT_EQ(read_bytes(dir.file("archive/kept.txt")), "archived\r\n"); }},
    {"a hard link of another file",
     [](const TempDir& dir, const std::string& path) {
         write_bytes(dir.file("copy.txt"), "copied\r\n");
         fs::create_hard_link(dir.file("copy.txt"), path);
     },
     false, [](const TempDir& dir) { EXPECT_EQ(read_bytes(dir.file("copy.txt")), "copied\r\n"); }},
    {"a link that leads nowhere",
     [](const TempDir& dir, const std::string& path) {
         fs::create_symlink(dir.file("elsewhere/new.txt"), path);
     },
     false, [](const TempDir& dir) { EXPECT_FALSE(fs::exists(dir.file("elsewhere"))); }},
    {"a named pipe",
     [](const TempDir&, const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, true},
    {"a socket", [](const TempDir&, const std::string& path) { make_socket_file(path); }, true},
    {"a folder",
     [](const TempDir&, const std::string& path) {
         fs::create_directory(path);
         write_bytes(path + "/inside.txt", "inside\r\n");
     },
     true},
};

TEST(OutputFiles, WhatStandsUnderTheNameIsReplacedNeverWrittenThrough) {
    for (const OutputMode mode : {OutputMode::WholeOnClose, OutputMode::InPlace})
        for (const Standing& c : kStanding) {
            const std::string label =
                std::string(c.name) + (mode == OutputMode::InPlace ? ", in place" : ", whole on close");
            SCOPED_TRACE(label);
            TempDir dir;
            const std::string path = dir.file("cohort_1_Fig_Cxj.txt");
            c.arrange(dir, path);
            const fs::file_type before = fs::symlink_status(path).type();
            FileTable files;
            if (c.refused) {
                EXPECT_THROW(files.open_output(1, path, mode), FileError);
                EXPECT_EQ(fs::symlink_status(path).type(), before);
            } else {
                files.open_output(1, path, mode);
                report(files, 1).text("new").end();
                files.close(1);
                EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
                EXPECT_EQ(read_bytes(path), "new\r\n");
            }
            EXPECT_FALSE(files.is_open(1));
            EXPECT_FALSE(fs::exists(fs::symlink_status(temporary_name(path))));
            if (c.still) c.still(dir);
        }
}

// A name in 21 folders of 200 bytes each: every name fits, the path does
// not (the folders need not exist, its length is checked first).
std::string deep_path() {
    std::string path;
    for (int k = 0; k < 21; ++k) path += std::string(200, 'd') + "/";
    return path + "cohort_1_Fig_Cxj.txt";
}

// The checks before a command's first write, one refusal each (and the
// names that pass). NAME stands for the folder.
TEST(OutputCheck, EachObstacleIsNamedAndNothingChanges) {
    const std::string would = "The Basic Run would write the file\nNAME/cohort_1_Fig_Cxj.txt\n";
    const struct {
        const char* name;
        std::function<void(const TempDir&)> arrange;
        std::string refusal;  // "" for none
        std::string written = "cohort_1_Fig_Cxj.txt";
    } cases[] = {
        {"nothing under the name", [](const TempDir&) {}, ""},
        {"a link to a file elsewhere",
         [](const TempDir& dir) {
             write_bytes(dir.file("other.txt"), "other");
             fs::create_symlink(dir.file("other.txt"), dir.file("cohort_1_Fig_Cxj.txt"));
         },
         ""},
        {"a link to the data file",
         [](const TempDir& dir) {
             fs::create_symlink(dir.file("cohort.txt"), dir.file("cohort_1_Fig_Cxj.txt"));
         },
         would + "over the data file\nNAME/cohort.txt\nwhich this session reads. Please move or rename that "
                 "file."},
        {"a hard link of the data file",
         [](const TempDir& dir) {
             fs::create_hard_link(dir.file("cohort.txt"), dir.file("cohort_1_Fig_Cxj.txt"));
         },
         would + "over the data file\nNAME/cohort.txt\nwhich this session reads. Please move or rename that "
                 "file."},
        {"the temporary name linked to the SASD file",
         [](const TempDir& dir) {
             fs::create_symlink(dir.file("sasd.txt"), dir.file(".cohort_1_Fig_Cxj.txt.pradamo-part"));
         },
         "The Basic Run would write the file\nNAME/.cohort_1_Fig_Cxj.txt.pradamo-part\nover the SASD "
         "file\nNAME/sasd.txt\nwhich this session reads. Please move or rename that file."},
        {"a folder", [](const TempDir& dir) { fs::create_directory(dir.file("cohort_1_Fig_Cxj.txt")); },
         would + "but a folder of that name stands in its place. Please move or rename that folder."},
        {"a named pipe", [](const TempDir& dir) { ::mkfifo(dir.file("cohort_1_Fig_Cxj.txt").c_str(), 0600); },
         would + "but a named pipe (FIFO) of that name stands in its place. Please move or rename it."},
        {"a socket", [](const TempDir& dir) { make_socket_file(dir.file("cohort_1_Fig_Cxj.txt")); },
         would + "but a socket of that name stands in its place. Please move or rename it."},
        {"a name longer than 255 bytes", [](const TempDir&) {},
         "The Basic Run would write the file\nNAME/" + std::string(250, 'c') +
             "_1_Fig_Cxj.txt\nwhose name is longer than the 255 bytes a file name may have. Please give the "
             "data file a shorter name.",
         std::string(250, 'c') + "_1_Fig_Cxj.txt"},
        {"a path longer than 4095 bytes", [](const TempDir&) {},
         "The Basic Run would write the file\nNAME/" + deep_path() +
             "\nwhose path, or that of the temporary name it has while it is written (a dot before its name "
             "and \".pradamo-part\" after it), is longer than the 4095 bytes a path may have. Please give "
             "the data file a shorter name, or move it into a folder "
             "of a shorter path.",
         deep_path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        write_bytes(dir.file("cohort.txt"), "data");
        write_bytes(dir.file("sasd.txt"), "sasd");
        c.arrange(dir);
        const std::string written = dir.file(c.written);
        const OutputPlan plan{"The Basic Run", {written}};
        const auto checked = check_outputs(
            plan, {{"the data file", dir.file("cohort.txt")}, {"the SASD file", dir.file("sasd.txt")}});
        std::string expected = c.refusal;
        for (std::size_t at; (at = expected.find("NAME")) != std::string::npos;)
            expected.replace(at, 4, dir.path().string());
        if (expected.empty()) {
            EXPECT_TRUE(std::holds_alternative<std::vector<std::string>>(checked))
                << std::get<OutputRefusal>(checked).message;
        } else {
            ASSERT_TRUE(std::holds_alternative<OutputRefusal>(checked));
            EXPECT_EQ(std::get<OutputRefusal>(checked).message, expected);
        }
        EXPECT_EQ(read_bytes(dir.file("cohort.txt")), "data");
    }
}

// A folder inside `dir` whose path has exactly `bytes` bytes, made of folders
// of at most 200 bytes each.
std::string folder_of_bytes(const TempDir& dir, std::size_t bytes) {
    std::string folder = dir.path().string();
    while (folder.size() < bytes) {
        const std::size_t left = bytes - folder.size();  // a "/" and a name
        // Never a last step of a "/" alone.
        const std::size_t name = left <= 201 ? left - 1 : left == 202 ? 199 : 200;
        folder += "/" + std::string(name, 'd');
    }
    fs::create_directories(folder);
    return folder;
}

// A file name of `bytes` bytes: of ASCII letters, or of three-byte
// characters (and as many letters as the bytes leave over).
std::string ascii_name(std::size_t bytes) {
    return std::string(bytes, 'c');
}
std::string wide_name(std::size_t bytes) {
    std::string name;
    while (name.size() + 3 <= bytes) name += "\xe5\xb9\xbc";  // a CJK character
    return name + std::string(bytes - name.size(), 'c');
}

// The limits at their exact edges, one below, at and one above: the bytes of
// a name (255), of a path (4095), and of the path of the temporary name a file
// is written under, which is 14 bytes longer for a short name, and for a long
// name of three-byte characters (whose temporary name is hashed) 2 bytes
// shorter. A name the check lets through is written whole; one it refuses is
// named by the limit it passes.
TEST(OutputCheck, TheLimitsAtTheirExactEdges) {
    enum class Verdict { Written, NameTooLong, PathTooLong };
    const std::size_t short_name = 20, temporary_longer = 14, hashed_shorter = 2;
    const struct {
        const char* name;
        std::string file;        // the name written
        std::size_t path_bytes;  // of the whole path; 0: in the test's folder
        Verdict verdict;
    } cases[] = {
        {"ASCII name of 254 bytes", ascii_name(254), 0, Verdict::Written},
        {"ASCII name of 255 bytes", ascii_name(255), 0, Verdict::Written},
        {"ASCII name of 256 bytes", ascii_name(256), 0, Verdict::NameTooLong},
        {"three-byte name of 254 bytes", wide_name(254), 0, Verdict::Written},
        {"three-byte name of 255 bytes", wide_name(255), 0, Verdict::Written},
        {"three-byte name of 256 bytes", wide_name(256), 0, Verdict::NameTooLong},
        // Around the name whose temporary name is the last to take a dot and
        // the ending whole (255 bytes), and the first to be hashed.
        {"ASCII name of 240 bytes", ascii_name(240), 0, Verdict::Written},
        {"ASCII name of 241 bytes", ascii_name(241), 0, Verdict::Written},
        {"ASCII name of 242 bytes", ascii_name(242), 0, Verdict::Written},
        {"three-byte name of 242 bytes", wide_name(242), 0, Verdict::Written},
        // The path of the temporary name at the edge, the path itself 14
        // bytes short of it.
        {"temporary path of 4094 bytes", ascii_name(short_name), 4094 - temporary_longer, Verdict::Written},
        {"temporary path of 4095 bytes", ascii_name(short_name), 4095 - temporary_longer, Verdict::Written},
        {"temporary path of 4096 bytes", ascii_name(short_name), 4096 - temporary_longer,
         Verdict::PathTooLong},
        // The path itself at the edge, its temporary path 2 bytes shorter.
        {"path of 4094 bytes", wide_name(255), 4094, Verdict::Written},
        {"path of 4095 bytes", wide_name(255), 4095, Verdict::Written},
        {"path of 4096 bytes", wide_name(255), 4096, Verdict::PathTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string folder =
            c.path_bytes == 0 ? dir.path().string() : folder_of_bytes(dir, c.path_bytes - 1 - c.file.size());
        const std::string path = folder + "/" + c.file;
        if (c.path_bytes != 0) {
            ASSERT_EQ(path.size(), c.path_bytes);
            const std::size_t temporary =
                c.file.size() == short_name ? path.size() + temporary_longer : path.size() - hashed_shorter;
            ASSERT_EQ(temporary_name(path).size(), temporary);
        }

        const auto checked = check_outputs(OutputPlan{"The Basic Run", {path}}, {});
        if (c.verdict != Verdict::Written) {
            ASSERT_TRUE(std::holds_alternative<OutputRefusal>(checked));
            const std::string why = c.verdict == Verdict::NameTooLong ? "whose name is longer" : "whose path";
            EXPECT_TRUE(std::get<OutputRefusal>(checked).message.starts_with(
                "The Basic Run would write the file\n" + path + "\n" + why))
                << std::get<OutputRefusal>(checked).message;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(checked))
            << std::get<OutputRefusal>(checked).message;
        EXPECT_LE(name_bytes(temporary_name(path)), MaxFileNameBytes);
        FileTable files;
        files.open_output(1, path);
        report(files, 1).text("whole").end();
        files.close(1);
        EXPECT_EQ(read_bytes(path), "whole\r\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    }
}

// Names a command only removes are spared where an input or a folder stands
// under them; what stands there (with its temporary names, of this version's
// form and of the earlier one without the dot) is listed for the removal. A folder that cannot be written
// refuses every name.
TEST(OutputCheck, RemovalsSpareInputsAndFolders) {
    TempDir dir;
    write_bytes(dir.file("cohort.txt"), "data");
    fs::create_directory(dir.file("cohort_old_folder.txt"));
    fs::create_symlink(dir.file("cohort.txt"), dir.file("cohort_old_link.txt"));
    write_bytes(dir.file("cohort_old.txt"), "old");
    write_bytes(dir.file(".cohort_old.txt.pradamo-part"), "part");
    write_bytes(dir.file("cohort_old.txt.pradamo-part"), "an earlier version's part");
    const OutputPlan plan{"The bootstrap",
                          {dir.file("cohort_new.txt")},
                          {dir.file("cohort_old_folder.txt"), dir.file("cohort_old_link.txt"),
                           dir.file("cohort_old.txt"), dir.file("cohort_gone.txt")}};
    const auto checked = check_outputs(plan, {{"the data file", dir.file("cohort.txt")}});
    ASSERT_TRUE(std::holds_alternative<std::vector<std::string>>(checked));
    EXPECT_EQ(std::get<std::vector<std::string>>(checked),
              (std::vector<std::string>{dir.file("cohort_old.txt"), dir.file(".cohort_old.txt.pradamo-part"),
                                        dir.file("cohort_old.txt.pradamo-part")}));
}

TEST(OutputCheck, AnUnwritableFolderRefusesEveryName) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    TempDir dir;
    fs::create_directory(dir.file("locked"));
    fs::permissions(dir.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const auto refused =
        check_outputs(OutputPlan{"The Basic Run", {dir.file("locked/cohort_1_Fig_Cxj.txt")}}, {});
    ASSERT_TRUE(std::holds_alternative<OutputRefusal>(refused));
    EXPECT_EQ(std::get<OutputRefusal>(refused).message,
              "The Basic Run cannot write its files into the folder\n" + dir.file("locked") +
                  "\n(Permission denied).");
    fs::permissions(dir.file("locked"), fs::perms::owner_all);
}

}  // namespace
