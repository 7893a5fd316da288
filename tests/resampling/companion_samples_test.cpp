// File no. 11 read once into the store: the reading in blocks on several
// threads gives exactly what one reader going through the file gives (the
// tables, or the first fault's message with its line), on regular and
// irregular layouts, on faults at every place and on mutated files; what the
// reader refuses beyond the grammar: a file that is not plain text, a field
// too long, and values that would not keep every result a number.
#include "resampling/companion_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "support/boot_samples_file.h"
#include "support/temp_dir.h"
#include "textout/number_text.h"

using boot_samples_fixture::drawn_samples;
using boot_samples_fixture::samples_file_text;
using boot_samples_fixture::SamplesFile;

namespace {

// Life spans of the cohort in the store: individual i lives 10 + i time units.
constexpr int kLifeBase = 10;

// One reading of `text` (as file no. 11 of a cohort of n) into a store: a
// fresh one, or one a test reuses (a refused file leaves it as it was, a read
// one is overwritten whole where these tests look).
struct Reading {
    std::shared_ptr<lifetabl> s;
    CompanionSamplesResult result;
    SampleBlockCounts counts;

    // `sasd_read`: an SASD file was read before, so the run computes each
    // replicate's stable distribution from its lambda.
    Reading(const std::string& text, int n, SamplesReading how, double time_unit = 1,
            std::shared_ptr<lifetabl> store = make_store(), bool sasd_read = true)
        : s(std::move(store)) {
        TempDir dir;
        const std::string path = dir.file("cohort_11_Boot samples.txt");
        write_bytes(path, text);
        s->TimeUnit = time_unit;
        s->SASDRead = sasd_read ? "Yes" : "No";
        for (int i = 1; i <= n; ++i) s->LifeSpan(i) = kLifeBase + i;
        result = read_companion_samples(*s, path, n, how, counts);
        EXPECT_FALSE(s->files.is_open(files::CompanionBoot));
    }
    // What a user learns of the reading: the message, or that it was read.
    std::string outcome() const {
        if (const auto* r = std::get_if<CompanionSamplesRefused>(&result)) {
            // The file's folder differs from reading to reading.
            std::string m = r->message;
            const std::size_t folder = m.find(" no. 11 ") + 8;
            const std::size_t name = m.find("cohort_11_Boot samples.txt");
            if (name != std::string::npos && name > folder) m.erase(folder, name - folder);
            return "refused: " + m;
        }
        if (const auto* z = std::get_if<CompanionSampleWithoutR0>(&result))
            return "R0 = 0 in sample " + plain_form(z->sample);
        return "read";
    }
    const std::string& message() const { return std::get<CompanionSamplesRefused>(result).message; }
};

SamplesReading on_threads(int threads, std::size_t window, int blocks_per_thread) {
    SamplesReading how;
    how.threads = threads;
    how.window_bytes = window;
    how.blocks_per_thread = blocks_per_thread;
    return how;
}

// The same outcome and, when read, the same tables.
void expect_same_reading(const Reading& a, const Reading& b, const std::string& name) {
    ASSERT_EQ(a.outcome(), b.outcome()) << name;
    if (!std::holds_alternative<CompanionSamplesRead>(a.result)) return;
    const lifetabl& x = *a.s;
    const lifetabl& y = *b.s;
    ASSERT_EQ(x.BootCount, y.BootCount) << name;
    ASSERT_EQ(x.BootSampleSize, y.BootSampleSize) << name;
    for (int r = 1; r <= x.BootCount; ++r)
        for (int k = 1; k <= x.BootSampleSize; ++k)
            ASSERT_EQ(x.LifeTableBootSample(r, k), y.LifeTableBootSample(r, k)) << name << " sample " << r;
    EXPECT_TRUE(x.BootR0LT == y.BootR0LT) << name;
    EXPECT_TRUE(x.BootLambdaLT == y.BootLambdaLT) << name;
    EXPECT_EQ(x.BootModeText, y.BootModeText) << name;
    EXPECT_EQ(
        std::vector<double>({x.LTBootMeanR0, x.LTBootVarR0, x.LTBootSER0, x.OriginalR0, x.LTBootMeanLambda,
                             x.LTBootVarLambda, x.LTBootSELambda, x.OriginalLambda}),
        std::vector<double>({y.LTBootMeanR0, y.LTBootVarR0, y.LTBootSER0, y.OriginalR0, y.LTBootMeanLambda,
                             y.LTBootVarLambda, y.LTBootSELambda, y.OriginalLambda}))
        << name;
}

// Block configurations that cross windows and blocks at many places.
const SamplesReading kParallel[] = {
    on_threads(8, 700, 1),
    on_threads(3, 2048, 2),
    on_threads(8, 5000, 4),
};

// Where sample b's label begins in a text of samples_file_text.
std::size_t label_of(const std::string& t, int b) {
    const std::size_t at = t.find("\"Bootstrap sample " + plain_form(b) + "\"");
    EXPECT_NE(at, std::string::npos) << b;
    return at;
}

std::string replaced(std::string t, const std::string& from, const std::string& to) {
    for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size()))
        t.replace(at, from.size(), to);
    return t;
}

constexpr int kMembers = 25;  // two member lines per sample
const SamplesFile kGood = drawn_samples(60, kMembers, 4);
const std::string kGoodText = samples_file_text(kGood);

SamplesFile changed(const std::function<void(SamplesFile&)>& edit) {
    SamplesFile f = kGood;
    edit(f);
    return f;
}

// `text` with `bytes` put in at `at`.
std::string inserted(std::string text, std::size_t at, const std::string& bytes) {
    return text.insert(at, bytes);
}

}  // namespace

// Every layout and every fault: the blocks give the reading of one reader,
// the message with its line included. On a regular layout the blocks do
// read most of the samples.
TEST(CompanionSamplesReading, BlocksGiveWhatOneReaderGives) {
    struct Case {
        const char* name;
        std::string text;
        bool regular;  // every sample takes the same lines
    };
    const std::string& t = kGoodText;
    std::string one_line_members;  // every sample's members on one line
    {
        SamplesFile f = kGood;
        one_line_members = samples_file_text(f);
        for (int b = 1; b <= 60; ++b) {
            const std::size_t at = label_of(one_line_members, b);
            const std::size_t first_end =
                one_line_members.find("\r\n", one_line_members.find("\r\n", at) + 2);
            one_line_members.replace(first_end, 2, ",");
        }
    }
    const Case cases[] = {
        {"CR LF", t, true},
        {"LF alone", replaced(t, "\r\n", "\n"), true},
        {"CR alone", replaced(t, "\r\n", "\r"), true},
        {"members on one line", one_line_members, true},
        {"labels without quotes, one with commas quoted",
         replaced(replaced(t, "\"R0\"", "R0"), "\"Bootstrap sample 7\"", "\"Sample 7, drawn again\""), true},
        {"members between blanks", replaced(t, ",", "  "), true},
        {"a blank line before one R0", inserted(t, t.find("\"R0\"", label_of(t, 31)) + 6, "\r\n"), false},
        {"a line less in every fifth sample", replaced(t, "\"lambda\"\r\n1.06\r\n", "\"lambda\",1.06\r\n"),
         false},
        {"sample 40 on the line of sample 39's lambda", std::string(t).replace(label_of(t, 40) - 2, 2, ","),
         false},
        {"an end-of-file mark after sample 30", inserted(t, label_of(t, 31), "\x1a"), true},
        {"more after the statistics", t + "\"more\",1,2,3\r\n", true},
        {"member 0 in sample 1",
         samples_file_text(changed([](SamplesFile& f) { f.samples[0].members[3] = 0; })), true},
        {"member 26 in sample 33",
         samples_file_text(changed([](SamplesFile& f) { f.samples[32].members[21] = 26; })), true},
        {"member 0 in sample 60",
         samples_file_text(changed([](SamplesFile& f) { f.samples[59].members[24] = 0; })), true},
        {"a word for the R0 of sample 12",
         std::string(t).replace(t.find("\"R0\"\r\n", label_of(t, 12)) + 6, 2, "ten"), true},
        {"lambda 0 in sample 44",
         samples_file_text(changed([](SamplesFile& f) { f.samples[43].lambda = 0; })), true},
        {"R0 = 0 in sample 21, a word in sample 50",
         [&] {
             std::string z = samples_file_text(changed([](SamplesFile& f) { f.samples[20].r0 = 0; }));
             return inserted(z, label_of(z, 50) + 25, "x");
         }(),
         true},
        {"the file ends inside sample 52", t.substr(0, label_of(t, 52) + 40), true},
        {"the file ends inside a number", t.substr(0, t.find("\"lambda\"\r\n", label_of(t, 45)) + 11), true},
        {"the file ends before the statistics", t.substr(0, t.find("\"Mean of R0\"")), true},
        {"a NUL byte in sample 33", inserted(t, label_of(t, 33) + 30, std::string(1, '\0')), true},
        {"a field of 70000 bytes in sample 20", inserted(t, label_of(t, 20) + 25, std::string(70000, '7')),
         false},
        {"a quote left open in sample 9", inserted(t, label_of(t, 9) + 25, "\""), true},
    };
    for (const Case& c : cases) {
        const Reading serial(c.text, kMembers, on_threads(1, 1 << 20, 4));
        for (const SamplesReading& how : kParallel) {
            const std::string name = std::string(c.name) + ", " + std::to_string(how.threads) +
                                     " threads, window " + std::to_string(how.window_bytes);
            const Reading blocks(c.text, kMembers, how);
            expect_same_reading(serial, blocks, name);
            if (c.regular && serial.outcome() == "read") {
                EXPECT_GT(blocks.counts.samples_in_blocks, 30) << name;
            }
        }
    }
}

// Seeded mutations of a small file (a byte changed, dropped or added, at any
// place): the blocks give what one reader gives, whatever the mutation.
TEST(CompanionSamplesReading, MutatedFilesReadAsOneReaderReadsThem) {
    const int n = 6;
    const std::string base = samples_file_text(drawn_samples(40, n, 12));
    std::mt19937 draw(2026);
    const std::string bytes = std::string("0123456789,.-E \"\r\nx") + '\0' + '\x1a';
    int refused = 0;
    const std::shared_ptr<lifetabl> serial_store = make_store(), blocks_store = make_store();
    for (int m = 0; m < 400; ++m) {
        std::string t = base;
        for (int edits = 1 + static_cast<int>(draw() % 3); edits > 0; --edits) {
            const std::size_t at = draw() % t.size();
            const char c = bytes[draw() % bytes.size()];
            switch (draw() % 3) {
                case 0:
                    t[at] = c;
                    break;
                case 1:
                    t.erase(at, 1);
                    break;
                default:
                    t.insert(at, 1, c);
            }
        }
        const Reading serial(t, n, on_threads(1, 1 << 20, 4), 1, serial_store);
        const SamplesReading how = on_threads(2 + static_cast<int>(draw() % 3), 200 + draw() % 1500,
                                              1 + static_cast<int>(draw() % 4));
        const Reading blocks(t, n, how, 1, blocks_store);
        expect_same_reading(serial, blocks, "mutation " + std::to_string(m));
        if (serial.outcome() != "read") ++refused;
    }
    // Both kinds of outcome were compared.
    EXPECT_GT(refused, 50);
    EXPECT_LT(refused, 350);
}

// A UTF-16 file and a field beyond the limit get the data file's messages,
// with the file's name and line, wherever they stand.
TEST(CompanionSamplesReading, NotPlainTextAndFieldsTooLong) {
    std::string utf16 = "\xff\xfe";
    for (const char c : kGoodText) utf16 += std::string(1, c) + '\0';
    const std::string& t = kGoodText;
    const std::string big(10 << 20, 'x');
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"UTF-16", utf16,
         "Line 1 of the bootstrap file no. 11 cohort_11_Boot samples.txt:\nThe file is not a plain text "
         "file: it holds a "
         "NUL byte (character 0), as a file saved as UTF-16 does."},
        {"a NUL byte in a member", inserted(t, label_of(t, 5) + 23, std::string(1, '\0')),
         "Line 37 of the bootstrap file no. 11 cohort_11_Boot samples.txt:\nThe file is not a plain text "
         "file: it holds "
         "a NUL byte (character 0), as a file saved as UTF-16 does."},
        {"a 10 MB first field", big + t,
         "Line 1 of the bootstrap file no. 11 cohort_11_Boot samples.txt:\nA field is longer than 65536 "
         "bytes: "
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"."},
        {"a 10 MB member", inserted(t, label_of(t, 2) + 22, big),
         "Line 16 of the bootstrap file no. 11 cohort_11_Boot samples.txt:\nA field is longer than 65536 "
         "bytes: "
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"."},
        {"a 10 MB label", inserted(t, label_of(t, 2) + 1, big),
         "Line 15 of the bootstrap file no. 11 cohort_11_Boot samples.txt:\nA field is longer than 65536 "
         "bytes: "
         "\"\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\"."},
    };
    for (const Case& c : cases) {
        for (const SamplesReading& how : {on_threads(1, 1 << 20, 4), on_threads(8, 4096, 2)}) {
            const Reading r(c.text, kMembers, how);
            const std::string expected =
                std::string("refused: ") + c.message +
                "\n\nThe bootstrap was not run; nothing was changed. Choose the file no. 11 "
                "that the life table program wrote for this cohort.";
            EXPECT_EQ(r.outcome(), expected) << c.name;
            EXPECT_FALSE(r.s->LifeTableBootSample.allocated()) << c.name;
        }
    }
}

// Values that would not keep every result of the run a number are refused,
// the first in file order with the sample's name and line; values up to the
// limits are read. A file refused for another fault keeps that fault's
// message, wherever the values stand.
TEST(CompanionSamplesReading, ValuesThatWouldNotStayNumbers) {
    // Sample 7's members all live 10 + 25 = 35 time units: the last age
    // index of its replicate is 34. Its R0 stands on line 54, its lambda on 56.
    const int last_age = kLifeBase + kMembers - 1;
    const double edge = std::exp(-std::log(1e300) / last_age);  // lambda^-34 = 1E+300
    const auto with_sample_7 = [](double r0, double lambda) {
        return samples_file_text(changed([&](SamplesFile& f) {
            f.samples[6].members.assign(kMembers, kMembers);
            f.samples[6].r0 = r0;
            f.samples[6].lambda = lambda;
        }));
    };
    const auto with_stat = [](int k, double v) {
        return samples_file_text(changed([&](SamplesFile& f) { f.stats[k] = v; }));
    };
    const std::string at = " of the bootstrap file no. 11 cohort_11_Boot samples.txt:\n";
    struct Case {
        const char* name;
        std::string text;
        double time_unit;
        std::string outcome;  // the start of it
    };
    const Case cases[] = {
        {"R0 of 1E-320", with_sample_7(1e-320, 1.1), 1,
         "refused: Line 54" + at +
             "the R0 of sample 7 is 1E-320; an R0 must be of magnitude from 1E-15 to below 1E+15, so that Qp "
             "= "
             "C0/R0 stays a number.\n\nThe bootstrap was not run;"},
        {"R0 just below 1E-15", with_sample_7(-.99e-15, 1.1), 1,
         "refused: Line 54" + at + "the R0 of sample 7 is -9.9E-16;"},
        {"R0 of 1E-15", with_sample_7(1e-15, 1.1), 1, "read"},
        {"a negative R0", with_sample_7(-3, 1.1), 1, "read"},
        {"R0 of 1E+15", with_sample_7(1e15, 1.1), 1,
         "refused: Line 54" + at + "the R0 of sample 7 is 1E+15;"},
        {"lambda of 1E+15", with_sample_7(5, 1e15), 1,
         "refused: Line 56" + at +
             "the finite rate of increase (lambda) of sample 7 should be below 1E+15, not 1E+15."},
        {"lambda just below the edge", with_sample_7(5, edge * .999), 1,
         "refused: Line 56" + at + "the finite rate of increase (lambda) of sample 7 is " +
             number_text(edge * .999) +
             ", too small for the ages of its members: their stable age-stage distribution would grow as "
             "(1/lambda)^age up to age 34, past 1E+300."},
        {"lambda at the edge", with_sample_7(5, edge * 1.000001), 1, "read"},
        {"lambda at the edge, half time units", with_sample_7(5, edge * edge * 1.00001), .5, "read"},
        {"lambda at the edge, time units of 2", with_sample_7(5, edge * 1.000001), 2,
         "refused: Line 56" + at + "the finite rate of increase (lambda) of sample 7 is " +
             number_text(edge * 1.000001) +
             ", too small for the ages of its members: their stable age-stage "
             "distribution would grow as (1/lambda)^age up to age 68, past 1E+300."},
        {"R0 of all individuals 1E-320", with_stat(3, 1e-320), 1,
         "refused: Line 435" + at + "the R0 of all individuals is 1E-320;"},
        {"variance of lambda 1E+300", with_stat(5, 1e300), 1,
         "refused: Line 439" + at + "The variance of lambda should be of magnitude below 1E+15, not 1E+300."},
        {"R0 of 1E-320 in sample 7, a word in sample 40",
         [&] {
             std::string z = with_sample_7(1e-320, 1.1);
             return inserted(z, label_of(z, 40) + 22, "x");
         }(),
         1, "refused: Line 282" + at + "Member 1 of sample 40 should be a number, not \"x"},
        {"R0 of 1E-320 in sample 7, R0 = 0 in sample 40", samples_file_text(changed([](SamplesFile& f) {
             f.samples[6].r0 = 1e-320;
             f.samples[39].r0 = 0;
         })),
         1, "R0 = 0 in sample 40"},
    };
    for (const Case& c : cases) {
        for (const SamplesReading& how : {on_threads(1, 1 << 20, 4), on_threads(8, 3000, 2)}) {
            const Reading r(c.text, kMembers, how, c.time_unit);
            EXPECT_EQ(r.outcome().substr(0, c.outcome.size()), c.outcome) << c.name;
            if (c.outcome != "read") {
                EXPECT_FALSE(r.s->LifeTableBootSample.allocated()) << c.name;
                EXPECT_EQ(r.s->BootCount, 0) << c.name;
            }
        }
    }
    // Without an SASD file no power of lambda is computed: a lambda far below
    // the edge is only printed, and the file is read.
    const Reading without_sasd(with_sample_7(5, edge * .001), kMembers, on_threads(1, 1 << 20, 4), 1,
                               make_store(), false);
    EXPECT_EQ(without_sasd.outcome(), "read");
}

// A file that ends where a value should follow names that value in the
// middle of the sentence, in lower case; a value that begins a sentence has
// its capital.
TEST(CompanionSamplesReading, TheFileEndsBeforeAValueNamedInLowerCase) {
    // The text up to the label of a value and its line end.
    const auto cut_after = [](const std::string& label, std::size_t from = 0) {
        const std::size_t at = kGoodText.find(label, from);
        EXPECT_NE(at, std::string::npos) << label;
        return kGoodText.substr(0, at + label.size() + 2);
    };
    const std::size_t sample_4 = label_of(kGoodText, 4);
    const struct {
        std::string text, ends_before;
    } cases[] = {
        {cut_after("\"Number of bootstrap samples\""), "the number of bootstrap samples"},
        {cut_after("\"Sample size\""), "the sample size"},
        {cut_after("\"Bootstrap sample 4\""), "member 1 of sample 4"},
        {cut_after("\"lambda\"", sample_4), "the lambda of sample 4"},
        {cut_after("\"Mean of R0\""), "the mean of R0"},
    };
    const std::string at = " of the bootstrap file no. 11 cohort_11_Boot samples.txt:\n";
    for (const auto& c : cases) {
        const Reading r(c.text, kMembers, on_threads(1, 1 << 20, 4));
        const std::string outcome = r.outcome();
        EXPECT_NE(outcome.find(at + "the file ends before " + c.ends_before + ".\n"), std::string::npos)
            << outcome;
    }
    std::string word_for_size = kGoodText;
    word_for_size.replace(word_for_size.find("\"Sample size\"\r\n") + 15, 2, "many");
    EXPECT_NE(Reading(word_for_size, kMembers, on_threads(1, 1 << 20, 4))
                  .outcome()
                  .find(at + "The sample size should be a number, not \"many\"."),
              std::string::npos);
}
