// Whole sessions through pradamo-script on a real exFAT drive through FUSE,
// which refuses hard links and rename flags (a memory stick where the system
// has no kernel driver for it): Open data file, the Basic Run and a bootstrap
// write there what they write on the computer's own disk, two runs started
// together on one data file leave no lock file, and two data files whose
// names differ only in letter case take one lock, and so do two spellings
// of a data file's folder. Skipped where the machine cannot mount such a
// drive.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "script/session_runner.h"
#include "support/exfat_drive.h"
#include "support/temp_dir.h"
#include "textout/file_lock.h"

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

// A run of pradamo-script on `script` in `folder`, stopped (SIGSTOP) as soon
// as it creates a file that is no lock file in `watched` (`folder` when
// empty: the folder of the data file, spelt as the run spells it). Open data
// file creates nothing but its lock file before it holds the lock of its
// output names, so a run held there holds the lock until it is let go.
// held() is false when the run ended (or could not be watched) before it was
// stopped.
class HeldRun {
   public:
    HeldRun(const std::string& folder, const std::string& script, const std::string& watched = "") {
        watch_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch_ < 0 ||
            ::inotify_add_watch(watch_, (watched.empty() ? folder : watched).c_str(), IN_CREATE) < 0)
            return;
        run_ = start_session(folder, script);
        if (run_.pid >= 0) held_ = stop_at_first_file();
    }
    ~HeldRun() {
        if (!finished_) finish();
        if (watch_ >= 0) ::close(watch_);
    }
    HeldRun(const HeldRun&) = delete;
    HeldRun& operator=(const HeldRun&) = delete;

    bool held() const { return held_; }
    // Lets the run go on, and waits for its end.
    SessionRun finish() {
        finished_ = true;
        if (run_.pid >= 0) ::kill(run_.pid, SIGCONT);
        return finish_session(run_);
    }

   private:
    // Whether the run ended, without waiting for it and leaving it to be
    // waited for.
    bool ended() const {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(run_.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid != 0;
    }
    bool stop_at_first_file() {
        using namespace std::chrono;
        const auto give_up = steady_clock::now() + 20s;
        alignas(inotify_event) char events[4096];
        while (steady_clock::now() < give_up) {
            pollfd wait{watch_, POLLIN, 0};
            if (::poll(&wait, 1, 100) <= 0) {
                if (ended()) return false;
                continue;
            }
            const ssize_t n = ::read(watch_, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len == 0 || is_lock_file_name(event->name)) continue;
                ::kill(run_.pid, SIGSTOP);
                // Stopped, or ended before the signal came.
                siginfo_t info{};
                return ::waitid(P_PID, static_cast<id_t>(run_.pid), &info, WSTOPPED | WEXITED | WNOWAIT) ==
                           0 &&
                       info.si_code == CLD_STOPPED;
            }
        }
        return false;
    }

    int watch_ = -1;
    StartedSession run_;
    bool held_ = false, finished_ = false;
};

// One run held while it holds the lock, another started meanwhile: the run
// of `held_script` in `held_folder` (stopped once a file of its own appears in
// `watched`, its data file's folder, "" for `held_folder`) and the run of
// `other_script` in `other_folder`, which must be refused, the held run then
// let go to its end. A run that ends before it can be held (the machine too
// slow to stop it in time) overlaps nothing: it is run again. The files of
// the round or attempt before in `written` (the folder the runs write to),
// all the program's, are removed first, so that every name found there
// afterwards was written by the held run.
void expect_refused_while_held(const std::string& written, const std::set<std::string>& inputs,
                               const std::string& held_folder, const std::string& held_script,
                               const std::string& watched, const std::string& other_folder,
                               const std::string& other_script) {
    std::optional<HeldRun> first;
    for (int attempt = 0; attempt < 5 && !(first && first->held()); ++attempt) {
        first.reset();
        for (const auto& [name, bytes] : files_written(written, inputs)) fs::remove(fs::path(written) / name);
        first.emplace(held_folder, held_script, watched);
    }
    ASSERT_TRUE(first->held()) << "the run ended before it could be held, five times over";
    const SessionRun second = run_session(other_folder, other_script);
    const SessionRun done = first->finish();
    EXPECT_EQ(done.code, 0) << done.out;
    EXPECT_EQ(second.code, 2) << second.out;
    EXPECT_NE(second.out.find("Another run of the program is writing the output files"), std::string::npos)
        << second.out;
}

// x.txt and X.dat write the same output files on the drive (x_00_... and
// X_00_... are one file there), and the drive through FUSE gives each
// spelling of a name an inode of its own, whose locks never meet: only one
// lock file for both spellings keeps the two runs apart. One run is held
// while it holds the lock; the other, started meanwhile, must be refused,
// and the held run, let go, writes its files whole: byte for byte those of
// the same run alone on the computer's disk. Each spelling is held in turn.
TEST(ExfatDriveSessions, DataFilesWhoseNamesDifferInCaseTakeOneLock) {
    const ExfatDrive drive;
    if (!drive.mounted()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << drive.why_not();
    struct Spelling {
        std::string data, session;
    };
    const Spelling spellings[] = {{"x.txt", "lower.txt"}, {"X.dat", "upper.txt"}};
    std::set<std::string> inputs;
    std::map<std::string, std::map<std::string, std::string>> alone;
    for (const Spelling& s : spellings) {
        const std::string session = "answer No\ninput 1\nopen " + s.data +
                                    "\nanswer No\nclick Form1.cmdOpenDataFile\nclick Form1.cmdBasicRun\n";
        TempDir disk;
        for (const std::string& folder : {drive.folder(), disk.path().string()}) {
            fs::copy_file(Example, folder + "/" + s.data);
            write_bytes(folder + "/" + s.session, session);
        }
        const SessionRun run = run_session(disk.path(), s.session);
        ASSERT_EQ(run.code, 0) << run.out;
        alone[s.data] = files_written(disk.path(), {s.data, s.session});
        ASSERT_FALSE(alone[s.data].empty());
        inputs.insert({s.data, s.session});
    }
    ASSERT_EQ(files_written(drive.folder(), inputs), (std::map<std::string, std::string>{}));

    for (int round = 0; round < 4; ++round) {
        const Spelling &held = spellings[round % 2], &other = spellings[1 - round % 2];
        SCOPED_TRACE("round " + std::to_string(round + 1) + ": " + held.data + " held, " + other.data +
                     " started meanwhile");
        expect_refused_while_held(drive.folder(), inputs, drive.folder(), held.session, "", drive.folder(),
                                  other.session);
        if (HasFatalFailure()) return;
        EXPECT_EQ(files_written(drive.folder(), inputs), alone[held.data]);
        EXPECT_EQ(dot_names(drive.folder()), std::set<std::string>{});
    }
}

// Whether `folder` is still the top of a mounted drive that answers: a drive
// through FUSE whose file system's process died may still be named by the
// system, but its folders can no longer be read.
bool still_mounted(const std::string& folder) {
    struct stat here = {}, above = {};
    std::error_code error;
    const fs::directory_iterator listed(folder, error);
    return ::stat(folder.c_str(), &here) == 0 && ::stat((folder + "/..").c_str(), &above) == 0 &&
           here.st_dev != above.st_dev && !error;
}

// One data file reached through two spellings of its folder (Run/x.txt,
// run/x.txt): the drive through FUSE gives each spelling of the folder a
// node of its own, and lock files of one name in two of them would never
// meet, so the runs take their lock in the folder as the drive spells it.
// The folder is spelt otherwise in the data file's path, in the current
// folder a relative path is taken from, and in the target of a link on the
// computer's disk. The held run, let go, writes its files whole: byte for
// byte those of the same session alone on the computer's disk.
TEST(ExfatDriveSessions, FoldersWhoseNamesDifferInCaseTakeOneLock) {
    const ExfatDrive drive;
    if (!drive.mounted()) GTEST_SKIP() << "no exFAT drive through FUSE here: " << drive.why_not();
    fs::create_directory(drive.file("Run"));
    fs::copy_file(Example, drive.file("Run/x.txt"));
    TempDir host;  // the sessions, and a link to the folder
    fs::create_directory_symlink(drive.file("rUN"), host.file("stick"));
    const std::string stored = drive.file("Run");
    const std::set<std::string> inputs = {"x.txt"};
    const auto session = [](const std::string& data) {
        return "answer No\ninput 1\nopen " + data +
               "\nanswer No\nclick Form1.cmdOpenDataFile\nclick Form1.cmdBasicRun\n";
    };
    // A run: its current folder and its data file's path from there.
    struct Run {
        std::string folder, data;
    };
    const struct {
        Run held, other;
    } rounds[] = {
        {{drive.folder(), "Run/x.txt"}, {drive.folder(), "run/x.txt"}},
        {{drive.folder(), "run/x.txt"}, {drive.folder(), "Run/x.txt"}},
        {{drive.file("RUN"), "x.txt"}, {stored, "x.txt"}},
        {{host.path().string(), "stick/x.txt"}, {drive.folder(), "Run/x.txt"}},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.held.folder + ": " + round.held.data + " held, " + round.other.folder + ": " +
                     round.other.data + " started meanwhile");
        const std::string held_script = host.file("held.txt"), other_script = host.file("other.txt");
        write_bytes(held_script, session(round.held.data));
        write_bytes(other_script, session(round.other.data));
        // The same session alone, on the computer's disk.
        TempDir disk;
        const fs::path data_on_disk = disk.path() / round.held.data;
        fs::create_directories(data_on_disk.parent_path());
        fs::copy_file(Example, data_on_disk);
        const SessionRun alone_run = run_session(disk.path(), held_script);
        ASSERT_EQ(alone_run.code, 0) << alone_run.out;
        const auto alone = files_written(data_on_disk.parent_path(), inputs);
        ASSERT_FALSE(alone.empty());

        const std::string watched = (fs::path(round.held.folder) / round.held.data).parent_path().string();
        expect_refused_while_held(stored, inputs, round.held.folder, held_script, watched, round.other.folder,
                                  other_script);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(still_mounted(drive.folder()));
        EXPECT_EQ(files_written(stored, inputs), alone);
        EXPECT_EQ(dot_names(stored), std::set<std::string>{});
        EXPECT_EQ(dot_names(drive.folder()), std::set<std::string>{});
    }
}

}  // namespace
