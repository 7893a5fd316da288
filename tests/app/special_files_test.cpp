// Every command that reads a file the user chooses reads only a regular file
// (or a link to one). A named pipe no one writes to, a device that never ends
// (/dev/zero), a folder, a socket (which cannot be opened at all) and a link
// that leads to no file are refused by name in a box of the command, before
// a byte is read: nothing is written or changed and the program goes on (but
// for a bootstrap-sample record, refused as a record of another form is).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "support/app_fixture.h"
#include "support/silent_pipe.h"
#include "support/socket_file.h"
#include "support/temp_dir.h"

namespace {

struct SpecialFile {
    const char* kind;  // as the message names it
    std::function<std::string(const TempDir&)> make;
};

std::set<std::string> folder_names(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename());
    return names;
}

TEST(SpecialFiles, EveryCommandRefusesAFileThatIsNotRegular) {
    const SpecialFile kinds[] = {
        {"a named pipe (FIFO)", [](const TempDir&) { return std::string(); }},
        {"a device", [](const TempDir&) { return std::string("/dev/zero"); }},
        {"a folder",
         [](const TempDir& dir) {
             std::filesystem::create_directory(dir.file("chosen.txt"));
             return dir.file("chosen.txt");
         }},
        {"a socket",
         [](const TempDir& dir) {
             make_socket_file(dir.file("chosen.txt"));
             return dir.file("chosen.txt");
         }},
        {"a link that leads to no file",
         [](const TempDir& dir) {
             std::filesystem::create_symlink(dir.file("gone.txt"), dir.file("chosen.txt"));
             return dir.file("chosen.txt");
         }},
        {"a link in a loop of links",
         [](const TempDir& dir) {
             std::filesystem::create_symlink(dir.file("other.txt"), dir.file("chosen.txt"));
             std::filesystem::create_symlink(dir.file("chosen.txt"), dir.file("other.txt"));
             return dir.file("chosen.txt");
         }},
    };
    for (const SpecialFile& k : kinds) {
        SCOPED_TRACE(k.kind);
        AppSession a;
        TempDir dir;
        std::unique_ptr<SilentPipe> pipe;
        std::string chosen = k.make(dir);
        if (chosen.empty()) {
            pipe = std::make_unique<SilentPipe>(dir.file("chosen.txt"));
            chosen = pipe->path();
        }
        const std::string data = dir.file("cohort.txt");
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
        const std::string refused = "The file " + chosen + " is not a regular file but " + k.kind +
                                    ": only a regular file (or a link to one) can be read.";
        // Runs one click choosing the special file; the one box it shows.
        const auto refusal = [&](const std::string& button) {
            const std::set<std::string> before = folder_names(dir);
            a.dialogs.shown.clear();
            a.dialogs.opens = {chosen};
            a.app.click("Form1", button);
            EXPECT_FALSE(a.app.ended()) << button;
            EXPECT_EQ(folder_names(dir), before) << button;
            EXPECT_TRUE(a.dialogs.opens.empty()) << button;
            return a.dialogs.shown.empty() ? std::string() : a.dialogs.shown.back();
        };

        // The data file.
        a.dialogs.answers = {platform::AnswerNo};
        a.dialogs.inputs = {std::string("1")};
        EXPECT_EQ(refusal("cmdOpenDataFile"), "Open data file|" + refused);
        EXPECT_EQ(a.s.DataFile, "");
        EXPECT_TRUE(a.control("cmdOpenDataFile").enabled);
        EXPECT_FALSE(a.control("cmdBasicRun").enabled);

        a.open_and_run_basic(data);
        ASSERT_EQ(a.s.BasicRunDone, "yes");

        // The SASD files no. 10 and 10A.
        EXPECT_EQ(refusal("Command6"), "Error in SASD file|" + refused + "\nNothing has changed.");
        EXPECT_EQ(refusal("Command17"), "Error in SASD file|" + refused + "\nNothing has changed.");
        EXPECT_NE(a.s.SASDRead, "Yes");

        // The companion program's bootstrap file no. 11.
        a.dialogs.answers = {platform::AnswerNo};
        a.dialogs.inputs = {std::string("1")};
        EXPECT_EQ(refusal("cmdBootstrap"),
                  "Bootstrap file no. 11|" + refused + "\n\nThe bootstrap was not run; nothing was changed.");
        EXPECT_TRUE(a.control("cmdBootstrap").enabled);
        EXPECT_EQ(a.s.BootCount, 0);

        // The second bootstrap of the comparison, after a bootstrap.
        a.dialogs.answers = {platform::AnswerNo, platform::AnswerOk};
        a.dialogs.inputs = {std::string("2"), std::string("5"), std::string("3")};
        a.app.click("Form1", "cmdBootstrap");
        ASSERT_EQ(a.s.ResamplingDone, "yes");
        a.control("cmdCompare2boots").visible = true;
        a.control("cmdCompare2boots").enabled = true;
        EXPECT_EQ(refusal("cmdCompare2boots"), "Compare two bootstraps|" + refused);
        EXPECT_EQ(a.s.Compare2B, 0);

        // The bootstrap-sample record of Open data file's side path, which
        // ends the program as a record of another form does; in a new run,
        // once this one has ended and freed the data file.
        a.s.files.close_all();
        AppSession side;
        side.dialogs.answers = {platform::AnswerNo, platform::AnswerYes};
        side.dialogs.inputs = {std::string("1")};
        side.dialogs.opens = {data, chosen};
        const std::set<std::string> before = folder_names(dir);
        side.app.click("Form1", "cmdOpenDataFile");
        EXPECT_EQ(side.dialogs.shown.back(), "Error in data file|" + refused +
                                                 "\nPlease choose a bootstrap sample record of this cohort.");
        EXPECT_TRUE(side.app.ended());
        EXPECT_EQ(folder_names(dir), before);
    }
}

}  // namespace
