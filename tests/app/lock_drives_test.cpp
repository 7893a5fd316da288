// Open data file and the Basic Run on drives whose file systems limit the
// lock: on one that refuses rename flags and hard links (an exFAT or FAT
// memory stick through FUSE) they work as anywhere else and leave no lock
// file; on one that allows no lock at all Open data file is refused in a box
// that names the folder and says what to do; a data name whose lock file,
// named by its case folded key, would pass the 255 bytes of a file name gets
// its lock all the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/open_data_file.h"
#include "support/app_fixture.h"
#include "support/cohort_fixtures.h"
#include "support/lock_calls.h"
#include "support/temp_dir.h"
#include "textout/file_lock.h"
#include "textout/file_naming.h"
#include "textout/file_table.h"

namespace {

// A run of the program on the data file mixed.txt (or `name`), in a folder
// of its own.
struct Folder : AppSession {
    TempDir dir;
    std::string data;
    explicit Folder(const std::string& name = "mixed.txt") : data(dir.file(name)) {
        write_bytes(data, cohort_fixture::data_file_text(cohort_fixture::mixed_fixture()));
    }
    std::set<std::string> names() const {
        std::set<std::string> all;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) all.insert(e.path().filename());
        return all;
    }
    // Open data file without a flow record, with the time unit 1, the data
    // file `path`, not one sample.
    static void open_data_file(AppSession& run, const std::string& path) {
        run.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        run.dialogs.inputs = {std::string("1")};
        run.dialogs.opens = {path};
        run.app.click("Form1", "cmdOpenDataFile");
    }
    std::string last_box() const { return dialogs.shown.empty() ? "" : dialogs.shown.back(); }
};

TEST(LockDrives, OnADriveWithoutLinksARunWorksAndLeavesNoLockFile) {
    const DriveWithoutLinks drive;
    Folder f;
    const std::string lock = f.dir.file(".mixed.pradamo-lock");
    Folder::open_data_file(f, f.data);
    ASSERT_TRUE(f.s.files.is_open_for_output(files::Report)) << f.last_box();
    EXPECT_TRUE(f.s.files.holds_lock_on(lock));

    // Another run is kept from the output names meanwhile.
    AppSession second;
    Folder::open_data_file(second, f.data);
    ASSERT_FALSE(second.dialogs.shown.empty());
    EXPECT_EQ(second.dialogs.shown.back(),
              "Open data file|" + output_names_in_use_text(f.data, f.dir.file("mixed")));
    EXPECT_EQ(second.s.DataFile, "");

    f.app.click("Form1", "cmdBasicRun");
    EXPECT_EQ(f.s.BasicRunDone, "yes") << f.last_box();
    EXPECT_TRUE(f.names().count("mixed_00_Basic_Output.txt"));

    // The end of the run takes the lock file away; nothing hidden is left.
    f.s.files.close_all();
    for (const std::string& name : f.names()) EXPECT_NE(name.front(), '.') << name;
}

TEST(LockDrives, WhereNoLockCanBeMadeOpenDataFileSaysSoAndWhatToDo) {
    const DriveWithoutLocks drive;
    Folder f;
    const std::set<std::string> before = f.names();
    Folder::open_data_file(f, f.data);
    EXPECT_EQ(f.last_box(),
              "Open data file|" + lock_not_allowed_text(f.dir.path().string(), "No locks available"));
    EXPECT_NE(f.last_box().find("\n" + f.dir.path().string() + "\n"), std::string::npos) << "the folder";
    EXPECT_EQ(f.names(), before);
    EXPECT_FALSE(f.app.ended());
    EXPECT_EQ(f.s.DataFile, "");
    EXPECT_TRUE(f.control("cmdOpenDataFile").enabled);
    EXPECT_FALSE(f.control("cmdBasicRun").enabled);
}

// A data name of 205 bytes in Turkish capitals: its output names fit, but
// case folding lengthens every capital I with a dot by a byte, and "." + key
// + ".pradamo-lock" would pass 255 bytes. The run takes its lock under the
// long form of the lock file's name, keeps another run from its output names
// (also through the name with its other letters small, another file on this
// disk),
// analyses the data file and leaves no lock file.
TEST(LockDrives, ADataNameWhoseKeyIsLongerStillGetsItsLock) {
    std::string base;
    for (int i = 0; i < 25; ++i) base += "\xC4\xB0ZM\xC4\xB0R-";
    base += "X";
    std::string small;
    for (int i = 0; i < 25; ++i) small += "\xC4\xB0zm\xC4\xB0r-";
    small += "x";
    ASSERT_EQ((base + ".txt").size(), 205u);
    Folder f(base + ".txt");
    const std::string lock = lock_file_of(f.dir.file(base));
    ASSERT_GT(1 + file_name_key(base).size() + std::string(".pradamo-lock").size(), 255u);
    EXPECT_LE(lock.size() - f.dir.path().string().size() - 1, 255u);
    std::filesystem::copy_file(f.data, f.dir.file(small + ".txt"));

    Folder::open_data_file(f, f.data);
    ASSERT_TRUE(f.s.files.is_open_for_output(files::Report)) << f.last_box();
    EXPECT_TRUE(f.s.files.holds_lock_on(lock));
    for (const std::string& name : {base, small}) {
        AppSession second;
        Folder::open_data_file(second, f.dir.file(name + ".txt"));
        EXPECT_EQ(second.dialogs.shown.empty() ? "" : second.dialogs.shown.back(),
                  "Open data file|" + output_names_in_use_text(f.dir.file(name + ".txt"), f.dir.file(name)));
    }

    f.app.click("Form1", "cmdBasicRun");
    EXPECT_EQ(f.s.BasicRunDone, "yes") << f.last_box();
    EXPECT_TRUE(f.names().count(base + "_00_Basic_Output.txt"));
    f.s.files.close_all();
    for (const std::string& name : f.names()) EXPECT_NE(name.front(), '.') << name;
}

}  // namespace
