// The files a bootstrap writes, end to end through pradamo-script: the names
// a bootstrap removes before it writes (resampling/bootstrap_files.h) hold
// every file of the golden bootstrap sessions; and a bootstrap killed
// while it works leaves complete files of its own run, or none, never one of
// an earlier run beside them and never a part of a file under its name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cohort/resampling_readers.h"
#include "resampling/bootstrap_files.h"
#include "session_runner.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGolden = fs::path(PRADAMO_TEST_DATA).parent_path() / "golden";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool starts(const std::string& line, const char* word) {
    return line.rfind(word, 0) == 0;
}

// The session up to its first bootstrap: the click and the answers queued
// for it are left out.
std::string before_the_bootstrap(const std::string& session) {
    const std::vector<std::string> lines = lines_of(session);
    std::size_t end = 0;
    while (end < lines.size() && lines[end] != "click Form1.cmdBootstrap") ++end;
    while (end > 0 && (starts(lines[end - 1], "answer") || starts(lines[end - 1], "input") ||
                       starts(lines[end - 1], "open")))
        --end;
    std::string text;
    for (std::size_t k = 0; k < end; ++k) text += lines[k] + "\n";
    return text;
}

// The data file's name less its last four characters, as BaseName takes it.
std::string stem_of(const std::string& session) {
    for (const std::string& line : lines_of(session))
        if (starts(line, "open ")) return line.substr(5, line.size() - 5 - 4);
    return "";
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// The names of every file any bootstrap of the data file `data` (copied into
// a folder of its own and analysed there) can write, after `stem`, with
// their temporary names.
struct BootstrapNames {
    std::set<std::string> named, temporary;
};

BootstrapNames bootstrap_names(const fs::path& data, const std::string& stem) {
    TempDir dir;
    const std::string copy = dir.file(data.filename().string());
    fs::copy_file(data, copy);
    AppSession a;
    a.open_and_run_basic(copy);
    EXPECT_EQ(a.s.BasicRunDone, "yes");
    ReadObservedCohort(a.s);
    BootstrapNames names;
    for (const std::string& tail : every_bootstrap_file_tail(a.s)) {
        names.named.insert(stem + tail);
        names.temporary.insert(fs::path(temporary_name(stem + tail)).filename().string());
    }
    return names;
}

// Each golden bootstrap session is run again up to its bootstrap: the files
// its expected folder holds beyond that are the bootstrap's, and the names a
// bootstrap of the data file removes must hold each of them and nothing the
// session wrote before.
TEST(BootstrapFileList, NamesEveryFileOfTheGoldenBootstraps) {
    int sessions = 0;
    for (const auto& e : fs::directory_iterator(kGolden)) {
        const std::string name = e.path().filename().string();
        if (!starts(name, "boot_")) continue;
        ++sessions;
        SCOPED_TRACE(name);
        const std::string session = read_bytes((e.path() / "session.txt").string());
        const std::string stem = stem_of(session);
        const BootstrapNames names = bootstrap_names(e.path() / (stem + ".txt"), stem);
        TempDir work;
        std::set<std::string> inputs;
        for (const auto& f : fs::directory_iterator(e.path()))
            if (f.is_regular_file()) {
                fs::copy_file(f.path(), work.path() / f.path().filename());
                inputs.insert(f.path().filename().string());
            }
        write_bytes(work.file("before.txt"), before_the_bootstrap(session));
        const SessionRun r = run_session(work.path(), "before.txt");
        ASSERT_EQ(r.code, 0) << r.out;
        std::set<std::string> before = names_in(work.path());
        for (const auto& input : inputs) before.erase(input);
        before.erase("before.txt");

        std::set<std::string> boot;
        for (const auto& f : fs::directory_iterator(e.path() / "expected")) {
            const std::string file = f.path().filename().string();
            if (file != "stdout.txt" && file != "exit-code.txt" && !before.count(file)) boot.insert(file);
        }
        EXPECT_GT(boot.size(), 5u);
        for (const auto& file : boot)
            EXPECT_TRUE(names.named.count(file)) << file << " is written by the bootstrap";
        for (const auto& file : before) EXPECT_FALSE(names.named.count(file)) << file;
        for (const auto& input : inputs) EXPECT_FALSE(names.named.count(input)) << input;
    }
    EXPECT_EQ(sessions, 5);
}

// pradamo-script running `script` in `folder` as a child process, its
// output dropped.
pid_t start_session(const fs::path& folder, const std::string& script) {
    const std::string dir = folder.string();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (chdir(dir.c_str()) != 0 || null < 0) _exit(127);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(PRADAMO_SCRIPT_BIN, PRADAMO_SCRIPT_BIN, script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// The bootstrap files of "mixed.txt" in `folder`: under their names, and
// under a temporary name.
struct BootFiles {
    std::map<std::string, std::string> named;
    std::set<std::string> temporary;
};

BootFiles boot_files(const fs::path& folder, bool with_bytes) {
    static const BootstrapNames mixed = bootstrap_names(kGolden / "boot_sasd_mixed" / "mixed.txt", "mixed");
    BootFiles found;
    for (const std::string& name : names_in(folder)) {
        if (mixed.temporary.count(name))
            found.temporary.insert(name);
        else if (mixed.named.count(name))
            found.named[name] = with_bytes ? read_bytes((folder / name).string()) : std::string();
    }
    return found;
}

// The cohort of the golden sessions after an SASD file and a bootstrap on the
// companion program's samples: the Psi, Omega and Qp files, the stable
// distribution tables and the normal density curves of that run lie in the
// folder. Then a random bootstrap of B = 100000, seed 6, in a new start of
// the program: none of those files belongs to it.
const std::string kSecondRun =
    "seed 6\nanswer No\ninput 1\nopen mixed.txt\nanswer No\nclick Form1.cmdOpenDataFile\n"
    "click Form1.cmdBasicRun\nanswer No\ninput 2\ninput 100000\ninput 8\nanswer Ok\nclick "
    "Form1.cmdBootstrap\n";

void copy_inputs(const TempDir& to) {
    for (const char* name : {"mixed.txt", "mixed_10_SASD.txt", "mixed_11_Boot.txt", "session.txt"})
        fs::copy_file(kGolden / "boot_sasd_mixed" / name, to.path() / name);
    write_bytes(to.file("second.txt"), kSecondRun);
}

TEST(BootstrapKilled, LeavesCompleteFilesOfItsOwnRunOrNone) {
    TempDir reference;
    copy_inputs(reference);
    ASSERT_EQ(run_session(reference.path(), "second.txt").code, 0);
    const BootFiles whole = boot_files(reference.path(), true);
    ASSERT_GT(whole.named.size(), 30u);
    ASSERT_TRUE(whole.temporary.empty());

    const std::string samples = "mixed_11_Boot_samples.txt";
    const struct {
        const char* name;
        std::function<bool(const BootFiles&)> kill_now;
    } moments[] = {
        {"among the replicates, the earlier run's files removed", [](const BootFiles&) { return true; }},
        {"while the samples file is written",
         [&samples](const BootFiles& f) { return f.temporary.count(temporary_name(samples)); }},
        {"among the result files", [](const BootFiles& f) { return f.named.size() >= 20; }},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.name);
        TempDir dir;
        copy_inputs(dir);
        ASSERT_EQ(run_session(dir.path(), "session.txt").code, 0);
        const BootFiles first = boot_files(dir.path(), false);
        ASSERT_TRUE(first.named.count("mixed_5_Boot_Psi_Stable Predation.txt"));

        const pid_t child = start_session(dir.path(), "second.txt");
        ASSERT_GT(child, 0);
        // Once the earlier run's files are gone, the moment is watched for.
        bool removed = false, killed = false;
        for (int status; waitpid(child, &status, WNOHANG) == 0;) {
            const BootFiles now = boot_files(dir.path(), false);
            removed = removed || now.named.empty();
            if (removed && m.kill_now(now)) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                killed = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(killed) << "the run ended before the moment came";

        // Each file under its name is the new run's, whole.
        const BootFiles left = boot_files(dir.path(), true);
        for (const auto& [name, bytes] : left.named) {
            ASSERT_TRUE(whole.named.count(name)) << name << " is not of the new run";
            EXPECT_TRUE(bytes == whole.named.at(name)) << name << " is not the new run's whole file";
        }

        // The next bootstrap of the data file removes what the kill left.
        ASSERT_EQ(run_session(dir.path(), "second.txt").code, 0);
        const BootFiles after = boot_files(dir.path(), true);
        EXPECT_TRUE(after.temporary.empty());
        EXPECT_TRUE(after.named == whole.named);
    }
}

}  // namespace
