#include "support/boot_samples_file.h"

#include <random>

#include "textout/number_text.h"

namespace boot_samples_fixture {

std::string samples_file_text(const SamplesFile& f) {
    std::string t = "\"Bootstrap samples of the life table\"\r\n\"Test cohort\"\r\n\"" + f.kind + "\"\r\n";
    t += "\"Number of bootstrap samples\"\r\n" + plain_form(static_cast<double>(f.samples.size())) + "\r\n";
    const std::size_t n = f.samples.empty() ? 0 : f.samples.front().members.size();
    t += "\"Sample size\"\r\n" + plain_form(static_cast<double>(n)) + "\r\n";
    for (std::size_t b = 0; b < f.samples.size(); ++b) {
        const Sample& s = f.samples[b];
        t += "\"Bootstrap sample " + plain_form(static_cast<double>(b + 1)) + "\"\r\n";
        for (std::size_t k = 0; k < s.members.size(); ++k)
            t += plain_form(s.members[k]) + (k + 1 == s.members.size() || (k + 1) % 20 == 0 ? "\r\n" : ",");
        t += "\"R0\"\r\n" + plain_form(s.r0) + "\r\n\"lambda\"\r\n" + plain_form(s.lambda) + "\r\n";
    }
    const char* labels[8] = {"Mean of R0",     "Variance of R0",     "SE of R0",     "R0 (all)",
                             "Mean of lambda", "Variance of lambda", "SE of lambda", "lambda (all)"};
    for (int k = 0; k < 8; ++k)
        t += "\"" + std::string(labels[k]) + "\"\r\n" + plain_form(f.stats[k]) + "\r\n";
    return t;
}

SamplesFile drawn_samples(int count, int n, unsigned seed) {
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> member(1, n);
    SamplesFile f;
    for (int b = 1; b <= count; ++b) {
        Sample s;
        for (int k = 0; k < n; ++k) s.members.push_back(member(draw));
        s.r0 = 5 + b % 7;
        s.lambda = 1.05 + (b % 5) / 100.0;
        f.samples.push_back(s);
    }
    return f;
}

}  // namespace boot_samples_fixture
