// Whole sessions through pradamo-script on a real exFAT drive through FUSE,
// which refuses hard links and rename flags (a memory stick where the system
// has no kernel driver for it): Open data file, the Basic Run and a bootstrap
// write there what they write on the computer's own disk, and two runs
// started together on one data file leave no lock file. Skipped where the
// machine cannot mount such a drive.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "script/session_runner.h"
#include "support/exfat_drive.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string Example = (fs::path(PRADAMO_TEST_DATA) / ".." / ".." / "examples" / "example.txt").string();

// The names in `folder` that begin with a dot: a lock file, a private name
// one is made under, a temporary file, a file the drive hides while it is
// still open.
std::set<std::string> dot_names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.front() == '.') names.insert(name);
    }
    return names;
}

void prepare(const std::string& folder, const std::string& session) {
    fs::copy_file(Example, folder + "/example.txt");
    write_bytes(folder + "/session.txt", session);
}

TEST(ExfatDriveSessions, OpenBasicRunAndBootstrapWriteWhatTheyWriteOnTheComputersDisk) {
    const ExfatDrive drive;
    if (!drive.mounted()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << drive.why_not();
    // The bootstrap session of docs/sessions.md, with a flow record.
    const std::string session =
        "seed 2026\n"
        "clock 2026-03-02T08:00:00\n"
        "answer Yes\ninput 1\nopen example.txt\nanswer No\nclick Form1.cmdOpenDataFile\n"
        "click Form1.cmdBasicRun\n"
        "type frmTest4.txtAnswer 2166\nclick frmTest4.Command1\nshow frmTest4.Label4\n"
        "answer No\ninput 2\ninput 200\ninput 20\nanswer Ok\nclick Form1.cmdBootstrap\n"
        "show Form1.MSChart2\nshow Form1.lblBootEnd\n";
    TempDir disk;
    prepare(disk.path().string(), session);
    prepare(drive.folder(), session);
    const SessionRun on_disk = run_session(disk.path());
    const SessionRun on_drive = run_session(drive.folder());
    ASSERT_EQ(on_disk.code, 0) << on_disk.out;
    EXPECT_EQ(on_drive.code, 0) << on_drive.out;
    EXPECT_EQ(on_drive.out, on_disk.out);
    const std::set<std::string> inputs = {"example.txt", "session.txt"};
    const auto written = files_written(disk.path(), inputs);
    EXPECT_GT(written.size(), 40u) << "the Basic Run's files and the bootstrap's";
    EXPECT_EQ(files_written(drive.folder(), inputs), written);
    EXPECT_EQ(dot_names(drive.folder()), std::set<std::string>{});
}

// Two runs started together, a few times over: each either has the data file
// to itself (the other came after it ended) or is refused because the other
// holds its output names; once both have ended, nothing is left behind.
TEST(ExfatDriveSessions, TwoRunsStartedTogetherLeaveNoLockFile) {
    const ExfatDrive drive;
    if (!drive.mounted()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << drive.why_not();
    prepare(drive.folder(),
            "answer No\ninput 1\nopen example.txt\nanswer No\nclick Form1.cmdOpenDataFile\n"
            "click Form1.cmdBasicRun\n");
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SessionRun first, second;
        std::thread other([&] { second = run_session(drive.folder()); });
        first = run_session(drive.folder());
        other.join();
        int done = 0;
        for (const SessionRun* run : {&first, &second}) {
            if (run->code == 0) {
                ++done;
                continue;
            }
            // Refused: the box, whose Ok the session did not queue.
            EXPECT_EQ(run->code, 2) << run->out;
            EXPECT_NE(run->out.find("Another run of the program is writing the output files"),
                      std::string::npos)
                << run->out;
        }
        EXPECT_GE(done, 1);
        EXPECT_EQ(dot_names(drive.folder()), std::set<std::string>{});
        EXPECT_TRUE(fs::exists(drive.file("example_00_Basic_Output.txt")));
    }
}

}  // namespace
