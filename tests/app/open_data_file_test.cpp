// Open data file in process, where the store can be seen: the state a
// cancelled command leaves, the undoing of a command whose file cannot be
// created, the refusal after a Basic Run, the refusal of a data file another
// run is working on, and the cells of a normal open.
#include "app/open_data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "app/app.h"
#include "script/script_runner.h"
#include "support/app_fixture.h"
#include "support/temp_dir.h"
#include "textout/number_text.h"

namespace {

struct OpenDataFile : ::testing::Test {
    std::ostringstream shown;
    ScriptDialogs dialogs{shown};
    platform::ManualClock clock;
    platform::Random random;
    NullMachine machine;
    platform::Platform p{dialogs, clock, random, machine};
    std::unique_ptr<lifetabl> store = make_store();
    lifetabl& s = *store;
    App app{s, p};
    TempDir dir;
    std::string data = dir.file("cohort.txt");

    void SetUp() override {
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);
        app.start();
    }
    platform::Control& control(const std::string& name) { return app.forms().get("Form1").at(name); }
    void click() {
        app.click("Form1", "cmdOpenDataFile");
        EXPECT_FALSE(dialogs.left_over()) << shown.str();
    }
    // The files in the folder besides the data file.
    std::vector<std::string> written() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename() != "cohort.txt") names.push_back(e.path().filename().string());
        return names;
    }
    void expect_buttons_as_at_start() {
        EXPECT_TRUE(control("cmdOpenDataFile").enabled);
        EXPECT_FALSE(control("cmdBasicRun").enabled);
        EXPECT_EQ(control("txtDatafile").caption, "");
        EXPECT_EQ(control("txtDatafile").back_colour, platform::DefaultColour);
    }
};

TEST_F(OpenDataFile, NormalPathSetsTheCellsAndOpensTheReport) {
    dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    dialogs.inputs = {std::string("0.5")};
    dialogs.opens = {data};
    click();
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(s.FlowRecord, "No");
    EXPECT_EQ(s.FlowAnswer, "7");
    EXPECT_EQ(s.TimeUnit, 0.5);
    EXPECT_EQ(s.DataFile, data);
    EXPECT_EQ(s.DataFilePathLen, static_cast<int>(data.size()));
    EXPECT_EQ(s.BaseName, dir.file("cohort"));
    EXPECT_EQ(s.SpecBootWanted, "No");
    EXPECT_EQ(s.OutputFileName, dir.file("cohort_00_Basic_Output.txt"));
    EXPECT_TRUE(s.files.is_open_for_output(files::Report));
    EXPECT_FALSE(s.files.is_open(files::Flow));
    EXPECT_EQ(s.NumF, 2);
    EXPECT_EQ(s.StageConsumption(1, 2), 0);  // the check read cleared it
    EXPECT_EQ(control("txtDatafile").caption, data);
    EXPECT_EQ(control("txtDatafile").back_colour, platform::ColourYellow);
    EXPECT_TRUE(control("cmdBasicRun").enabled);
    EXPECT_FALSE(control("cmdOpenDataFile").enabled);
    EXPECT_FALSE(control("cmdJackknife").enabled);
    EXPECT_TRUE(control("Label2").enabled);
    EXPECT_EQ(app.forms().get("Form1").focus, "cmdBasicRun");
    EXPECT_FALSE(control("Image2").visible);
    EXPECT_TRUE(control("Label13").visible);
    EXPECT_TRUE(control("Label14").visible);
}

TEST_F(OpenDataFile, BaseNameDropsTheLastFourCharactersWhateverTheyAre) {
    const std::string other = dir.file("cohort.data");
    std::filesystem::copy_file(data, other);
    dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {other};
    click();
    EXPECT_EQ(s.BaseName, dir.file("cohort."));
    EXPECT_EQ(s.files.out(files::Report).path(), dir.file("cohort._00_Basic_Output.txt"));
}

TEST_F(OpenDataFile, AShortNameKeepsItsFilesInItsFolder) {
    std::filesystem::create_directory(dir.file("cohorts"));
    const std::string other = dir.file("cohorts/ab");
    std::filesystem::copy_file(data, other);
    dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {other};
    click();
    EXPECT_EQ(s.BaseName, other);
    EXPECT_EQ(s.files.out(files::Report).path(), dir.file("cohorts/ab_00_Basic_Output.txt"));
    EXPECT_EQ(written(), std::vector<std::string>{"cohorts"});
}

TEST_F(OpenDataFile, CancelInTheOpenDialogLeavesNoFlagButTheTimeUnit) {
    dialogs.answers = {platform::AnswerYes};
    dialogs.inputs = {std::string("0.5")};
    dialogs.opens = {""};
    click();
    EXPECT_NE(s.FlowRecord, "Yes");
    EXPECT_EQ(s.TimeUnit, 0.5);
    EXPECT_EQ(s.DataFile, "");
    EXPECT_TRUE(written().empty());
    expect_buttons_as_at_start();
    EXPECT_EQ(s.Title, "Each time unit =?");
}

TEST_F(OpenDataFile, CancelInTheTimeUnitBoxChangesNothing) {
    dialogs.answers = {platform::AnswerYes};
    dialogs.inputs = {std::string("0"), std::nullopt};
    click();
    EXPECT_NE(s.FlowRecord, "Yes");
    EXPECT_EQ(s.TimeUnit, 1);
    EXPECT_TRUE(written().empty());
    expect_buttons_as_at_start();
}

// A folder under the name of the flow record or of the report: refused
// before anything is written, and the program goes on as before the click.
TEST_F(OpenDataFile, AFlowRecordThatCannotBeCreatedUndoesTheCommand) {
    std::filesystem::create_directory(dir.file("cohort_0_Flow.txt"));
    s.MaxAgeWithData = 3;
    dialogs.answers = {platform::AnswerYes, platform::AnswerOk};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    click();
    EXPECT_FALSE(app.ended());
    EXPECT_NE(
        shown.str().find("box: Open data file | The program would write the file\\n" +
                         dir.file("cohort_0_Flow.txt") + "\\nbut a folder of that name stands in its place."),
        std::string::npos)
        << shown.str();
    EXPECT_EQ(s.FlowRecord, "");
    EXPECT_EQ(s.DataFile, "");
    EXPECT_EQ(s.BaseName, "");
    EXPECT_EQ(s.MaxAgeWithData, 3);
    expect_buttons_as_at_start();
    EXPECT_FALSE(s.files.is_open(files::Flow));
}

TEST_F(OpenDataFile, AReportThatCannotBeCreatedUndoesTheCommandAndTheNextOpenWorks) {
    std::filesystem::create_directory(dir.file("cohort_00_Basic_Output.txt"));
    dialogs.answers = {platform::AnswerYes, platform::AnswerOk};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    click();
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(s.FlowRecord, "");
    EXPECT_EQ(s.DataFile, "");
    EXPECT_EQ(s.MaxAgeWithData, 0);
    EXPECT_FALSE(s.files.is_open(files::Flow));
    EXPECT_FALSE(s.files.is_open(files::Report));
    expect_buttons_as_at_start();
    EXPECT_EQ(written(), std::vector<std::string>{"cohort_00_Basic_Output.txt"});

    std::filesystem::remove(dir.file("cohort_00_Basic_Output.txt"));
    dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    click();
    EXPECT_TRUE(s.files.is_open_for_output(files::Report));
    EXPECT_EQ(s.FlowRecord, "No");
}

TEST_F(OpenDataFile, IsRefusedAfterABasicRun) {
    s.BasicRunDone = "yes";
    control("cmdOpenDataFile").enabled = true;
    dialogs.answers = {platform::AnswerOk};
    click();
    EXPECT_EQ(
        shown.str(),
        "box: Open data file | A data file has been analysed already.\\nTo analyse another data file, please "
        "quit and start the program again. | Ok\n");
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(control("Image2").visible);
    EXPECT_FALSE(app.ended());
}

// A lock or temporary file chosen in the file dialog is refused, and the box
// says how to go on: no dialog follows it, the button is clicked again, as
// it is still captioned.
TEST_F(OpenDataFile, ARefusedLockOrTemporaryFileSaysToClickTheButtonAgain) {
    const std::string again =
        "Please click " + control("cmdOpenDataFile").caption + " again and choose the data file itself.";
    for (const std::string& text : {lock_file_chosen_text(dir.file(".cohort.pradamo-lock")),
                                    temporary_file_chosen_text(dir.file(".cohort.txt.pradamo-part"))})
        EXPECT_TRUE(text.ends_with(" " + again)) << text;
}

TEST_F(OpenDataFile, ADataErrorShowsItsBoxAndEndsTheProgram) {
    std::string bytes = read_bytes(data);
    bytes.replace(bytes.find("2,5,7,9,-1"), 10, "2,5,-2,9,-1");
    write_bytes(data, bytes);
    dialogs.answers = {platform::AnswerNo, platform::AnswerOk};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    click();
    EXPECT_TRUE(app.ended());
    EXPECT_EQ(s.Title, "Error in data file");
    EXPECT_EQ(
        plain_form(s.Msg),
        "Individual no.1, age5. Predation rate <0. It is incorrect.\nPlease correct your data and rerun this "
        "program.");
    EXPECT_FALSE(s.files.is_open(files::DataFile));
    EXPECT_TRUE(written().empty());
}

// Two runs that write the same output names (one data file; or x.txt and
// x.dat, whose names drop the same last four characters; or x.txt and X.TXT,
// one name on a drive that does not tell letter case apart) would mix their
// files. A second run (a second window, or a script, here a second store in
// this process) that opens such a data file while the first works gets a box
// and writes nothing; it goes on, and may open a data file of another name.
// The run that holds the names may open its data file again; once the first
// run has ended, the names are free and its lock file is gone.
TEST_F(OpenDataFile, ADataFileWhoseOutputNamesAnotherRunWritesIsRefused) {
    const std::string other = dir.file("other.txt"), sister = dir.file("cohort.dat"),
                      capitals = dir.file("COHORT.TXT");
    for (const std::string& copy : {other, sister, capitals}) std::filesystem::copy_file(data, copy);
    dialogs.answers = {platform::AnswerYes, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    click();
    ASSERT_TRUE(s.files.is_open_for_output(files::Report));
    const std::string lock = dir.file(".cohort.pradamo-lock");
    EXPECT_TRUE(s.files.holds_lock_on(lock));
    const std::vector<std::string> first_run = written();

    AppSession second;
    const auto open_in_second = [&second](const std::string& path) {
        second.dialogs.shown.clear();
        second.dialogs.answers = {platform::AnswerYes, platform::AnswerNo};
        second.dialogs.inputs = {std::string("1")};
        second.dialogs.opens = {path};
        second.app.click("Form1", "cmdOpenDataFile");
    };
    // The data file itself, its sister of another ending, one whose name
    // differs in letter case only (refused on this drive too, which tells
    // case apart), and the data file replaced by a rename (as editors save)
    // while the first run works.
    const struct {
        const char* name;
        std::string path, base;
        std::function<void()> before;
    } refused[] = {
        {"the same data file", data, "cohort", [] {}},
        {"a data file of the same name before its last four characters", sister, "cohort", [] {}},
        {"a data file whose name differs in letter case", capitals, "COHORT", [] {}},
        {"the data file replaced by a rename", data, "cohort",
         [&] {
             write_bytes(dir.file("saved.tmp"), read_bytes(data));
             std::filesystem::rename(dir.file("saved.tmp"), data);
         }},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        r.before();
        open_in_second(r.path);
        ASSERT_EQ(second.dialogs.shown.size(), 2u);
        EXPECT_EQ(
            second.dialogs.shown[1],
            "Open data file|Another run of the program is writing the output files of the data file\n" +
                r.path + "\n(the files named " + dir.file(r.base) +
                "_...). Two runs would mix their output files. Please wait until the other run has ended, or "
                "choose another data file.");
        EXPECT_FALSE(second.app.ended());
        EXPECT_EQ(written(), first_run);
        EXPECT_EQ(second.s.DataFile, "");
        EXPECT_NE(second.s.FlowRecord, "Yes");
        EXPECT_FALSE(second.s.files.is_open(files::Flow));
        EXPECT_TRUE(second.control("cmdOpenDataFile").enabled);
        EXPECT_FALSE(second.control("cmdBasicRun").enabled);
    }

    // A data file of another name in the same folder: no conflict.
    open_in_second(other);
    EXPECT_EQ(second.s.DataFile, other);
    EXPECT_TRUE(second.s.files.is_open_for_output(files::Report));

    // The run that holds the names opens its data file again.
    control("cmdOpenDataFile").enabled = true;
    dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    dialogs.inputs = {std::string("1")};
    dialogs.opens = {data};
    click();
    EXPECT_EQ(shown.str().find("Another run"), std::string::npos) << shown.str();
    EXPECT_TRUE(s.files.is_open_for_output(files::Report));
    EXPECT_TRUE(s.files.holds_lock_on(lock));

    // The end of the first run frees the names and takes its lock file away.
    s.files.close_all();
    EXPECT_FALSE(std::filesystem::exists(lock));
    AppSession third;
    third.dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
    third.dialogs.inputs = {std::string("1")};
    third.dialogs.opens = {sister};
    third.app.click("Form1", "cmdOpenDataFile");
    EXPECT_EQ(third.s.DataFile, sister);
    EXPECT_TRUE(third.s.files.holds_lock_on(lock));
}

}  // namespace
