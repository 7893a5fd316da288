// Quit and Print of the main window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>

#include "app/form1.h"
#include "support/app_fixture.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "textout/file_naming.h"
#include "textout/writers.h"

namespace {

// Fixture with a temporary folder that holds the report and flow record under the base name
// "aphid", so the Quit tests can read back exactly what reached the disk.
class Form1Commands : public AppFixture {
   protected:
    TempDir dir;
    std::string report_path = dir.file("aphid_00_Basic_Output.txt");
    std::string flow_path = dir.file("aphid_0_Flow.txt");

    // The base name is set before the files are opened, and each file gets one line, so later
    // reads show what a command added or flushed.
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
    // This line is written after the files were opened but before the click; the read after Quit
    // expects it on disk, so Quit must flush and not merely close.
    report(s.files, files::Report).text("unfinished line").end();
    app.click("Form1", "Command1");
    EXPECT_FALSE(form("Form1").visible);
    EXPECT_TRUE(form("copyrigh").visible);
    EXPECT_EQ(read_bytes(report_path), "Table 1\r\nunfinished line\r\n");
    EXPECT_EQ(read_bytes(flow_path), "In Sub cmdOpenDataFile\r\n");

    // The notice's button leads on to the "Vater" window without ending the program, and the
    // report stays open.
    app.click("copyrigh", "Command1");
    EXPECT_FALSE(form("copyrigh").visible);
    EXPECT_TRUE(form("Vater").visible);
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(s.files.is_open(files::Report));

    // Only this last click ends the program, and both files are closed together with it.
    app.click("Vater", "Command1");
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(s.files.is_open(files::Report));
    EXPECT_FALSE(s.files.is_open(files::Flow));
}

TEST_F(Form1Commands, ClosingTheExitNoticeKeepsTheProgramWorking) {
    open_files();
    app.click("Form1", "Command1");
    // Closing the notice by its box returns to the main window instead of ending, so files and
    // program stay as they were.
    app.close_box("copyrigh");
    EXPECT_TRUE(form("Form1").visible);
    EXPECT_FALSE(form("copyrigh").visible);
    EXPECT_FALSE(app.ended());
    // The files are still open: a command writing on goes on writing.
    report(s.files, files::Report).text("Table 2").end();
    // A second Quit must flush "Table 2" too; closing the main window's box afterwards does end
    // the program and close the report.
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

// Without a printer the window's PDF is written beside the data file (in the
// home folder before one is open) as the machine draws it, or the box says
// why not and whether an earlier PDF is kept, and nothing else is left;
// either way the program goes on.
TEST_F(Form1Commands, PrintUsesThePrinterOrSavesAPdfAndNeverEnds) {
    // HOME is saved and pointed at the temporary folder so the PDF written with no data file open
    // lands there; the original value is put back after the loop.
    const char* home_before = std::getenv("HOME");
    const std::string saved_home = home_before ? home_before : "";
    setenv("HOME", dir.path().c_str(), 1);
    const std::string in_home = dir.file("pradamo_print_Form1.pdf");
    const std::string beside = dir.file("aphid_print_Form1.pdf");
    const std::string drawn = "%PDF-1.4 the window\n%%EOF\n";

    const struct {
        const char* name;
        bool printer, data_file_open, drawable;
        std::vector<std::string> printed, boxes;
        std::string file, bytes;  // the PDF file and what it holds afterwards
        // The drawn PDF is 26 bytes, so a limit of 16 makes its write fail part way, which tests
        // the kept or absent earlier file.
        rlim_t largest_file = 0;  // when above 0, no file may grow beyond it
    } cases[] = {
        {"with a printer it prints the window", true, false, true, {"Form1"}, {}, in_home, ""},
        {"without a printer, a PDF in the home folder while no data file is open",
         false,
         false,
         true,
         {},
         {"Print|No printer was found. The window was saved as\n" + in_home},
         in_home,
         drawn},
        {"without a printer, a PDF beside the data file",
         false,
         true,
         true,
         {},
         {"Print|No printer was found. The window was saved as\n" + beside},
         beside,
         drawn},
        {"a window that cannot be drawn is said so, and an earlier PDF stays",
         false,
         true,
         false,
         {},
         {"Print|No printer was found, and the window could not be saved as\n" + beside +
          "\n\nThe window could not be drawn."},
         beside,
         "earlier"},
        {"a PDF that cannot be written whole is not saved, and an earlier one stays",
         false,
         true,
         true,
         {},
         {"Print|No printer was found, and the window could not be saved as\n" + beside +
          "\n(File too large). The PDF saved there before is kept."},
         beside,
         "earlier",
         16},
        {"a PDF that cannot be written whole is not saved, nor a part of it",
         false,
         true,
         true,
         {},
         {"Print|No printer was found, and the window could not be saved as\n" + beside +
          "\n(File too large)."},
         beside,
         "",
         16},
    };
    // Each case starts with no PDF in either place, and seeds "earlier" beside the data file only
    // when the case expects it to be kept.
    for (const auto& c : cases) {
        std::filesystem::remove(in_home);
        std::filesystem::remove(beside);
        if (c.bytes == "earlier") write_bytes(beside, "earlier");
        AppSession a;
        a.machine.printer = c.printer;
        // Clearing the machine's PDF makes the window undrawable, which leads to the "could not be
        // drawn" box.
        if (!c.drawable) a.machine.pdf = std::nullopt;
        if (c.data_file_open) a.s.BaseName = dir.file("aphid");
        {
            // The limit exists only inside this block, so the reads and checks that follow are not
            // bound by it.
            std::optional<FileSizeLimit> limit;
            if (c.largest_file > 0) limit.emplace(c.largest_file);
            a.app.click("Form1", "Command11");
        }
        EXPECT_EQ(a.machine.printed, c.printed) << c.name;
        EXPECT_EQ(a.dialogs.shown, c.boxes) << c.name;
        EXPECT_EQ(std::filesystem::exists(c.file) ? read_bytes(c.file) : "", c.bytes) << c.name;
        EXPECT_FALSE(a.app.ended()) << c.name;
        EXPECT_TRUE(a.form("Form1").visible) << c.name;
        // The folder must then hold just the expected PDF, or nothing at all when no bytes are
        // expected, so no temporary or partial file is left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), c.bytes.empty() ? 0 : 1)
            << c.name;
    }
    if (home_before)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

// Command12 writes no file and opens no other window; it shows one message and sets the title.
TEST_F(Form1Commands, PairedBootstrapTestIsAMessageOnly) {
    app.click("Form1", "Command12");
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{
                                 "Paired bootstrap test|Please use BISSANT to run paired bootstrap test."});
    EXPECT_EQ(s.Title, "Paired bootstrap test");
}

}  // namespace
