// "1 t to x t" end to end through pradamo-script: each session runs in a
// fresh folder holding our cohort, and the test compares what the runner
// printed and every file the session left behind.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "session_runner.h"
#include "support/temp_dir.h"

namespace {

// Reads a fixture's bytes; two_records.txt is the cohort of every case except the long-stage one.
std::string fixture(const std::string& name) {
    return read_bytes(std::string(PRADAMO_TEST_DATA) + "/" + name);
}

// What the runner prints for OpenScript: one line per dialog as title, text and answer, with the
// line breaks inside a text written as \n escapes.
const std::string Opened =
    "box: Do you need flow record? | Do you need the record of program flow? | Yes\n"
    "input: Each time unit =? | Enter the time unit of your data (1 or 0.5) | 1\n"
    "open:  | data.txt\n"
    "box: Write predation data for specific bootstrap sample? | Write predation data for specific bootstrap "
    "sample only?\\n\\nIf yes, open the bootstrap sample record in your life table folder:\\n "
    "\"..._Ka_boot_0.025 lambda-sample_xxxxx.txt\".\\n \"..._Ka_boot_0.975 lambda-sample_xxxxx.txt\".\\n "
    "\"..._Kb_boot_0.025 r-sample_xxxxx.txt\".\\n \"..._Kb_boot_0.975 r-sample_xxxxx.txt\".\\n "
    "\"..._Kc_boot_0.025 R0-sample_xxxxx.txt\".\\n \"..._Kc_boot_0.975 R0-sample_xxxxx.txt\".\\nAttention! "
    "Don't choose the \"life table\" file! | No\n";
// Yes to the flow record, time unit 1, data.txt, No to the bootstrap-sample question, then the
// Open data file button.
const std::string OpenScript = "answer Yes\ninput 1\nopen data.txt\nanswer No\nclick Form1.cmdOpenDataFile\n";
// Lines of the flow record are CRLF-ended, unlike the runner's printed lines.
const std::string OpenFlow =
    "In Sub cmdOpenDataFile\r\nIn Sub CheckData2005\r\nIn Sub InputDataAforCheckingData\r\n";

// The Yes/No box the split button shows first, with the answer the script gave it.
std::string question(const std::string& answer) {
    return "box: One time unit to 2, 4, or 5 units? | If the original one time unit is 2, 4 or 5d,you can "
           "use "
           "this button to split your data file to 1 d time unit. Choose Yes to continue.  Choose No to go "
           "back to main form. | " +
           answer + "\n";
}
// The prompt for the new time unit, printed once for each answer, refused ones included; a
// cancelled prompt prints "(cancel)" as its answer.
std::string factor(const std::string& answer) {
    return "input: Modify the time unit of your data =? | Enter the time units of your new data (2, 4, or "
           "5).\\n(For any other time unit, enter 1.) | " +
           answer + "\n";
}
// Printed only when a split file was written.
const std::string Ready = "box: Modify the time unit of your data =? | Data file ready! | Ok\n";

// The split of two_records.txt by 2 after its first line, which carries the
// program's version label.
const std::string SplitBody =
    "\"user\"\r\n\"treatment "
    "1\"\r\n2\r\n3,3\r\nF,Egg,Larva,Female\r\nM,Egg,Larva,Male\r\nN,Egg,Larva,Adult\r\n"
    "Egg,Larva\r\n 1 ,F, 4, 6, 8\r\n 0, 0, 0, 0,-1 \r\n 2.5, 2.5, 3, 3, 2, 2,-1 \r\n"
    " 1, 1, 1.5, 1.5, .5, .5, 0, 0,-1 \r\n 2 ,N, 4,-6\r\n 0, 0, 0, 0,-1 \r\n 1.5, 1.5,-1 \r\n";
// The factor is part of the name: splitting by 4 gives "data_0K_4-time unit PRADAMO data.txt".
const std::string SplitName = "data_0K_2-time unit PRADAMO data.txt";
// Takes the place of a split file's first line in both the expected and the actual maps, so the
// version label is never compared.
const std::string FirstLineMark = "first line: ";

// A cohort whose only individual has 153 values in a stage of 160 days.
std::string long_stage_cohort() {
    // 153 values in a stage of 160 days; split by 2 the stage would need 153 x 2 = 306 daily
    // values, above the 304 the reader can read, so the case using it expects no file.
    std::string values;
    for (int k = 0; k < 153; ++k) values += "1,";
    return "Long stage\r\nuser\r\ntreatment\r\n1\r\n1,2\r\nF,Egg,Female\r\nEgg,Female\r\n1,F,160,1\r\n" +
           values + "-1\r\n2,-1\r\n";
}

// One case: the script, what the runner must print and every file it must leave.
struct Session {
    const char* name;
    std::string script;
    std::string out;
    std::map<std::string, std::string> written;  // every file the session leaves, with its bytes
    // Only the long-stage case replaces this default cohort.
    std::string data = fixture("two_records.txt");
};

// flow_to_split is the flow record once the split button has read the data again, before any file
// is written; the cases that write a file add the writing step after it.
std::vector<Session> sessions() {
    const std::string flow_to_split = OpenFlow + "In Sub Sub cmd1TtoXt_Click\r\nIn Sub InputDataA\r\n";
    return {
        {"before a data file is open",
         "answer Ok\nclick Form1.cmd1TtoXt\n",
         "box: One time unit to 2, 4, or 5 units? | Please open a data file first.\\n\"Open data file\" "
         "chooses "
         "the data file to split to a finer time unit. | Ok\n",
         {}},
        {"split by two",
         OpenScript + "answer Yes\ninput 2\nanswer Ok\nclick Form1.cmd1TtoXt\n",
         Opened + question("Yes") + factor("2") + Ready,
         {{"data_0_Flow.txt", flow_to_split + "In Sub WriteOneTimeToXTimeUnit\r\n"},
          {SplitName, FirstLineMark + SplitBody}}},
        {"No reads and writes nothing",
         OpenScript + "answer No\nclick Form1.cmd1TtoXt\n",
         Opened + question("No"),
         {{"data_0_Flow.txt", OpenFlow + "In Sub Sub cmd1TtoXt_Click\r\n"}}},
        {"answers other than 2, 4, 5 and 1 are asked again; 4.5 is 4",
         OpenScript +
             "answer Yes\ninput\ninput abc\ninput 3\ninput -2\ninput 4.5\nanswer Ok\nclick Form1.cmd1TtoXt\n",
         Opened + question("Yes") + factor("") + factor("abc") + factor("3") + factor("-2") + factor("4.5") +
             Ready,
         {{"data_0_Flow.txt", flow_to_split + "In Sub WriteOneTimeToXTimeUnit\r\n"},
          {"data_0K_4-time unit PRADAMO data.txt",
           FirstLineMark + "\"user\"\r\n\"treatment 1\"\r\n2\r\n3,3\r\nF,Egg,Larva,"
                           "Female\r\nM,Egg,Larva,Male\r\nN,Egg,Larva,Adult\r\nEgg,"
                           "Larva\r\n 1 ,F, 8, 12, 16\r\n 0, 0, 0, 0, 0, 0, 0, 0,-1 "
                           "\r\n 1.25, 1.25, 1.25, 1.25, 1.5, 1.5, 1.5, 1.5, 1, 1, 1, "
                           "1,-1 \r\n .5, .5, .5, .5, .75, .75, .75, .75, .25, .25, "
                           ".25, .25, 0, 0, 0, 0,-1 \r\n 2 ,N, 8,-12\r\n 0, 0, 0, 0, "
                           "0, 0, 0, 0,-1 \r\n .75, .75, .75, .75,-1 \r\n"}}},
        {"Cancel in the factor question leaves without a file",
         OpenScript + "answer Yes\ninput 7\ninput-cancel\nclick Form1.cmd1TtoXt\n",
         Opened + question("Yes") + factor("7") + factor("(cancel)"),
         {{"data_0_Flow.txt", flow_to_split}}},
        {"the answer 1 leaves without a file",
         OpenScript + "answer Yes\ninput 1\nclick Form1.cmd1TtoXt\n",
         Opened + question("Yes") + factor("1"),
         {{"data_0_Flow.txt", flow_to_split}}},
        {"a split the reader could not read back",
         OpenScript + "answer Yes\ninput 2\nanswer Ok\nclick Form1.cmd1TtoXt\n",
         Opened + question("Yes") + factor("2") +
             "box: Time unit not split | Individual no. 1 would have 306 daily values in stage 1 of the new "
             "data file; at most 304 can be read.\\nNo file was written. | Ok\n",
         {{"data_0_Flow.txt", flow_to_split}},
         long_stage_cohort()},
        {"used twice, the file is replaced",
         OpenScript + "answer Yes\ninput 2\nanswer Ok\nclick Form1.cmd1TtoXt\n" +
             "answer Yes\ninput 2\nanswer Ok\nclick Form1.cmd1TtoXt\n",
         Opened + question("Yes") + factor("2") + Ready + question("Yes") + factor("2") + Ready,
         {{"data_0_Flow.txt", flow_to_split +
                                  "In Sub WriteOneTimeToXTimeUnit\r\nIn Sub Sub cmd1TtoXt_Click\r\n"
                                  "In Sub InputDataA\r\nIn Sub WriteOneTimeToXTimeUnit\r\n"},
          {SplitName, FirstLineMark + SplitBody}}},
    };
}

}  // namespace

// Each case gets a fresh folder, so files from one case cannot appear in another's map.
TEST(TimeUnitSplitSessions, EachSessionPrintsAndLeavesWhatItShould) {
    for (const Session& c : sessions()) {
        TempDir dir;
        write_bytes(dir.file("data.txt"), c.data);
        write_bytes(dir.file("session.txt"), c.script);
        const SessionRun r = run_session(dir.path());
        EXPECT_EQ(r.code, 0) << c.name << "\n" << r.out;
        EXPECT_EQ(r.out, c.out) << c.name;
        // The two inputs are left out, so the map holds only what the session created; the case
        // run before any file is open expects an empty map, not even a flow record.
        std::map<std::string, std::string> written = files_written(dir.path(), {"data.txt", "session.txt"});
        // The first line of a split file: the project and the version label.
        for (auto& [name, bytes] : written) {
            // Only split files carry "_0K_" in their names; the flow record is compared whole.
            if (name.find("_0K_") == std::string::npos) continue;
            const std::size_t end = bytes.find("\r\n");
            ASSERT_NE(end, std::string::npos) << c.name;
            // The first line must begin with the quoted project text before it is replaced.
            EXPECT_EQ(bytes.rfind("\"Project A. ", 0), 0u) << c.name << ": " << bytes.substr(0, end);
            bytes = FirstLineMark + bytes.substr(end + 2);
        }
        // Map equality also fails on any extra or missing file, not just on differing bytes.
        EXPECT_EQ(written, c.written) << c.name;
    }
}
