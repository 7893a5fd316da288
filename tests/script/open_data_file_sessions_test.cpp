// Open data file end to end through pradamo-script: each session runs in a
// fresh folder holding our cohort and sample record, and the test compares
// what the runner printed and every file the session left behind.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "session_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reads a file of the test-data folder by name. cohort_with relies on these bytes keeping their CR
// LF line ends.
std::string fixture(const std::string& name) {
    return read_bytes(std::string(PRADAMO_TEST_DATA) + "/" + name);
}

// Expected starts of the lines the runner prints when it asks. Each ends with " | " so the answer
// it took follows directly, as in Flow + "No\n".
const std::string Flow = "box: Do you need flow record? | Do you need the record of program flow? | ";
const std::string Unit = "input: Each time unit =? | Enter the time unit of your data (1 or 0.5) | ";
// Compared byte for byte, so each "\\n" here is the backslash and n that the runner prints in
// place of a line feed inside a box.
const std::string Sample =
    "box: Write predation data for specific bootstrap sample? | Write predation data for specific bootstrap "
    "sample only?\\n\\nIf yes, open the bootstrap sample record in your life table folder:\\n "
    "\"..._Ka_boot_0.025 lambda-sample_xxxxx.txt\".\\n \"..._Ka_boot_0.975 lambda-sample_xxxxx.txt\".\\n "
    "\"..._Kb_boot_0.025 r-sample_xxxxx.txt\".\\n \"..._Kb_boot_0.975 r-sample_xxxxx.txt\".\\n "
    "\"..._Kc_boot_0.025 R0-sample_xxxxx.txt\".\\n \"..._Kc_boot_0.975 R0-sample_xxxxx.txt\".\\nAttention! "
    "Don't choose the \"life table\" file! | ";
const std::string Ready =
    "box: Write predation data for specific bootstrap sample? | Data file ready! | Ok\n";
// The last line printed by every session that stops on an error box or ends the program.
const std::string Ended = "program ended\n";
// Closing sentence of the checker's data errors. ChooseRecord below closes errors about the
// bootstrap sample record.
const std::string Correct = "\\nPlease correct your data and rerun this program.";
const std::string ChooseRecord = "\\nPlease choose a bootstrap sample record of this cohort.";
// The open dialog's line has an empty field between "open:" and "|", hence the two spaces. The
// path given follows, or "(cancel)" when the dialog was cancelled.
std::string open_line(const std::string& path) {
    return "open:  | " + path + "\n";
}
// An error box titled "Error in data file" whose only button is Ok. The script must queue "answer
// Ok" for it.
std::string data_error(const std::string& text) {
    return "box: Error in data file | " + text + " | Ok\n";
}
// One line of a "show" command. For example, show("cmdBasicRun", "Basic Run", true) gives "show:
// Form1.cmdBasicRun | Basic Run | enabled | visible\n". A control is visible unless the caller
// says otherwise.
std::string show(const std::string& control, const std::string& caption, bool enabled, bool visible = true) {
    return "show: Form1." + control + " | " + caption + " | " + (enabled ? "enabled" : "disabled") + " | " +
           (visible ? "visible" : "hidden") + "\n";
}

// cohort_small.txt with one line replaced (lines count from 1).
std::string cohort_with(int line, const std::string& replacement) {
    // The fixture's lines end in CR LF, so lines are found by that pair and not by a bare LF.
    std::string bytes = fixture("cohort_small.txt");
    std::size_t start = 0;
    for (int n = 1; n < line; ++n) start = bytes.find("\r\n", start) + 2;
    // Only the text up to the line's CR LF is replaced, so the line keeps its line end and every
    // other line stays as it was.
    bytes.replace(start, bytes.find("\r\n", start) - start, replacement);
    return bytes;
}

// Builds a sample record with CR LF lines. The count is text so that it can disagree with the
// member list: "5" with five members meets a data file of 6 individuals in the "another cohort
// size" session.
std::string record_with_members(const std::string& count, const std::string& members) {
    return "\"Sample record\"\r\n\"two\"\r\n\"three\"\r\n\"Bootstraps\",100\r\n\"Sample size\"," + count +
           "\r\n\"Sample no.\",7\r\n" + members + "\r\n\"lambda\",1.2\r\n\"r\",.2\r\n";
}

// The two lines that start each flow record these sessions expect. A session appends the subs it
// reached after them.
const std::string FlowToCheck = "In Sub cmdOpenDataFile\r\nIn Sub CheckData2005\r\n";
// The file names a session can leave next to cohort_small.txt. They are compared with what is
// found in the folder after the run.
const std::string ReportName = "cohort_small_00_Basic_Output.txt";
const std::string FlowName = "cohort_small_0_Flow.txt";
const std::string SampleName = "cohort_small_0_data of spec bootsample_123.txt";

// One session: its label for failures, the session script, the exact text expected on output, and
// the files expected to be left.
struct Session {
    const char* name;
    std::string script;
    std::string out;
    // Compared as a whole, so an empty map means the session must leave no new file at all.
    std::map<std::string, std::string> written;  // every file the session leaves, with its bytes
    // Files written before the run that add to, or replace by name, the default inputs. For
    // example, a cohort_small.txt with one line changed.
    std::map<std::string, std::string> inputs = {};
    // Each folder is created under a file name the session would write, so that the write is
    // refused.
    std::vector<std::string> folders = {};  // folders in the way of files the session creates
};

std::vector<Session> sessions() {
    // Script lines that answer No to the flow record and 1 for the time unit, then open the
    // cohort. `asked` is what the runner prints for those same three answers, so sessions that
    // begin with `start` expect `asked`.
    const std::string start = "answer No\ninput 1\nopen cohort_small.txt\n";
    const std::string asked = Flow + "No\n" + Unit + "1\n" + open_line("cohort_small.txt");
    // In the time-unit session, 9.9E-16 and 1E15 are asked again and 1E-15 is taken. The empty, 0,
    // negative, non-numeric and 1e308 answers are asked again as well. Sessions that end on an
    // error box still expect exit code 0 and list the flow record lines written up to the fault.
    return {
        {"both answers No",
         start +
             "answer No\nclick Form1.cmdOpenDataFile\nshow Form1.cmdBasicRun\nshow Form1.cmdOpenDataFile\n"
             "show Form1.txtDatafile\n",
         asked + Sample + "No\n" + show("cmdBasicRun", "Basic Run", true) +
             show("cmdOpenDataFile", "Open data file", false) + show("txtDatafile", "cohort_small.txt", true),
         {}},
        {"flow record wanted",
         "answer Yes\ninput 1\nopen cohort_small.txt\nanswer No\nclick Form1.cmdOpenDataFile\n",
         Flow + "Yes\n" + Unit + "1\n" + open_line("cohort_small.txt") + Sample + "No\n",
         {{FlowName, FlowToCheck + "In Sub InputDataAforCheckingData\r\n"}}},
        {"cancel in the open dialog, then open again",
         "answer Yes\ninput 0.5\nopen-cancel\nclick Form1.cmdOpenDataFile\nshow Form1.cmdOpenDataFile\n"
         "show Form1.cmdBasicRun\n" +
             start + "answer No\nclick Form1.cmdOpenDataFile\n",
         Flow + "Yes\n" + Unit + "0.5\nopen:  | (cancel)\n" +
             show("cmdOpenDataFile", "Open data file", true) + show("cmdBasicRun", "Basic Run", false) +
             asked + Sample + "No\n",
         {}},
        {"time-unit answers below 1E-15, or of 1E+15 or more, are asked again",
         "answer No\ninput\ninput 0\ninput -1\ninput abc\ninput 1e308\ninput 1E15\ninput 9.9E-16\n"
         "input 1E-307\ninput 1E-15\nopen cohort_small.txt\nanswer No\n"
         "click Form1.cmdOpenDataFile\n",
         Flow + "No\n" + Unit + "\n" + Unit + "0\n" + Unit + "-1\n" + Unit + "abc\n" + Unit + "1e308\n" +
             Unit + "1E15\n" + Unit + "9.9E-16\n" + Unit + "1E-307\n" + Unit + "1E-15\n" +
             open_line("cohort_small.txt") + Sample + "No\n",
         {}},
        {"cancel in the time-unit box",
         "answer Yes\ninput 0\ninput-cancel\nclick Form1.cmdOpenDataFile\nshow Form1.cmdOpenDataFile\n",
         Flow + "Yes\n" + Unit + "0\n" + Unit + "(cancel)\n" +
             show("cmdOpenDataFile", "Open data file", true),
         {}},
        {"a fault found by the checker",
         "answer Yes\ninput 1\nopen cohort_small.txt\nanswer Ok\nclick Form1.cmdOpenDataFile\n",
         Flow + "Yes\n" + Unit + "1\n" + open_line("cohort_small.txt") +
             data_error("Individual no.3 is type N with adult stage. It is incorrect." + Correct) + Ended,
         {{FlowName, FlowToCheck}},
         {{"cohort_small.txt", cohort_with(20, "3,N,3,4,2,4")}}},
        {"a fault found by the check read",
         "answer Yes\ninput 1\nopen cohort_small.txt\nanswer No\nanswer Ok\nclick Form1.cmdOpenDataFile\n",
         Flow + "Yes\n" + Unit + "1\n" + open_line("cohort_small.txt") + Sample + "No\n" +
             data_error("Check data of individual no. 4\\nStage duration =0?") + Ended,
         {{FlowName, FlowToCheck + "In Sub InputDataAforCheckingData\r\n"}},
         {{"cohort_small.txt", cohort_with(23, "4,F,3,0,2,6")
                                   .replace(cohort_with(23, "4,F,3,0,2,6").find("1,3,5,7,8,-1"), 12, "-1")}}},
        {"the one-sample side path",
         "answer Yes\ninput 1\nopen cohort_small.txt\nanswer Yes\nopen boot_sample_record.txt\nanswer "
         "Cancel\n"
         "click Form1.cmdOpenDataFile\n",
         Flow + "Yes\n" + Unit + "1\n" + open_line("cohort_small.txt") + Sample + "Yes\n" +
             open_line("boot_sample_record.txt") +
             "box: Write predation data for specific bootstrap sample? | Data file ready! | Cancel\n" + Ended,
         {{SampleName, fixture("spec_bootsample_123_expected.txt")},
          {FlowName, FlowToCheck + "In Sub InputSpecBootSample\r\nIn Sub WriteSpecBootSampleFile\r\nIn Sub "
                                   "InputDataA\r\n"}}},
        {"a folder under the one-sample file's name: refused, the flow record kept",
         "answer Yes\ninput 1\nopen cohort_small.txt\nanswer Yes\nopen boot_sample_record.txt\nanswer Ok\n"
         "click Form1.cmdOpenDataFile\nshow Form1.cmdOpenDataFile\n",
         Flow + "Yes\n" + Unit + "1\n" + open_line("cohort_small.txt") + Sample + "Yes\n" +
             open_line("boot_sample_record.txt") +
             "box: Open data file | The program would write the file\\n" + SampleName +
             "\\nbut a folder of that name stands in its place. Please move or rename that folder.\\n\\nNo "
             "file "
             "was written or removed but the flow record\\n" +
             FlowName + "\\nwhich traces this attempt. | Ok\n" +
             show("cmdOpenDataFile", "Open data file", true),
         {{FlowName, FlowToCheck + "In Sub InputSpecBootSample\r\n"}},
         {},
         {SampleName}},
        {"cancel in the second open dialog goes on as No",
         start + "answer Yes\nopen-cancel\nclick Form1.cmdOpenDataFile\n",
         asked + Sample + "Yes\nopen:  | (cancel)\n",
         {}},
        {"a sample record of another cohort size",
         start + "answer Yes\nopen record.txt\nanswer Ok\nclick Form1.cmdOpenDataFile\n",
         asked + Sample + "Yes\n" + open_line("record.txt") +
             data_error(
                 "The bootstrap sample record lists 5 members, but the data file holds 6 individuals." +
                 ChooseRecord) +
             Ended,
         {},
         {{"record.txt", record_with_members("5", "1,2,3,4,5")}}},
        {"a sample member that is no individual",
         start + "answer Yes\nopen record.txt\nanswer Ok\nclick Form1.cmdOpenDataFile\n",
         asked + Sample + "Yes\n" + open_line("record.txt") +
             data_error(
                 "Member no. 3 of the bootstrap sample record is individual no. 0, but the data file holds "
                 "individuals no. 1 to 6." +
                 ChooseRecord) +
             Ended,
         {},
         {{"record.txt", record_with_members("6", "1,2,0,4,5,6")}}},
        // Its texts go into the header of the file written, which must open.
        {"a sample record whose title holds a double quote",
         start + "answer Yes\nopen record.txt\nanswer Ok\nclick Form1.cmdOpenDataFile\n",
         asked + Sample + "Yes\n" + open_line("record.txt") +
             data_error("A text of the bootstrap sample record holds a double quote, which the header of the "
                        "data file written cannot hold: Sample of \"P1\"" +
                        ChooseRecord) +
             Ended,
         {},
         {{"record.txt", "Sample of \"P1\"" + record_with_members("6", "1,2,3,4,5,6").substr(15)}}},
        {"a sample record saved as UTF-16",
         start + "answer Yes\nopen record.txt\nanswer Ok\nclick Form1.cmdOpenDataFile\n",
         asked + Sample + "Yes\n" + open_line("record.txt") +
             data_error(
                 "The bootstrap sample record is not a plain text file: it holds a NUL byte (character 0)." +
                 ChooseRecord) +
             Ended,
         {},
         {{"record.txt", std::string("\xff\xfe\"\0S\0", 6)}}},
        {"a sample record cut short",
         start + "answer Yes\nopen record.txt\nanswer Ok\nclick Form1.cmdOpenDataFile\n",
         asked + Sample + "Yes\n" + open_line("record.txt") +
             data_error("The bootstrap sample record ends before it is complete." + ChooseRecord) + Ended,
         {},
         {{"record.txt", record_with_members("6", "1,2,3,4,5,6").substr(0, 80)}}},
        {"a folder where the report cannot be written",
         start + "answer Ok\nclick Form1.cmdOpenDataFile\nshow Form1.cmdOpenDataFile\n"
                 "show Form1.cmdBasicRun\nshow Form1.txtDatafile\n",
         asked + "box: Open data file | The program would write the file\\n" + ReportName +
             "\\nbut a folder of that name stands in its place. Please move or rename that folder.\\n\\n"
             "No file was written or removed. | Ok\n" +
             show("cmdOpenDataFile", "Open data file", true) + show("cmdBasicRun", "Basic Run", false) +
             show("txtDatafile", "", true),
         {},
         {},
         {ReportName}},
    };
}

TEST(OpenDataFileSessions, EachSessionPrintsAndLeavesWhatItShould) {
    for (const Session& c : sessions()) {
        // Each session gets its own fresh folder, so no file from an earlier session can count as
        // written by a later one.
        TempDir dir;
        std::map<std::string, std::string> inputs = {
            {"cohort_small.txt", fixture("cohort_small.txt")},
            {"boot_sample_record.txt", fixture("boot_sample_record.txt")},
            {"session.txt", c.script}};
        // A session's own inputs overwrite the defaults of the same name, as the faulty cohort
        // files do.
        for (const auto& [name, bytes] : c.inputs) inputs[name] = bytes;
        for (const auto& [name, bytes] : inputs) write_bytes(dir.file(name), bytes);
        // Created after the inputs are written, under names that only the runner would write.
        for (const auto& name : c.folders) fs::create_directory(dir.file(name));

        const SessionRun r = run_session(dir.path());
        // The exit code is 0 even for sessions that stop on a data error; the expected output
        // tells them apart.
        EXPECT_EQ(r.code, 0) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out, c.out) << c.name;
        std::map<std::string, std::string> written;
        // Only the folder's top level is listed. Folders are skipped because they are not regular
        // files.
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // Files named like an input are never counted, so a session that rewrote an input
            // would not show here.
            if (e.is_regular_file() && !inputs.count(name)) written[name] = read_bytes(e.path().string());
        }
        EXPECT_EQ(written, c.written) << c.name;
    }
}

// The bundled example that ./run plays without a display.
TEST(OpenDataFileSessions, TheBundledExampleOpensAndRunsItsDataFile) {
    TempDir dir;
    // The repository's examples folder lies two levels above the test-data folder.
    const fs::path examples = fs::path(PRADAMO_TEST_DATA).parent_path().parent_path() / "examples";
    for (const char* name : {"example.txt", "example-session.txt"})
        fs::copy_file(examples / name, dir.path() / name);
    // The named file is run as the session instead of the default one.
    const SessionRun r = run_session(dir.path(), "example-session.txt");
    EXPECT_EQ(r.code, 0) << r.out;
    // The cohort size of 20 on the main window shows that the example's data file was read.
    EXPECT_NE(r.out.find("show: Form1.txtCohortSize | 20 | enabled | visible"), std::string::npos) << r.out;
    // No "program ended" means no error box or end stopped the example before its run.
    EXPECT_EQ(r.out.find("program ended"), std::string::npos) << r.out;
    // The Basic Run left a report that is not empty.
    EXPECT_FALSE(read_bytes(dir.file("example_00_Basic_Output.txt")).empty());
}

}  // namespace
