// docs/sessions.md stays true to the program: every session it shows (a
// fenced block "session" followed by a block "output") runs through
// pradamo-script and prints exactly the output shown, the first one being the
// bundled example that ./run plays; its table of the main window's buttons
// names every button by its control name and caption, and the usage it shows
// is what the runner prints for --help.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "script/session_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = fs::path(PRADAMO_TEST_DATA).parent_path().parent_path();

std::string sessions_page() {
    return read_bytes((kRoot / "docs" / "sessions.md").string());
}

struct Block {
    std::string info, text;
};

// The page's fenced blocks (three backquotes and an info string), in order.
std::vector<Block> fenced_blocks(const std::string& page) {
    std::vector<Block> blocks;
    std::istringstream lines(page);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) {
            if (!inside) blocks.push_back({line.substr(3), ""});
            inside = !inside;
        } else if (inside) {
            blocks.back().text += line + "\n";
        }
    }
    EXPECT_FALSE(inside) << "a block of docs/sessions.md is not closed";
    return blocks;
}

struct PageSession {
    std::string session, output;
};

// Each block "session" with the block "output" that follows it.
std::vector<PageSession> page_sessions() {
    const std::vector<Block> blocks = fenced_blocks(sessions_page());
    std::vector<PageSession> sessions;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (blocks[b].info != "session") continue;
        EXPECT_TRUE(b + 1 < blocks.size() && blocks[b + 1].info == "output")
            << "session " << sessions.size() + 1 << " has no block \"output\" after it";
        sessions.push_back({blocks[b].text, b + 1 < blocks.size() ? blocks[b + 1].text : ""});
    }
    return sessions;
}

// The files the page's sessions work on, as the page says where they are.
const char* const kInputs[] = {
    "examples/example.txt",
    "tests/golden/boot_sasd_mixed/mixed.txt",
    "tests/golden/boot_sasd_mixed/mixed_10_SASD.txt",
    "tests/golden/boot_sasd_mixed/mixed_11_Boot.txt",
};

TEST(SessionsPage, EverySessionPrintsWhatThePageShows) {
    const std::vector<PageSession> sessions = page_sessions();
    // The Basic Run, a random bootstrap, an SASD file and file no. 11.
    ASSERT_GE(sessions.size(), 3u);
    for (std::size_t k = 0; k < sessions.size(); ++k) {
        SCOPED_TRACE("session " + std::to_string(k + 1) + " of docs/sessions.md");
        TempDir dir;
        for (const char* input : kInputs)
            fs::copy_file(kRoot / input, dir.path() / fs::path(input).filename());
        write_bytes(dir.file("session.txt"), sessions[k].session);
        const SessionRun r = run_session(dir.path());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out, sessions[k].output);
    }
}

TEST(SessionsPage, ItsFirstSessionIsTheBundledExample) {
    const std::vector<PageSession> sessions = page_sessions();
    ASSERT_FALSE(sessions.empty());
    EXPECT_EQ(sessions.front().session, read_bytes((kRoot / "examples" / "example-session.txt").string()));
}

// The usage the page shows is what --help and -h print, with the exit code 0.
TEST(SessionsPage, TheUsageIsWhatHelpPrints) {
    std::string usage;
    for (const Block& b : fenced_blocks(sessions_page()))
        if (b.info == "usage") usage = b.text;
    ASSERT_FALSE(usage.empty()) << "docs/sessions.md shows no block \"usage\"";
    TempDir dir;
    for (const char* option : {"--help", "-h"}) {
        const SessionRun r = run_session(dir.path(), option);
        EXPECT_EQ(r.code, 0) << option;
        EXPECT_EQ(r.out, usage) << option;
    }
}

// Every button of the main window has its row, caption and control name as
// the window has them ("(a picture)" for the one without a caption), and
// every row names a button.
TEST(SessionsPage, TheButtonTableNamesEveryButtonOfTheMainWindow) {
    platform::FormState form1;
    add_form1_controls(form1);
    std::set<std::string> buttons;
    for (const auto& [name, control] : form1.controls)
        if (control.kind == platform::ControlKind::Button) buttons.insert(name);
    ASSERT_GT(buttons.size(), 20u);

    const std::string page = sessions_page();
    const std::regex row(R"re(\n\| ("([^"]*)"|\(a picture\)) \| `(\w+)` \|)re");
    std::set<std::string> rows;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[3];
        const bool quoted = (*it)[2].matched;
        rows.insert(name);
        ASSERT_TRUE(buttons.count(name)) << name << " is not a button of the main window";
        EXPECT_EQ(form1.at(name).caption, quoted ? (*it)[2].str() : "") << name;
    }
    EXPECT_EQ(rows, buttons);
}

}  // namespace
