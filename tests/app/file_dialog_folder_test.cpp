// Where the open-file dialogs start: the data file's folder once one is
// open, before that where the platform chooses.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace {

TEST(FileDialogFolder, IsTheDataFilesFolderOnceOneIsOpen) {
    AppSession f;
    EXPECT_EQ(f.dialogs.start_folder(), "");

    TempDir dir;
    const std::string data = dir.file("cohort.txt");
    std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
    f.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    f.dialogs.inputs = {std::string("1")};
    f.dialogs.opens = {data};
    f.app.click("Form1", "cmdOpenDataFile");
    ASSERT_EQ(f.s.DataFile, data);
    EXPECT_EQ(f.dialogs.start_folder(), dir.path().string());

    const struct {
        const char* data_file;
        const char* folder;
    } cases[] = {
        {"", ""},
        {"/home/user/mites/cohort.txt", "/home/user/mites"},
        {"cohort.txt", ""},  // in the current folder: the platform's choice
    };
    for (const auto& c : cases) {
        f.s.DataFile = c.data_file;
        EXPECT_EQ(f.dialogs.start_folder(), c.folder) << c.data_file;
    }
}

}  // namespace
