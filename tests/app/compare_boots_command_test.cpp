// The comparison of two bootstraps, driven directly: the main window never
// enables its button. Treatment 1 is set in the store as a finished bootstrap
// leaves it.
#include "app/compare_boots_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/app_fixture.h"
#include "support/temp_dir.h"

namespace {

std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

// B2 = 10 and ten records of the value `v`.
std::string ten_records(const char* v) {
    std::string records = "10\r\n";
    for (int k = 1; k <= 10; ++k) records += std::to_string(k) + "," + v + "\r\n";
    return records;
}

class CompareBoots : public AppFixture {
   protected:
    TempDir dir;
    std::string second = dir.file("second.txt");
    std::string output = dir.file("cage_6-Compare2Bs-output.txt");

    void SetUp() override {
        s.Project = "Cage A";
        s.BaseName = dir.file("cage");
        s.OutputFileName = dir.file("cage_0B_Boot_Output.txt");
        s.RunMode = "b";
        s.ResamplingDone = "yes";
        s.BootMeanC0 = 10;
        s.BootVarC0 = 4;
        s.BootSEC0 = 2;
        s.NumIndividuals = 30;
    }
    // A second file in the expected layout: treatment "Cage B", n = 20.
    static std::string second_file(const std::string& values) {
        return "\"Cage B\"\r\n\"someone\"\r\n\"25 C\"\r\n\"Next line is the sample size\"\r\n20\r\n"
               "\"Next line is the number of bootstrap values\"\r\n" +
               values;
    }
    void compare(const std::string& file_text) {
        write_bytes(second, file_text);
        dialogs.opens = {second};
        cmdCompare2boots_Click(app.context());
    }
};

// Treatment 2: 13.5, 15, 16.5, mean 15, variance 4.5/2 = 2.25, S.E. 1.5.
// t = |15 - 10| / sqrt(4 + 2.25) = 5 / 2.5 = 2.
TEST_F(CompareBoots, TByHandAndTheFileByteForByte) {
    write_bytes(second, second_file("3\r\n1,13.5\r\n2,15\r\n3,16.5\r\nanything after the values\r\n"));
    dialogs.opens = {second};
    control("cmdCompare2boots").visible = true;
    control("cmdCompare2boots").enabled = true;
    app.click("Form1", "cmdCompare2boots");

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0], "t-test|The t-value = 2");
    ASSERT_EQ(dialogs.open_titles.size(), 1u);
    EXPECT_FALSE(dialogs.open_titles[0].empty());
    EXPECT_FALSE(control("cmdCompare2boots").enabled);

    const std::string equals(60, '='), dashes(60, '-');
    EXPECT_EQ(read_bytes(output),
              "Treatment 1: Cage A\r\n"
              "Treatment 2: Cage B\r\n" +
                  equals + "\r\n" + spaces(16) + "Treatment 1" + spaces(14) + "Treatment 2\r\n" + dashes +
                  "\r\n" +                                                   //
                  "Mean =" + spaces(8) + " 10 " + spaces(21) + " 15 \r\n" +  //
                  "Variance =" + spaces(4) + " 4 " + spaces(22) + " 2.25 \r\n" + "SE =" + spaces(10) + " 2 " +
                  spaces(22) + " 1.5 \r\n" + dashes + "\r\n" +
                  "t-value = 2 \r\n"
                  " \r\n"
                  "\r\n");
    EXPECT_EQ(s.OutputFileName, output);
    EXPECT_EQ(s.Compare2File, second);
    EXPECT_EQ(s.Compare2Header1, "Cage B");
    EXPECT_EQ(s.Compare2Header2, "someone");
    EXPECT_EQ(s.Compare2Header3, "25 C");
    EXPECT_EQ(s.Compare2N, 20);
    EXPECT_EQ(s.Compare2B, 3);
    EXPECT_EQ(s.Compare2BootValue(1), 13.5);
    EXPECT_EQ(s.Compare2BootValue(2), 15);
    EXPECT_EQ(s.Compare2BootValue(3), 16.5);
    EXPECT_EQ(s.Compare2Sum, 45);
    EXPECT_EQ(s.Compare2SumSq, 679.5);
    EXPECT_EQ(s.Compare2Mean, 15);
    EXPECT_EQ(s.Compare2Var, 2.25);
    EXPECT_EQ(s.Compare2SE, 1.5);
    EXPECT_EQ(s.Compare2TValue, 2);
    // Treatment 1 is the bootstrap of this start, unchanged.
    EXPECT_EQ(s.BootMeanC0, 10);
    EXPECT_EQ(s.BootVarC0, 4);
    EXPECT_FALSE(s.files.is_open(files::Report));
}

// t is the distance of the means over the root of the summed bootstrap
// variances, whichever mean is larger, and the box shows it unrounded.
TEST_F(CompareBoots, TValues) {
    const std::string ten_equal = ten_records("2.48249027237354");
    const double ten_equal_mean = [] {
        double sum = 0;
        for (int k = 1; k <= 10; ++k) sum += 2.48249027237354;
        return sum / 10;
    }();
    const struct {
        std::string values;  // the records after B2
        double boot_mean, boot_var;
        double second_var;  // treatment 2's variance, exactly
        double t;
        const char* message;
    } cases[] = {
        {"3\r\n1,13.5\r\n2,15\r\n3,16.5\r\n", 15, 4, 2.25, 0, "The t-value = 0"},  // equal means
        // 4, 6: mean 5, variance 2; t = 3 / sqrt(2.5 + 2) = 1.41421356237310 (15 digits)
        {"2\r\n1,4\r\n2,6\r\n", 8, 2.5, 2, 3 / std::sqrt(4.5), "The t-value = 1.4142135623731"},
        // .1 three times: the variance is a little below 0 by rounding and taken as 0.
        {"3\r\n1,.1\r\n2,.1\r\n3,.1\r\n", 1.1, 0.25, 0, 2, "The t-value = 2"},
        // Ten equal values the formula would give 3.2e-15: exactly 0, so
        // t = |2.48249027237354 - 1.48249027237354| / sqrt(.25) = 2.
        {ten_equal, 1.48249027237354, 0.25, 0, (ten_equal_mean - 1.48249027237354) / .5, "The t-value = 2"},
    };
    for (const auto& c : cases) {
        AppSession a;
        a.s.RunMode = "b";
        a.s.ResamplingDone = "yes";
        a.s.BaseName = dir.file("cage");
        a.s.BootMeanC0 = c.boot_mean;
        a.s.BootVarC0 = c.boot_var;
        write_bytes(second, second_file(c.values));
        a.dialogs.opens = {second};
        cmdCompare2boots_Click(a.app.context());
        EXPECT_DOUBLE_EQ(a.s.Compare2TValue, c.t) << c.values;
        EXPECT_EQ(a.s.Compare2Var, c.second_var) << c.values;
        EXPECT_EQ(a.s.Compare2SE, std::sqrt(c.second_var)) << c.values;
        ASSERT_EQ(a.dialogs.shown.size(), 1u) << c.values;
        EXPECT_EQ(a.dialogs.shown[0], std::string("t-test|") + c.message) << c.values;
    }
}

// Every refusal says why in a box of its own title and changes nothing: no
// file, no cell, the button as it was. Cancel in the file dialog says nothing.
TEST_F(CompareBoots, Refusals) {
    const std::string ten_values_file =
        "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n" + ten_records("2.48249027237354");
    const std::string layout = "three texts (the first names treatment 2)";
    const struct {
        const char* name;
        std::function<void(AppSession&)> before;  // changes to the finished bootstrap
        const char* file;                         // nullptr: the dialog is not answered with a file
        std::string message;                      // "" for no box; else a part of the box's text
    } cases[] = {
        {"after a jackknife", [](AppSession& a) { a.s.RunMode = "j"; }, nullptr,
         "Please run Bootstrap first."},
        {"bootstrap not finished", [](AppSession& a) { a.s.ResamplingDone = ""; }, nullptr,
         "Please run Bootstrap first."},
        {"cancel", [](AppSession&) {}, nullptr, ""},
        {"no such file", [](AppSession& a) { a.dialogs.opens = {"no/such/file.txt"}; }, nullptr,
         "The file no/such/file.txt cannot be opened."},
        {"ends in the texts", [](AppSession&) {}, "\"Cage B\"\r\n", "The file ends within its three texts."},
        {"ends before n", [](AppSession&) {}, "\"Cage B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n",
         "The file ends before the sample size of treatment 2."},
        {"n not whole", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n12.5\r\n\"label\"\r\n3\r\n",
         "The sample size of treatment 2 should be a whole number of 1 or more; the file holds 12.5 there."},
        {"n not a number", [](AppSession&) {}, "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\ntwenty\r\n",
         "The sample size of treatment 2 should be a whole number of 1 or more; the file holds \"twenty\" "
         "there."},
        {"n of 0", [](AppSession&) {}, "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n0\r\n",
         "the file holds 0 there."},
        {"ends before B2", [](AppSession&) {}, "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n",
         "The file ends before the number of bootstrap values."},
        {"one value", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n1\r\n1,5\r\n",
         "The number of bootstrap values should be a whole number from 2 to 100010; the file holds 1 there."},
        {"too many values", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n100011\r\n",
         "The number of bootstrap values should be a whole number from 2 to 100010; the file holds 100011 "
         "there."},
        {"records out of order", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n2\r\n2,5\r\n1,6\r\n",
         "Line 1 of the values should begin with its number 1; the file holds 2 there."},
        {"value not a number", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n2\r\n1,5\r\n2,abc\r\n",
         "The value of line 2 should be a number; the file holds \"abc\" there."},
        {"fewer values than announced", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n3\r\n1,5\r\n2,6\r\n",
         "The file ends after 2 of the 3 bootstrap values it announces."},
        // Another run's C0 result file: title, announcement, n, announcement,
        // B, the estimate line "C0", n, C0, then one value a line. Read by
        // place it would give n = 5 and B2 = 20, and then its values out of step.
        {"another run's _4_Boot_C0.txt", [](AppSession&) {},
         "\"2026-01-15-C0\"\r\n\"Next line is the bootstrap sample size (n)\"\r\n20\r\n"
         "\"Next line is the effective bootstrap numbers (B) \"\r\n5\r\n\"C0\",20,12.75\r\n"
         "12.5\r\n13.25\r\n11\r\n12\r\n14\r\n",
         "Line 1 of the values should begin with its number 1; the file holds 12.75 there."},
        // Files that fit, with values that give t no value.
        {"values: too large to square", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n2\r\n1,1E+200\r\n2,3E+200\r\n",
         "The values of the second bootstrap file are too large to square."},
        {"values: both variances 0", [](AppSession& a) { a.s.BootVarC0 = 0; },
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n2\r\n1,7\r\n2,7\r\n",
         "Both bootstraps have a variance of 0, so t has no value."},
        // Two constant bootstraps of a value no binary fraction holds: the
        // formula's remainders would give t a value in the billions.
        {"values: both variances 0, values not whole", [](AppSession& a) { a.s.BootVarC0 = 0; },
         ten_values_file.c_str(), "Both bootstraps have a variance of 0, so t has no value."},
        // Equal values whose squares overflow: no spread, but no sums either.
        {"values: equal and too large to square", [](AppSession&) {},
         "\"B\"\r\n\"x\"\r\n\"y\"\r\n\"label\"\r\n20\r\n\"label\"\r\n2\r\n1,1E+200\r\n2,1E+200\r\n",
         "The values of the second bootstrap file are too large to square."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppSession a;
        a.s.RunMode = "b";
        a.s.ResamplingDone = "yes";
        a.s.BaseName = dir.file("cage");
        a.s.OutputFileName = dir.file("cage_0B_Boot_Output.txt");
        a.s.BootMeanC0 = 10;
        a.s.BootVarC0 = 4;
        a.control("cmdCompare2boots").enabled = true;
        if (c.file) {
            write_bytes(second, c.file);
            a.dialogs.opens = {second};
        }
        c.before(a);
        const std::string run_mode = a.s.RunMode;

        cmdCompare2boots_Click(a.app.context());

        if (c.message.empty()) {
            EXPECT_TRUE(a.dialogs.shown.empty());
        } else {
            ASSERT_EQ(a.dialogs.shown.size(), 1u);
            EXPECT_EQ(a.dialogs.shown[0].rfind("Compare two bootstraps|", 0), 0u) << a.dialogs.shown[0];
            EXPECT_NE(a.dialogs.shown[0].find(c.message), std::string::npos) << a.dialogs.shown[0];
            // A file that does not fit names the layout it should have ("values:"
            // cases fit it).
            const bool numbers_fault = std::string(c.name).starts_with("values:");
            EXPECT_EQ(a.dialogs.shown[0].find(layout) != std::string::npos, c.file && !numbers_fault)
                << a.dialogs.shown[0];
        }
        EXPECT_FALSE(std::filesystem::exists(output));
        EXPECT_TRUE(a.control("cmdCompare2boots").enabled);
        EXPECT_EQ(a.s.OutputFileName, dir.file("cage_0B_Boot_Output.txt"));
        EXPECT_EQ(a.s.RunMode, run_mode);
        EXPECT_EQ(a.s.Compare2File, "");
        EXPECT_EQ(a.s.Compare2Header1, "");
        EXPECT_EQ(a.s.Compare2N, 0);
        EXPECT_EQ(a.s.Compare2B, 0);
        EXPECT_EQ(a.s.Compare2Mean, 0);
        EXPECT_EQ(a.s.Compare2Var, 0);
        EXPECT_EQ(a.s.Compare2TValue, 0);
        EXPECT_FALSE(a.s.files.is_open(files::Report));
    }
}

}  // namespace
