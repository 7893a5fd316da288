// The way out of the program: Quit, the exit notice and the dedication
// window, the ways to the notice from other windows, and the files on disk
// when the program ends.
#include "windows/exit_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "store/flow_record.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"
#include "textout/writers.h"
#include "windows/help_windows.h"
#include "windows/navigation.h"

namespace {

class ExitPath : public AppFixture {
   protected:
    TempDir dir;
    std::string data = dir.file("cohort.txt");
    void SetUp() override {
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
        write_bytes(dir.file("cohort_00_Basic_Output.txt"), "an earlier run's report\r\n");
        // Open data file with a flow record: both files are open.
        dialogs.answers = {platform::AnswerYes, platform::AnswerNo};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {data};
        app.click("Form1", "cmdOpenDataFile");
        ASSERT_TRUE(s.files.is_open(files::Report));
        ASSERT_TRUE(s.files.is_open(files::Flow));
    }
};

TEST_F(ExitPath, QuitNoticeAndDedicationEndWithEveryFileComplete) {
    report(s.files, files::Report).text("Table 1").end();
    Trace(s, "life01");
    const std::string flow_path = dir.file("cohort_0_Flow.txt");
    const std::string report_path = dir.file("cohort_00_Basic_Output.txt");

    app.click("Form1", "Command1");  // Quit
    EXPECT_FALSE(form("Form1").visible);
    EXPECT_TRUE(form("copyrigh").visible);
    // The flow record is on disk while the notice shows. The report of a
    // Basic Run that did not finish never takes the place of the earlier
    // one.
    EXPECT_EQ(read_bytes(report_path), "an earlier run's report\r\n");
    const std::string flow = read_bytes(flow_path);
    EXPECT_TRUE(flow.ends_with("In Sub life01\r\n")) << flow;

    app.click("copyrigh", "Command1");  // OK
    EXPECT_FALSE(form("copyrigh").visible);
    EXPECT_TRUE(form("Vater").visible);
    EXPECT_FALSE(form("Form1").visible);
    EXPECT_FALSE(app.ended());

    app.click("Vater", "Command1");  // the quotation
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(s.files.is_open(files::Report));
    EXPECT_FALSE(s.files.is_open(files::Flow));
    EXPECT_EQ(read_bytes(report_path), "an earlier run's report\r\n");
    EXPECT_FALSE(std::filesystem::exists(temporary_name(report_path)));
    EXPECT_EQ(read_bytes(flow_path), flow);
}

TEST_F(ExitPath, TheDedicationsCloseBoxEndsToo) {
    app.click("Form1", "Command1");
    app.click("copyrigh", "Command1");
    app.close_box("Vater");
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(s.files.is_open(files::Report));
}

TEST_F(ExitPath, TheNoticesCloseBoxGoesBackToTheMainWindow) {
    app.click("Form1", "Command1");
    app.close_box("copyrigh");
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_FALSE(form("copyrigh").visible);
    EXPECT_FALSE(form("copyrigh").loaded);
    // The program goes on: the report can still be written.
    report(s.files, files::Report).text("later").end();
}

TEST_F(ExitPath, TheReferenceListsQuitLeadsToTheNotice) {
    app.click("Form1", "Command25");
    app.click("Referenc", "Command2");
    EXPECT_FALSE(form("Referenc").visible);
    EXPECT_FALSE(form("Form1").visible);
    EXPECT_TRUE(form("copyrigh").visible);
    EXPECT_FALSE(app.ended());
}

// The data-format help, the note and the printing advice each have a way to
// the exit notice that no control calls: the window hidden, the notice shown,
// the main window left hidden and the program going on.
TEST_F(ExitPath, TheHelpWindowsWaysToTheNoticeNoControlCalls) {
    const struct {
        const char* window;
        void (*quit)(AppContext&);
    } ways[] = {{"dataform", dataform::Quit}, {"Howto", Howto::Quit}, {"Druckaus", Druckaus::Quit}};
    for (const auto& way : ways) {
        open_from_main(app.context(), way.window, OpenOrder::HideMainThenShow);
        ASSERT_TRUE(form(way.window).visible) << way.window;
        way.quit(app.context());
        EXPECT_FALSE(form(way.window).visible) << way.window;
        EXPECT_TRUE(form("copyrigh").visible) << way.window;
        EXPECT_FALSE(form("Form1").visible) << way.window;
        EXPECT_FALSE(app.ended()) << way.window;
        app.close_box("copyrigh");  // back to the main window
    }
}

class ExitNotice : public AppFixture {};

TEST_F(ExitNotice, TheCitationCarriesTheYearOfToday) {
    clock.set({2031, 5, 6, 10, 0, 0, 0});
    app.click("Form1", "Command1");
    const std::string citation = form("copyrigh").at("Label7").caption;
    EXPECT_EQ(citation, citation_request(2031, s.VersionLabel));
    EXPECT_NE(citation.find("\n\n"), std::string::npos);
    EXPECT_NE(citation.find(" 2031. "), std::string::npos);
    // The program by its name and the version label of the main window.
    ASSERT_FALSE(s.VersionLabel.empty());
    EXPECT_NE(citation.find("PRADAMO (" + s.VersionLabel + ")"), std::string::npos);
    EXPECT_EQ(form("Form1").at("lblVersion").caption, s.VersionLabel);
    // The documentation the notice points to is where it says.
    const std::string note = form("copyrigh").at("Label6").caption;
    EXPECT_EQ(note, documentation_note());
    for (const char* file : {"README.md", "docs/data-file.md", "docs/output-files.md"}) {
        EXPECT_NE(note.find(file), std::string::npos) << file;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(PRADAMO_TEST_DATA) / "../.." / file))
            << file;
    }
}

TEST(DedicationQuote, SharesOfTheFourQuotations) {
    const struct {
        float r;
        int quote;
    } cases[] = {{0.0f, 1}, {0.1499f, 1}, {0.15f, 2}, {0.2999f, 2},
                 {0.3f, 3}, {0.7999f, 3}, {0.8f, 4},  {0.9999f, 4}};
    for (const auto& c : cases) EXPECT_EQ(dedication_quote(c.r), c.quote) << c.r;
    for (int k = 1; k <= 4; ++k) {
        const std::string q = kDedicationQuotes[k];
        EXPECT_EQ(q.back(), ')') << q;  // its origin in parentheses
    }
}

// The quotation comes from a generator seeded with the current second.
std::string quotation_at_second(int second) {
    AppSession a;
    a.clock.set({2026, 12, 12, 9, 30, second, 0});
    a.app.click("Form1", "Command1");
    a.app.click("copyrigh", "Command1");
    return a.form("Vater").at("Command1").caption;
}

TEST(Dedication, TheQuotationFollowsTheSecond) {
    EXPECT_EQ(quotation_at_second(17), quotation_at_second(17));
    std::set<std::string> seen;
    for (int second = 0; second < 60; ++second) seen.insert(quotation_at_second(second));
    EXPECT_GT(seen.size(), 1u);
    for (const std::string& q : seen) {
        bool known = false;
        for (int k = 1; k <= 4; ++k) known = known || q == kDedicationQuotes[k];
        EXPECT_TRUE(known) << q;
    }
}

TEST(Dedication, TheButtonSitsInsideTheWindowBelowThePicture) {
    AppSession a;
    a.app.click("Form1", "Command1");
    a.app.click("copyrigh", "Command1");
    const platform::FormState& v = a.form("Vater");
    const platform::Control& picture = v.at("Picture2");
    const platform::Control& button = v.at("Command1");
    EXPECT_EQ(picture.top, (v.height - picture.height) / 4);
    EXPECT_EQ(picture.left, (v.width - picture.width) / 2);
    EXPECT_EQ(button.left, (v.width - button.width) / 2);
    EXPECT_GE(button.top, picture.top + picture.height);
    EXPECT_LE(button.top + button.height, v.height);
}

}  // namespace
