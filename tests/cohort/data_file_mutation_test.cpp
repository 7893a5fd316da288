// Robustness: seeded random mutations of our valid fixtures (digits, signs,
// commas, line ends, truncation, duplicated fields, stray bytes, larger
// numbers, NUL bytes, end-of-file marks, tabs in the header, numbers at the
// edge of the range of double, fields longer than the limit, sex lines with a
// name too many or another code, zero durations). Each file is either
// accepted by the open-time checks and then read completely and consistently,
// or refused with an "Error in data file" message; no other failure (an index
// beyond a table, a crash, a hang) may occur. Run this program under
// AddressSanitizer too (PRADAMO_SANITIZE=ON).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>

#include "cohort/check_data.h"
#include "cohort/data_error.h"
#include "cohort/data_file_fields.h"
#include "cohort/field_reader.h"
#include "cohort/input_data_a.h"
#include "cohort_fixtures.h"
#include "store/lifetabl.h"

namespace {

class Mutator {
   public:
    explicit Mutator(std::uint32_t seed) : rng_(seed) {}

    std::string mutate(std::string b) {
        const int count = pick(1, 3);
        for (int n = 0; n < count && !b.empty(); ++n) once(b);
        return b;
    }

   private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::size_t at(const std::string& b) {
        return static_cast<std::size_t>(pick(0, static_cast<int>(b.size()) - 1));
    }

    // A random position holding one of `chars`, or npos.
    std::size_t find_any(const std::string& b, const char* chars) {
        std::vector<std::size_t> where;
        for (std::size_t k = 0; k < b.size(); ++k)
            if (std::strchr(chars, b[k]) && b[k] != '\0') where.push_back(k);
        if (where.empty()) return std::string::npos;
        return where[static_cast<std::size_t>(pick(0, static_cast<int>(where.size()) - 1))];
    }

    // A random place in the header: its first nine lines.
    std::size_t in_header(const std::string& b) {
        std::size_t end = 0;
        for (int n = 0; n < 9 && end != std::string::npos; ++n) end = b.find('\n', end + 1);
        if (end == std::string::npos) end = b.size();
        return static_cast<std::size_t>(pick(0, static_cast<int>(end)));
    }

    // The number field around a random digit, or npos.
    std::pair<std::size_t, std::size_t> number_field(const std::string& b) {
        const std::size_t k = find_any(b, "0123456789");
        if (k == std::string::npos) return {k, 0};
        std::size_t s = k, e = k;
        while (s > 0 && std::strchr("0123456789.-", b[s - 1])) --s;
        while (e < b.size() && std::strchr("0123456789.", b[e])) ++e;
        return {s, e - s};
    }

    void once(std::string& b) {
        static const char strays[] = "\".ex \t0123456789+-,\r\n";
        static const char* const edges[] = {"1e308", "-1e308", "1e-400", "1e999", "1e15", "999999999999999"};
        switch (pick(0, 19)) {
            case 0:
                if (auto k = find_any(b, "0123456789"); k != std::string::npos)
                    b[k] = static_cast<char>('0' + pick(0, 9));
                break;
            case 1:
                b.insert(at(b), "-");
                break;
            case 2:
                if (auto k = find_any(b, "-"); k != std::string::npos) b.erase(k, 1);
                break;
            case 3:
                b.insert(at(b), ",");
                break;
            case 4:
                if (auto k = find_any(b, ","); k != std::string::npos) b.erase(k, 1);
                break;
            case 5:
                b.insert(at(b), pick(0, 2) == 0 ? "\r" : pick(0, 1) ? "\n" : "\r\n");
                break;
            case 6:
                if (auto k = find_any(b, "\r\n"); k != std::string::npos) b.erase(k, 1);
                break;
            case 7:
                b.resize(at(b));
                break;
            case 8: {  // duplicate the field around a random place
                const std::size_t k = at(b);
                std::size_t s = b.find_last_of(",\r\n", k);
                s = s == std::string::npos ? 0 : s + 1;
                std::size_t e = b.find_first_of(",\r\n", k);
                if (e == std::string::npos) e = b.size();
                if (e > s) b.insert(s, b.substr(s, e - s) + ",");
                break;
            }
            case 9:
                b.insert(at(b), 1, strays[pick(0, static_cast<int>(sizeof strays) - 2)]);
                break;
            case 10:
                b.erase(at(b), 1);
                break;
            case 11:  // a number a hundred times larger: long stages and lives
                if (auto k = find_any(b, "0123456789"); k != std::string::npos) b.insert(k + 1, "00");
                break;
            case 12:  // a NUL byte, as every other byte of a UTF-16 file
                b.insert(at(b), 1, '\0');
                break;
            case 13:  // the end-of-file mark of old editors
                b.insert(pick(0, 2) ? b.size() : at(b), 1, '\x1a');
                break;
            case 14:  // a tab for a comma in the header
                if (auto k = b.find(',', in_header(b)); k != std::string::npos) b[k] = '\t';
                break;
            case 15:  // a number at the edge of the range of double
                if (auto [k, n] = number_field(b); k != std::string::npos)
                    b.replace(k, n, edges[pick(0, static_cast<int>(std::size(edges)) - 1)]);
                break;
            case 16:  // a field longer than the limit
                b.insert(at(b), MaxFieldBytes + 1, strays[pick(0, 15)]);
                break;
            case 17:  // a stage name more in the header
                if (auto k = b.find('\r', in_header(b)); k != std::string::npos) b.insert(k, ",Extra");
                break;
            case 18:  // another code at the start of a header line: a sex line of another sex
                if (auto k = b.find('\n', in_header(b)); k != std::string::npos && k + 1 < b.size())
                    b[k + 1] = "FMNX"[pick(0, 3)];
                break;
            default:  // a duration or a value of 0
                if (auto [k, n] = number_field(b); k != std::string::npos) b.replace(k, n, "0");
                break;
        }
    }

    std::mt19937 rng_;
};

// The reader's tables agree with each other for an accepted file; every
// value is a plain number and every record's sex has its sex line.
void expect_consistent(const lifetabl& s, const std::string& bytes) {
    double stage_total = 0, txj_total = 0;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        const int life = static_cast<int>(s.LifeSpan(i));
        ASSERT_LE(life, 604) << bytes;
        EXPECT_NE(SexLineOf(s, s.SexCode(i)), 0) << "individual " << i << "\n" << bytes;
        double days = 0, stages = 0;
        for (int x = 0; x < life; ++x) {
            EXPECT_LT(std::fabs(s.DailyConsumption(i, x)), 1e15) << "individual " << i << "\n" << bytes;
            days += s.DailyConsumption(i, x);
        }
        for (int j = 1; j <= s.NumStages; ++j) stages += s.StageConsumption(i, j);
        EXPECT_NEAR(days, stages, 1e-9 * std::max(1.0, std::fabs(stages))) << "individual " << i << "\n"
                                                                           << bytes;
        EXPECT_EQ(s.DailyConsumption(i, life + 1), -1) << "individual " << i << "\n" << bytes;
        stage_total += stages;
    }
    for (int x = 0; x <= 604; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j) txj_total += s.Txj(x, j);
    EXPECT_NEAR(stage_total, txj_total, 1e-9 * std::max(1.0, std::fabs(stage_total))) << bytes;
}

TEST(DataFileMutations, EveryMutationIsReadOrRefusedWithADataError) {
    TempDir dir;
    const std::string path = dir.file("mutated.txt");
    auto store = make_store();
    lifetabl& s = *store;
    s.DataFile = path;
    int accepted = 0, refused = 0;
    constexpr int per_fixture = 6000;
    for (const char* fixture : {"cohort_small.txt", "cohort_small_layout.txt"}) {
        const std::string original = read_bytes(cohort_fixtures::data_path(fixture));
        Mutator mutator(20260101u);
        for (int n = 0; n < per_fixture; ++n) {
            const std::string bytes = mutator.mutate(original);
            write_bytes(path, bytes);
            SCOPED_TRACE(std::string(fixture) + " mutation " + std::to_string(n));
            try {
                // The reader alone, on a file no check has seen.
                try {
                    InputDataA(s);
                } catch (const DataError& e) {
                    ASSERT_EQ(e.title(), "Error in data file");
                }
                // The open-time checks, then the Basic Run's read.
                try {
                    CheckData2005(s);
                    InputDataAforCheckingData(s);
                } catch (const DataError& e) {
                    ASSERT_EQ(e.title(), "Error in data file");
                    ASSERT_FALSE(e.text().empty());
                    ++refused;
                    continue;
                }
                ++accepted;
                InputDataA(s);
                expect_consistent(s, bytes);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "not a data error: " << e.what() << "\n" << bytes;
            }
            if (HasFailure()) return;
        }
    }
    EXPECT_EQ(accepted + refused, 2 * per_fixture);
    // The mutations reach both outcomes in earnest.
    EXPECT_GT(accepted, 2 * per_fixture / 50);
    EXPECT_GT(refused, per_fixture);
    std::printf("accepted %d, refused %d\n", accepted, refused);
}

}  // namespace
