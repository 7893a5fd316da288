// The one-sample data file: it reads back as the cohort it copies, names with
// commas included, and a data file the writer cannot read leaves no file.
#include "cohort/spec_boot_sample.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cohort/check_data.h"
#include "cohort/data_error.h"
#include "cohort/derived_data_file.h"
#include "cohort/input_data_a.h"
#include "cohort_fixtures.h"
#include "store/lifetabl.h"

namespace {

// A name is quoted when it holds a comma or starts or ends with a space; an inner space, as in
// "Larva 1", and the empty name are written bare.
TEST(DataFileName, QuotesNamesThatWouldNotReadBack) {
    EXPECT_EQ(data_file_name("Egg"), "Egg");
    EXPECT_EQ(data_file_name("Larva, early"), "\"Larva, early\"");
    EXPECT_EQ(data_file_name(" Pupa"), "\" Pupa\"");
    EXPECT_EQ(data_file_name("Pupa "), "\"Pupa \"");
    EXPECT_EQ(data_file_name("Larva 1"), "Larva 1");
    EXPECT_EQ(data_file_name(""), "");
}

// Writes the sample 1..N of `data` (a copy of the cohort) and returns its bytes.
std::string write_identity_sample(lifetabl& s, const std::string& data, const std::string& out) {
    // The record file lives only as long as this call; the written sample is read back from `out`
    // before `dir` goes away.
    TempDir dir;
    std::string members;
    // Members 1 through 6 in order, one for each of the six individuals the test compares, so the
    // sample copies the cohort record for record.
    for (int k = 1; k <= 6; ++k) members += (k > 1 ? "," : "") + std::to_string(k);
    write_bytes(dir.file("record.txt"), "\"Sample\",\"two\",\"three\",\"n\",6,\"size\",6,\"no.\",9," +
                                            members + ",\"l\",1,\"r\",2\r\n");
    s.DataFile = data;
    // The checker runs on the data file before the sample record is read or any output is opened,
    // so a file it accepts can still fail later in the writer.
    CheckData2005(s);
    s.files.open_input(files::BootSample, dir.file("record.txt"));
    InputSpecBootSample(s);
    // The output is opened before the writer runs; the failing test below expects that a failed
    // write leaves this file neither open nor on disk.
    s.files.open_output(files::OneSample, out);
    WriteSpecBootSampleFile(s);
    return read_bytes(out);
}

TEST(SpecBootSample, TheFileReadsBackAsTheCohortItCopies) {
    TempDir dir;
    auto lines = cohort_fixtures::crlf_lines(read_bytes(cohort_fixtures::data_path("cohort_small.txt")));
    lines[5] = "F,Egg,\"Larva, early\",Pupa,Female";
    lines[8] = "\"Larva, early\",Pupa";
    write_bytes(dir.file("cohort.txt"), cohort_fixtures::crlf_join(lines));

    auto written = make_store();
    const std::string bytes = write_identity_sample(*written, dir.file("cohort.txt"), dir.file("sample.txt"));
    EXPECT_NE(bytes.find("\r\nF,Egg,\"Larva, early\",Pupa,Female\r\n"), std::string::npos);
    // The sex line comes out as it was given, but the special pair is written with both names
    // quoted, "Pupa" included.
    EXPECT_NE(bytes.find("\r\n\"Larva, early\",\"Pupa\"\r\n"), std::string::npos);
    EXPECT_EQ(written->SpecSampleLine1, "Sample");
    EXPECT_EQ(written->SpecSampleNo, 9);

    auto original = make_store();
    original->DataFile = dir.file("cohort.txt");
    InputDataA(*original);
    auto copy = make_store();
    copy->DataFile = dir.file("sample.txt");
    // The copy is checked as a newly opened data file would be before it is read, so a sample file
    // the checker rejects fails here and not only in the comparison.
    CheckData2005(*copy);
    InputDataAforCheckingData(*copy);
    InputDataA(*copy);
    // The copy's project is the record's first field joined with the sample number read from the
    // record.
    EXPECT_EQ(copy->Project, Value("Sample: 9"));
    EXPECT_EQ(copy->UserName, "three");
    EXPECT_EQ(copy->Treatment, "two");
    EXPECT_EQ(copy->StageName(1, 2), "Larva, early");
    EXPECT_EQ(copy->SpecialGroup(1), "Larva, early");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(copy->SexCode(i), original->SexCode(i));
        for (int j = 1; j <= 5; ++j) {
            EXPECT_EQ(copy->Duration(i, j), original->Duration(i, j)) << i << "," << j;
            EXPECT_EQ(copy->StageConsumption(i, j), original->StageConsumption(i, j)) << i << "," << j;
        }
        for (int x = 0; x <= 20; ++x)
            EXPECT_EQ(copy->DailyConsumption(i, x), original->DailyConsumption(i, x));
    }
}

TEST(SpecBootSample, ADataFileTheWriterCannotReadLeavesNoFile) {
    // A zero duration passes the checker, which runs before the side path,
    // and stops the writer's own read.
    TempDir dir;
    auto lines = cohort_fixtures::crlf_lines(read_bytes(cohort_fixtures::data_path("cohort_small.txt")));
    lines[22] = "4,F,3,0,2,6";
    lines[24] = "-1";
    write_bytes(dir.file("cohort.txt"), cohort_fixtures::crlf_join(lines));
    auto s = make_store();
    try {
        write_identity_sample(*s, dir.file("cohort.txt"), dir.file("sample.txt"));
        FAIL() << "no data error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.text(), "Check data of individual no. 4\nStage duration =0?");
    }
    // After the error the sample file does not exist, so no half-written copy is left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("sample.txt")));
    EXPECT_FALSE(s->files.is_open(files::OneSample));
}

}  // namespace
