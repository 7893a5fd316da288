// The checks when a data file is opened: CheckData2005 over the whole file,
// then the check read. Variants of our valid fixture, each with the exact
// message of the first fault and the procedure that reports it.
#include "cohort/check_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "cohort/data_error.h"
#include "cohort_fixtures.h"
#include "store/lifetabl.h"

namespace {

struct Outcome {
    std::string reporter;  // "" when the file passes both
    std::string title, text;
};

Outcome open_checks(lifetabl& s, const std::string& path) {
    s.DataFile = path;
    try {
        CheckData2005(s);
    } catch (const DataError& e) {
        return {"CheckData2005", e.title(), e.text()};
    }
    try {
        InputDataAforCheckingData(s);
    } catch (const DataError& e) {
        return {"InputDataAforCheckingData", e.title(), e.text()};
    }
    return {};
}

TEST(CheckData, TheTwoRecordExamplePassesAndLeavesClearedTables) {
    auto s = make_store();
    EXPECT_EQ(open_checks(*s, cohort_fixtures::data_path("two_records.txt")).reporter, "");
    EXPECT_EQ(s->NumF, 1);
    EXPECT_EQ(s->NumM, 0);
    EXPECT_EQ(s->NumN, 1);
    EXPECT_EQ(s->NumIndividuals, 2);
    EXPECT_EQ(s->JackN, 2);
    EXPECT_EQ(s->MaxAgeWithData, 9);
    for (int i = 1; i <= 2; ++i) {
        for (int j = 0; j <= 4; ++j) {
            EXPECT_EQ(s->Duration(i, j), 0);
            EXPECT_EQ(s->StageConsumption(i, j), 0);
        }
        for (int x = 0; x <= 12; ++x) EXPECT_EQ(s->DailyConsumption(i, x), 0);
    }
    for (int x = 0; x <= 12; ++x)
        for (int j = 0; j <= 4; ++j) EXPECT_EQ(s->Txj(x, j), 0);
    // What the check read keeps.
    EXPECT_EQ(s->ConsumeOriginal(1, 2, 1), 5);
    EXPECT_EQ(s->SerialNo(2), 2);
    EXPECT_EQ(s->SexCode(2), "N");
    EXPECT_FALSE(s->files.is_open(files::DataFile));
}

TEST(CheckData, OurCohortPassesInBothLayouts) {
    for (const char* name : {"cohort_small.txt", "cohort_small_layout.txt"}) {
        auto s = make_store();
        const Outcome o = open_checks(*s, cohort_fixtures::data_path(name));
        EXPECT_EQ(o.reporter, "") << name << ": " << o.text;
        EXPECT_EQ(s->NumF, 2) << name;
        EXPECT_EQ(s->NumM, 2) << name;
        EXPECT_EQ(s->NumN, 2) << name;
        EXPECT_EQ(s->MaxAgeWithData, 16) << name;
    }
}

TEST(CheckData, TracesBothChecksInTheFlowRecord) {
    auto s = make_store();
    TempDir dir;
    const std::string flow = dir.file("flow.txt");
    s->FlowRecord = "Yes";
    s->files.open_output(files::Flow, flow);
    open_checks(*s, cohort_fixtures::data_path("two_records.txt"));
    s->files.close(files::Flow);
    EXPECT_EQ(read_bytes(flow), "In Sub CheckData2005\r\nIn Sub InputDataAforCheckingData\r\n");
}

// An edit of cohort_small.txt: line numbers count from 1; a null replacement
// drops the line.
struct Edit {
    int line;
    const char* replacement;
};

struct Variant {
    const char* name;
    std::vector<Edit> edits;
    const char* reporter;
    const char* text;
    int keep_lines = 0;                                   // 0: all
    std::string appended = "";                            // bytes after the last line
    std::string (*recode)(const std::string&) = nullptr;  // the whole file, saved otherwise
};

// The file as an editor saving "Unicode" writes it: UTF-16, low byte first.
std::string as_utf16(const std::string& bytes) {
    std::string out = "\xff\xfe";
    for (char c : bytes) out += std::string{c, '\0'};
    return out;
}

const char* const Correct = "\nPlease correct your data and rerun this program.";

std::string join(const char* a, const char* b) {
    return std::string(a) + b;
}

std::vector<Variant> variants() {
    const std::string zeros304 = [] {
        std::string z;
        for (int k = 0; k < 304; ++k) z += "0,";
        return z;
    }();
    static std::string long_stage = zeros304 + "5,-1";
    static std::string correct_n0 =
        join("The number of individuals (0) must be a whole number from 1 to 355.", Correct);
    static std::string correct_n356 =
        join("The number of individuals (356) must be a whole number from 1 to 355.", Correct);
    static std::string correct_n25 =
        join("The number of individuals (2.5) must be a whole number from 1 to 355.", Correct);
    static std::string correct_s0 =
        join("The number of sex lines (0) must be a whole number from 1 to 3.", Correct);
    static std::string correct_s4 =
        join("The number of sex lines (4) must be a whole number from 1 to 3.", Correct);
    static std::string correct_m1 =
        join("The number of stages (1) must be a whole number from 2 to 12.", Correct);
    static std::string correct_m13 =
        join("The number of stages (13) must be a whole number from 2 to 12.", Correct);
    static std::string six = join("A text where the number of individuals is expected: \"six\"", Correct);
    static std::string ends = join("The data file ends before its header is complete.", Correct);
    static std::string special =
        join("The special stage group names \"Adult\", which is not a stage of the first sex line.", Correct);
    static std::string quote1 =
        join("A text of the header holds a double quote: Sample \"observer\"", Correct);
    static std::string quote2 =
        join("A text of the header holds a double quote: \"Larva,Pupa,Female", Correct);
    static std::string ind12 = join("Check data of individual no. 1 or 2", Correct);
    static std::string ind01 = join("Check data of individual no. 0 or 1", Correct);
    static std::string ind34 = join("Check data of individual no. 3 or 4", Correct);
    static std::string ntype = join("Individual no.3 is type N with adult stage. It is incorrect.", Correct);
    static std::string fm =
        join("Individual no.1 is type F or M without adult stage. It is incorrect.", Correct);
    static std::string neg15 = join("Individual no.1, age5. Predation rate <0. It is incorrect.", Correct);
    static std::string neg19 = join("Individual no.1, age9. Predation rate <0. It is incorrect.", Correct);
    static std::string neg33 = join("Individual no.3, age3. Predation rate <0. It is incorrect.", Correct);
    static std::string neg51 = join("Individual no.5, age1. Predation rate <0. It is incorrect.", Correct);
    static std::string death3 = join("Error in individual no. 3.", Correct);
    static std::string more_names =
        join("Sex line 1 holds more than 4 stage names, but the number of stages is 4.", Correct);
    static std::string fewer_names =
        join("Sex line 2 holds 3 stage names, but the number of stages is 4.", Correct);
    static std::string tabs =
        join("Sex line 1 separates its fields with tabs; the fields of the header are separated by commas.",
             Correct);
    static std::string special_tab = join(
        "The line of the special stage group separates its two names with a tab; the fields of the header "
        "are "
        "separated by commas.",
        Correct);
    static std::string utf16 = join(
        "The data file is not a plain text file: it holds a NUL byte (character 0), as a file saved as "
        "UTF-16 does.",
        Correct);
    return {
        // Faults the checks of the original design find.
        {"wrong serial number", {{15, "3,M,3,4,2,4"}}, "CheckData2005", ind12.c_str()},
        {"serial number not whole", {{10, "1.5,F,3,4,2,5"}}, "CheckData2005", ind01.c_str()},
        {"sex code in lower case", {{23, "4,f,3,5,2,6"}}, "CheckData2005", ind34.c_str()},
        {"N record with an adult stage", {{20, "3,N,3,4,2,4"}}, "CheckData2005", ntype.c_str()},
        {"F record without an adult stage", {{10, "1,F,3,4,2,-5"}}, "CheckData2005", fm.c_str()},
        {"negative value in a completed stage", {{12, "2,5,-2,9,-1"}}, "CheckData2005", neg15.c_str()},
        {"negative value in the marker's place", {{13, "0,0,-3"}}, "CheckData2005", neg19.c_str()},
        {"value in the death stage's marker place", {{22, "4,5,6"}}, "CheckData2005", death3.c_str()},
        {"0 in the death stage's marker place", {{22, "4,5,0"}}, "CheckData2005", death3.c_str()},
        {"negative in the death stage's marker place", {{22, "4,5,-2"}}, "CheckData2005", death3.c_str()},
        {"negative value in the death stage", {{22, "-3,-1"}}, "CheckData2005", neg33.c_str()},
        {"too many values",
         {{13, "0,0,7"}},
         "CheckData2005",
         "Check data of individual no. 1\nToo many predation data?"},
        {"0 in the marker's place",
         {{13, "0,0,0"}},
         "CheckData2005",
         "Check data of individual no. 1\nToo many predation data?"},
        {"zero duration",
         {{23, "4,F,3,0,2,6"}, {25, "-1"}},
         "InputDataAforCheckingData",
         "Check data of individual no. 4\nStage duration =0?"},
        // The checker runs over the whole file before the check read: a later
        // fault of the checker is reported before an earlier zero duration.
        {"order of faults",
         {{15, "2,M,3,0,2,4"}, {17, "-1"}, {29, "0,-2,-1"}},
         "CheckData2005",
         neg51.c_str()},
        // Faults of the file's form and limits.
        {"file ends inside the last record",
         {{34, nullptr}},
         "CheckData2005",
         "Check data of individual no. 6\nThe data file ends before this record is complete."},
        {"a record missing",
         {{4, "7"}},
         "CheckData2005",
         "Check data of individual no. 7\nThe data file ends before this record is complete."},
        {"a text where a number is expected",
         {{12, "2,5,x7,9,-1"}},
         "CheckData2005",
         "Check data of individual no. 1\nA text where a number is expected: \"x7\""},
        {"an empty field where a number is expected",
         {{12, "2,5,,9,-1"}},
         "CheckData2005",
         "Check data of individual no. 1\nA text where a number is expected: an empty field"},
        {"more after the last record",
         {},
         "CheckData2005",
         "Check data of individual no. 6\nMore data after the last individual?",
         0,
         "7,F,1\r\n"},
        {"no individuals", {{4, "0"}}, "CheckData2005", correct_n0.c_str()},
        {"too many individuals", {{4, "356"}}, "CheckData2005", correct_n356.c_str()},
        {"individuals not whole", {{4, "2.5"}}, "CheckData2005", correct_n25.c_str()},
        {"no sex line", {{5, "0,4"}}, "CheckData2005", correct_s0.c_str()},
        {"four sex lines", {{5, "4,4"}}, "CheckData2005", correct_s4.c_str()},
        {"one stage", {{5, "3,1"}}, "CheckData2005", correct_m1.c_str()},
        {"thirteen stages", {{5, "3,13"}}, "CheckData2005", correct_m13.c_str()},
        {"header number not a number", {{4, "six"}}, "CheckData2005", six.c_str()},
        {"header ends early", {}, "CheckData2005", ends.c_str(), 7},
        {"special group stage unknown to sex line 1", {{9, "Larva,Adult"}}, "CheckData2005", special.c_str()},
        {"header text with a quote", {{2, "Sample \"observer\""}}, "CheckData2005", quote1.c_str()},
        {"header name with an open quote",
         {{6, "F,Egg,\"Larva,Pupa,Female"}},
         "CheckData2005",
         quote2.c_str()},
        {"duration not whole",
         {{10, "1,F,3,4.5,2,5"}},
         "CheckData2005",
         "Check data of individual no. 1\nStage duration not a whole number?"},
        {"life too long",
         {{30, "6,M,3,300,3,300"}},
         "CheckData2005",
         "Check data of individual no. 6\nLife span >604?"},
        {"more than 304 values in a stage",
         {{30, "6,M,3,400,3,3"}, {32, long_stage.c_str()}},
         "CheckData2005",
         "Check data of individual no. 6\nMore than 304 predation data in one stage?"},
        // Each message names the real fault.
        {"values under a duration of 0",
         {{10, "1,F,3,0,2,5"}},
         "CheckData2005",
         "Check data of individual no. 1\nStage duration =0?"},
        {"a sex line with a stage name too many",
         {{6, "F,Egg,Larva,Pupa,Female,Adult"}},
         "CheckData2005",
         more_names.c_str()},
        {"a sex line with a stage name too few",
         {{7, "M,Egg,Larva,Male"}},
         "CheckData2005",
         fewer_names.c_str()},
        {"tabs between the fields of a sex line",
         {{6, "F\tEgg\tLarva\tPupa\tFemale"}},
         "CheckData2005",
         tabs.c_str()},
        {"a tab between the names of the special group",
         {{9, "Larva\tPupa"}},
         "CheckData2005",
         special_tab.c_str()},
        {"a file saved as UTF-16", {}, "CheckData2005", utf16.c_str(), 0, "", as_utf16},
        {"a number too small for a double",
         {{12, "2,5,1e-400,9,-1"}},
         "CheckData2005",
         "Check data of individual no. 1\nA number out of range: \"1e-400\""},
        {"daily values at the edge of the range",
         {{12, "2,5,1e308,1e308,-1"}},
         "CheckData2005",
         "Check data of individual no. 1\nA number of magnitude 1E+15 or more: 1E+308"},
        {"a negative daily value of magnitude 1e15",
         {{12, "2,5,-1e15,9,-1"}},
         "CheckData2005",
         "Check data of individual no. 1\nA number of magnitude 1E+15 or more: -1E+15"},
        {"a daily value just below 1e15", {{12, "2,5,999999999999999.9,9,-1"}}, "", ""},
        {"a duration of 1e15",
         {{15, "2,M,3,4,1E15,4"}},
         "CheckData2005",
         "Check data of individual no. 2\nA number of magnitude 1E+15 or more: 1E+15"},
        {"a sex code no sex line names",
         {{5, "2,4"}, {7, nullptr}},
         "CheckData2005",
         "Check data of individual no. 2\nSex code \"M\", which no sex line of the header names (F, N)?"},
        {"records coded F, M, N under sex lines X, Y, Z",
         {{6, "X,Egg,Larva,Pupa,Female"}, {7, "Y,Egg,Larva,Pupa,Male"}, {8, "Z,Egg,Larva,Pupa,Adult"}},
         "CheckData2005",
         "Check data of individual no. 1\nSex code \"F\", which no sex line of the header names (X, Y, Z)?"},
        {"a trailing end-of-file mark", {}, "", "", 0, "\x1a"},
        {"an end-of-file mark after the last -1", {{34, "6,5,4,-1\x1a"}}, "", ""},
    };
}

TEST(CheckData, ReportsTheFirstFaultOfEachVariant) {
    const auto lines =
        cohort_fixtures::crlf_lines(read_bytes(cohort_fixtures::data_path("cohort_small.txt")));
    TempDir dir;
    const std::string path = dir.file("variant.txt");
    for (const Variant& v : variants()) {
        std::vector<std::string> edited;
        for (std::size_t n = 1; n <= lines.size(); ++n) {
            if (v.keep_lines && static_cast<int>(n) > v.keep_lines) break;
            std::optional<std::string> line = lines[n - 1];
            for (const Edit& e : v.edits)
                if (e.line == static_cast<int>(n))
                    line = e.replacement ? std::optional<std::string>(e.replacement) : std::nullopt;
            if (line) edited.push_back(*line);
        }
        const std::string bytes = cohort_fixtures::crlf_join(edited) + v.appended;
        write_bytes(path, v.recode ? v.recode(bytes) : bytes);
        auto s = make_store();
        const Outcome o = open_checks(*s, path);
        EXPECT_EQ(o.reporter, v.reporter) << v.name << ": " << o.text;
        EXPECT_EQ(o.title, *v.reporter ? "Error in data file" : "") << v.name;
        EXPECT_EQ(o.text, v.text) << v.name;
    }
}

TEST(CheckData, TheCheckReadAloneRefusesAValueInTheMarkersPlace) {
    auto lines = cohort_fixtures::crlf_lines(read_bytes(cohort_fixtures::data_path("cohort_small.txt")));
    lines[12] = "0,0,7";
    TempDir dir;
    const std::string path = dir.file("check_read_alone.txt");
    write_bytes(path, cohort_fixtures::crlf_join(lines));
    auto s = make_store();
    s->DataFile = path;
    try {
        InputDataAforCheckingData(*s);
        FAIL() << "no data error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.text(), "Check data of individual no. 1\nToo many predation data?");
    }
    // Counted before the fault: individual 1 only.
    EXPECT_EQ(s->NumF, 1);
}

}  // namespace
