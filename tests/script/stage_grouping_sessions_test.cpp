// "Group stages" end to end through pradamo-script: Open data file, Basic Run,
// then the grouping of our fixture's two larval stages. The grouped file is
// compared after its first line, which carries the program's version label.
#include <gtest/gtest.h>

#include <string>

#include "session_runner.h"
#include "support/temp_dir.h"

namespace {

std::string fixture(const std::string& name) {
    return read_bytes(std::string(PRADAMO_TEST_DATA) + "/" + name);
}

}  // namespace

TEST(StageGroupingSessions, AfterTheBasicRunTheGroupedFileIsWritten) {
    TempDir dir;
    write_bytes(dir.file("data.txt"), fixture("grouping_fixture.txt"));
    // The dialogs take these answers in order: Yes to the flow record, time unit 1, data.txt, No
    // to the bootstrap sample, then for grouping Yes, start stage 1, end stage 4 and the name
    // Female. That name is refused because a stage outside the group has it, so Ok and the name
    // Young follow, then Ok to the completion box.
    write_bytes(dir.file("session.txt"),
                "answer Yes\ninput 1\nopen data.txt\nanswer No\nclick Form1.cmdOpenDataFile\n"
                "click Form1.cmdBasicRun\n"
                "answer Yes\ninput 1\ninput 4\ninput Female\ninput Young\nanswer Ok\nanswer Ok\n"
                "click Form1.cmdGroup\n");
    const SessionRun r = run_session(dir.path());
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string first =
        "input: Grouping stage | Stage grouping starts from stage i (i>=1 and i < 5. | ";
    const std::string last = "input: Grouping stage | Stage grouping end at stage i (i <5. | ";
    const std::string name =
        "input: Grouping stage | What is the name of the grouped stage (it should be different from other "
        "stages). | ";
    const std::string grouping =
        "box: Do you want to group stages? | Do you want to group two or more consecutive stages to a single "
        "stage?\\nLife table information: Number of stage = 5: \\n1. Egg. \\n2. Larv. \\n3. Larv. \\n4. "
        "Pupa. "
        "\\n5. Fema adult.\\n5. Male adult. | Yes\n" +
        first + "1\n" + last + "4\n" + name + "Female\n" +
        "box: Grouping stage | \"Female\" is the name of a stage outside the group. Please give the grouped "
        "stage a "
        "different name. | Ok\n" +
        name + "Young\n" + "box: Task completed | Completed and congratulation! | Ok\n";
    // Comparing from the grouping question onward leaves out what opening and the Basic Run
    // printed before it.
    ASSERT_NE(r.out.find("box: Do you want to group stages?"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find("box: Do you want to group stages?")), grouping);

    // Stages 1..4 grouped: the data file's names, its special group Larva2..Pupa inside the group.
    const std::string grouped = read_bytes(dir.file("data_0_Grouped stage_Pradamo data.txt"));
    // Only the start of the first line is checked, because the rest of it is the version label.
    EXPECT_EQ(grouped.rfind("\"Grouping fixture. Ver. ", 0), 0u) << grouped;
    EXPECT_NE(grouped.find("\r\n3,2\r\nF,Young,Female\r\nM,Young,Male\r\nN,Young,Adult\r\nYoung,Young\r\n"),
              std::string::npos)
        << grouped;
    // The flow record must end with the grouping calls, the last one logged eight times, after
    // everything the open and the Basic Run wrote.
    const std::string flow = read_bytes(dir.file("data_0_Flow.txt"));
    std::string grouping_flow = "In Sub InputDataA\r\nIn Sub GroupingStages\r\n";
    for (int i = 1; i <= 8; ++i) grouping_flow += "In Sub GroupingStagesConsumeFandM\r\n";
    EXPECT_TRUE(flow.ends_with(grouping_flow)) << flow;
}

// Groups only stages 2 and 3 under the name Larva, with No to the flow record, and compares every
// line but the first with the expected body fixture.
TEST(StageGroupingSessions, TheLarvalStagesGroupedAsInTheFixture) {
    TempDir dir;
    write_bytes(dir.file("data.txt"), fixture("grouping_fixture.txt"));
    write_bytes(dir.file("session.txt"),
                "answer No\ninput 1\nopen data.txt\nanswer No\nclick Form1.cmdOpenDataFile\n"
                "click Form1.cmdBasicRun\n"
                "answer Yes\ninput 2\ninput 3\ninput Larva\nanswer Ok\nclick Form1.cmdGroup\n");
    const SessionRun r = run_session(dir.path());
    EXPECT_EQ(r.code, 0) << r.out;
    const std::string grouped = read_bytes(dir.file("data_0_Grouped stage_Pradamo data.txt"));
    // The body starts after the first CRLF, which skips the version line.
    const std::size_t body = grouped.find("\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(grouped.substr(body + 2), fixture("grouping_fixture_grouped_body.txt"));
}
