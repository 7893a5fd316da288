/*
 * Builds the text of a bootstrap samples file as CR LF lines, each value on the line after its
 * quoted label. head_text writes the title, kind, sample count and sample size, append_sample adds
 * one sample's members with its R0 and lambda, and statistics_text closes with the eight
 * statistics. samples_file_text lays out a given SamplesFile, while drawn_samples and
 * write_drawn_samples_file produce the same seeded samples, the second writing them out in pieces.
 */
#include "support/boot_samples_file.h"

#include <fstream>
#include <random>

#include "textout/number_text.h"

namespace boot_samples_fixture {

namespace {

std::string head_text(const std::string& kind, std::size_t count, std::size_t n) {
    std::string t = "\"Bootstrap samples of the life table\"\r\n\"Test cohort\"\r\n\"" + kind + "\"\r\n";
    t += "\"Number of bootstrap samples\"\r\n" + plain_form(static_cast<double>(count)) + "\r\n";
    t += "\"Sample size\"\r\n" + plain_form(static_cast<double>(n)) + "\r\n";
    return t;
}

// Members go twenty to a line with commas between them, so 45 members give lines of 20, 20 and 5;
// a sample with no members writes no member line at all.
void append_sample(std::string& t, std::size_t b, const Sample& s) {
    t += "\"Bootstrap sample " + plain_form(static_cast<double>(b)) + "\"\r\n";
    for (std::size_t k = 0; k < s.members.size(); ++k)
        t += plain_form(s.members[k]) + (k + 1 == s.members.size() || (k + 1) % 20 == 0 ? "\r\n" : ",");
    t += "\"R0\"\r\n" + plain_form(s.r0) + "\r\n\"lambda\"\r\n" + plain_form(s.lambda) + "\r\n";
}

std::string statistics_text(const double (&stats)[8]) {
    const char* labels[8] = {"Mean of R0",     "Variance of R0",     "SE of R0",     "R0 (all)",
                             "Mean of lambda", "Variance of lambda", "SE of lambda", "lambda (all)"};
    std::string t;
    for (int k = 0; k < 8; ++k) {
        t += '"';
        t += labels[k];
        t += "\"\r\n" + plain_form(stats[k]) + "\r\n";
    }
    return t;
}

// Sample b of drawn_samples, its members drawn by `draw`.
Sample drawn_sample(std::mt19937& draw, int b, int n) {
    std::uniform_int_distribution<int> member(1, n);
    Sample s;
    for (int k = 0; k < n; ++k) s.members.push_back(member(draw));
    // R0 and lambda cycle with the sample number: sample 9 gets R0 5 + 9 % 7 = 7 and lambda 1.05 +
    // 4/100 = 1.09.
    s.r0 = 5 + b % 7;
    s.lambda = 1.05 + (b % 5) / 100.0;
    return s;
}

}  // namespace

std::string samples_file_text(const SamplesFile& f) {
    // The sample size is read from the first sample; with no samples it is 0.
    const std::size_t n = f.samples.empty() ? 0 : f.samples.front().members.size();
    std::string t = head_text(f.kind, f.samples.size(), n);
    for (std::size_t b = 0; b < f.samples.size(); ++b) append_sample(t, b + 1, f.samples[b]);
    return t + statistics_text(f.stats);
}

SamplesFile drawn_samples(int count, int n, unsigned seed) {
    std::mt19937 draw(seed);
    SamplesFile f;
    for (int b = 1; b <= count; ++b) f.samples.push_back(drawn_sample(draw, b, n));
    return f;
}

void write_drawn_samples_file(const std::string& path, int count, int n, unsigned seed) {
    std::ofstream out(path, std::ios::binary);
    std::mt19937 draw(seed);
    const SamplesFile f;
    std::string t = head_text(f.kind, static_cast<std::size_t>(count), static_cast<std::size_t>(n));
    // Samples are drawn in the same order as in drawn_samples, so the same seed writes the same
    // samples; the text is handed to the file whenever it grows past 1 MiB.
    for (int b = 1; b <= count; ++b) {
        append_sample(t, static_cast<std::size_t>(b), drawn_sample(draw, b, n));
        if (t.size() > (1u << 20)) {
            out << t;
            t.clear();
        }
    }
    out << t << statistics_text(f.stats);
}

}  // namespace boot_samples_fixture
