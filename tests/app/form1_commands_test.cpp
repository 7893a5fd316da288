// Quit and Print of the main window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/form1.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/file_naming.h"
#include "textout/writers.h"

namespace {

class Form1Commands : public AppFixture {
   protected:
    TempDir dir;
    std::string report_path = dir.file("aphid_00_Basic_Output.txt");
    std::string flow_path = dir.file("aphid_0_Flow.txt");

    void open_files() {
        s.BaseName = dir.file("aphid");
        s.files.open_output(files::Report, report_path, OutputMode::InPlace);
        s.files.open_output(files::Flow, flow_path, OutputMode::InPlace);
        report(s.files, files::Flow).text("In Sub cmdOpenDataFile").end();
        report(s.files, files::Report).text("Table 1").end();
    }
};

// Quit hands every written byte to the disk before the exit notice shows, and
// the files are closed only when the program really ends.
TEST_F(Form1Commands, QuitFlushesFilesAndLeadsThroughTheExitNotice) {
    open_files();
    report(s.files, files::Report).text("unfinished line").end();
    app.click("Form1", "Command1");
    EXPECT_FALSE(form("Form1").visible);
    EXPECT_TRUE(form("copyrigh").visible);
    EXPECT_EQ(read_bytes(report_path), "Table 1\r\nunfinished line\r\n");
    EXPECT_EQ(read_bytes(flow_path), "In Sub cmdOpenDataFile\r\n");

    app.click("copyrigh", "Command1");
    EXPECT_FALSE(form("copyrigh").visible);
    EXPECT_TRUE(form("Vater").visible);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(s.files.is_open(files::Report));

    app.click("Vater", "Command1");
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(s.files.is_open(files::Report));
    EXPECT_FALSE(s.files.is_open(files::Flow));
}

TEST_F(Form1Commands, ClosingTheExitNoticeKeepsTheProgramWorking) {
    open_files();
    app.click("Form1", "Command1");
    app.close_box("copyrigh");
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_FALSE(form("copyrigh").visible);
    EXPECT_FALSE(app.ended());
    // The files are still open: a command writing on goes on writing.
    report(s.files, files::Report).text("Table 2").end();
    app.click("Form1", "Command1");
    EXPECT_EQ(read_bytes(report_path), "Table 1\r\nTable 2\r\n");
    app.close_box("copyrigh");
    app.close_box("Form1");
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(s.files.is_open(files::Report));
}

TEST_F(Form1Commands, TheDedicationWindowEndsTheProgramEitherWay) {
    app.click("Form1", "Command1");
    app.click("copyrigh", "Command1");
    app.close_box("Vater");
    EXPECT_TRUE(app.ended());
}

TEST_F(Form1Commands, PrintUsesThePrinterOrSavesAPdfAndNeverEnds) {
    const char* home_before = std::getenv("HOME");
    const std::string saved_home = home_before ? home_before : "";
    setenv("HOME", dir.path().c_str(), 1);

    const struct {
        const char* name;
        bool printer, can_save, data_file_open;
        std::vector<std::string> printed, saved, boxes;
    } cases[] = {
        {"with a printer it prints the window", true, true, false, {"Form1"}, {}, {}},
        {"without a printer, a PDF in the home folder while no data file is open",
         false,
         true,
         false,
         {},
         {"Form1|" + dir.file("pradamo_print_Form1.pdf")},
         {"Print|No printer was found. The window was saved as\n" + dir.file("pradamo_print_Form1.pdf")}},
        {"without a printer, a PDF beside the data file",
         false,
         true,
         true,
         {},
         {"Form1|" + dir.file("aphid_print_Form1.pdf")},
         {"Print|No printer was found. The window was saved as\n" + dir.file("aphid_print_Form1.pdf")}},
        {"a PDF that cannot be written is said so",
         false,
         false,
         true,
         {},
         {"Form1|" + dir.file("aphid_print_Form1.pdf")},
         {"Print|No printer was found, and the window could not be saved as\n" +
          dir.file("aphid_print_Form1.pdf")}},
    };
    for (const auto& c : cases) {
        AppSession a;
        a.machine.printer = c.printer;
        a.machine.can_save = c.can_save;
        if (c.data_file_open) a.s.BaseName = dir.file("aphid");
        a.app.click("Form1", "Command11");
        EXPECT_EQ(a.machine.printed, c.printed) << c.name;
        EXPECT_EQ(a.machine.saved, c.saved) << c.name;
        EXPECT_EQ(a.dialogs.shown, c.boxes) << c.name;
        EXPECT_FALSE(a.app.ended()) << c.name;
        EXPECT_TRUE(a.form("Form1").visible) << c.name;
    }
    if (home_before)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(Form1Commands, PairedBootstrapTestIsAMessageOnly) {
    app.click("Form1", "Command12");
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{
                                 "Paired bootstrap test|Please use BISSANT to run paired bootstrap test."});
    EXPECT_EQ(s.Title, "Paired bootstrap test");
}

}  // namespace
