/*
 * Draws, builds and records the replicate cohorts of a bootstrap. draw_members picks a replicate's
 * members from a stream keyed by the run seed and replicate number. build_replicate fills a
 * ReplicateWorkspace with those members from the observed terms, which observed_terms must have
 * computed beforehand, since the day cells, day values and life spans are read from there.
 * run_replicate_steps then runs the five steps on that workspace. append_samples_record formats
 * one replicate's members as text, and PrintEffectiveBootRecord lists the members kept in the
 * store's BootSampleIndiv.
 */
#include "resampling/bootstrap_replicates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "consumption/stage_daily_consumption.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/member_terms.h"
#include "lifetable/net_consumption.h"
#include "lifetable/replicate_c0.h"
#include "lifetable/stage_statistics.h"
#include "platform/random.h"
#include "store/flow_record.h"
#include "textout/number_text.h"
#include "textout/writers.h"

void draw_members(std::uint64_t run_seed, int b, int population, int n, std::uint16_t* members) {
    // The stream is built fresh from run_seed and b alone, so replicate b's draw reads no state
    // left by other replicates' draws.
    platform::ReplicateStream stream(run_seed, static_cast<std::uint64_t>(b));
    const double big_n = population;
    for (int k = 0; k < n;) {
        const double u = stream.next();
        // With N = 50: u = 0.3 gives 15.5, which rounds to 16 under ties to even; u close to 1
        // gives at most 50.5, which rounds to 50.
        const double candidate = std::nearbyint(u * big_n + 0.5);
        // k advances only on an accepted candidate, so a rejected one costs one more value from
        // the stream.
        if (candidate < 1 || candidate > big_n) continue;
        // The cast requires N to fit in 16 bits.
        members[k++] = static_cast<std::uint16_t>(candidate);
    }
}

void build_replicate(ReplicateWorkspace& w, const ResamplingCohort& observed, const ObservedTerms& terms,
                     const std::uint16_t* members, int n, ReplicateBuild how) {
    // T(x,j) over ages 0..X, X the longest life of the observed cohort: no
    // member has a day beyond it.
    constexpr int row = cap::Stage + 1;
    double* txj = w.Txj.v.data();
    // Whole rows: the other columns hold 0 in every cohort table.
    std::fill_n(txj, static_cast<std::size_t>(terms.last_age + 1) * row, 0.0);
    const std::uint32_t* day_cell = terms.day_cell.data();
    const double* day_value = terms.day_value.data();
    // Member numbers k run from 1 in the workspace, while the members array is indexed from 0.
    for (int k = 1; k <= n; ++k) {
        const int i = members[k - 1];
        const IndividualTerms& t = terms.of[static_cast<std::size_t>(i)];
        w.Member(k) = static_cast<std::uint16_t>(i);
        w.SexMask(k) = t.sex;
        // The member's recorded days: each cell adds the members in member order.
        const std::uint32_t* cell = day_cell + t.first_day;
        const double* value = day_value + t.first_day;
        // Each individual's days are a contiguous run of terms.day_cell and terms.day_value,
        // starting at first_day, where a cell is a flat index into T(x,j). A member drawn twice
        // adds its days twice.
        for (std::uint32_t d = 0; d < t.days; ++d) txj[cell[d]] += value[d];
        if (how.keep_records) {
            w.SexCode(k) = observed.OrigSex(i);
            w.SerialNo(k) = 0;
            // Whole rows of stage slots (slots beyond m hold nothing a step reads).
            std::memcpy(&w.Duration(k, 0), &observed.OrigDuration(i, 0), sizeof(double) * row);
            std::memcpy(&w.StageConsumption(k, 0), &observed.OrigStageConsumption(i, 0),
                        sizeof(double) * row);
            const double* daily = &observed.OrigDailyConsumption(i, 0);
            // All ages are zeroed first, so a member with a shorter life keeps none of the
            // previous replicate's later daily values.
            for (int x = 0; x <= cap::Age; ++x) w.DailyConsumption(k, x) = 0;
            for (int x = 0; x <= terms.last_age; ++x) w.DailyConsumption(k, x) = daily[x];
        }
    }
    w.NumIndividuals = n;
    w.MaxAgeWithData = 0;

    if (how.recompute_life_span) {
        double longest = 0;
        for (int k = 1; k <= n; ++k) {
            const double span = terms.of[members[k - 1]].life_span;
            w.LifeSpan(k) = span;
            if (longest < span) longest = span;
        }
        // With a longest life span of 30, MaxLifeIndex is 29; with n = 0 it is -1.
        w.MaxLifeIndex = longest - 1;
    }
}

void observed_sex_codes(const lifetabl& s, SexLineMasks& codes) {
    sex_line_masks(s.SexCount, s.SexName, s.OrigSex, s.NOriginal, codes);
}

void observed_terms(const lifetabl& s, ObservedTerms& terms) {
    SexLineMasks codes{};
    observed_sex_codes(s, codes);
    terms_of_cohort(s, codes, s.NumStages, s.TimeUnit, terms);
}

void append_samples_record(std::string& out, int b, const std::uint16_t* members, int n) {
    // Whole numbers: their number text is their decimal digits. A member
    // takes at most a blank, three digits and a separator or line end.
    char buf[16];
    out += "\"Bootstrap no.";
    out.append(buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, b).ptr - buf));
    out += "\"\r\n";
    const std::size_t start = out.size();
    // This reserves the worst case per member: a blank, up to five digits (to_chars is bounded to
    // p+5) and a CR LF, which is 8 bytes. The string is trimmed afterwards.
    out.resize(start + static_cast<std::size_t>(std::max(n, 0)) * 8);
    char* p = out.data() + start;
    for (int k = 1; k <= n; ++k) {
        *p++ = ' ';
        p = std::to_chars(p, p + 5, members[k - 1]).ptr;
        // Members 7, 12 and 100 give " 7, 12, 100\r\n". With n = 40 there are two lines, and k =
        // 40 ends the second line only once, because both conditions fall in the same branch.
        if (k == n || k % 20 == 0) {
            *p++ = '\r';
            *p++ = '\n';
        } else {
            *p++ = ',';
        }
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

void PrintEffectiveBootRecord(lifetabl& s) {
    Trace(s, "PrintEffectiveBootRecord");
    // Both flags are set before the third line, which prints them.
    s.EffectBoot = "Yes";
    s.BissantM = "Yes";
    FileTable& files = s.files;
    files.open_output(files::BootSample, s.BaseName + "_Boot sample ind.txt");
    record(files, files::BootSample).value(s.Project).end();
    record(files, files::BootSample).text(s.Treatment).end();
    record(files, files::BootSample).text("EffectBoot-" + s.EffectBoot + " and BissantM-" + s.BissantM).end();
    record(files, files::BootSample).end();
    // Nothing counts the effective samples.
    record(files, files::BootSample).text("Total number of effective bootstrap =").num(0).end();
    const int n = s.BootSampleSize;
    // The replicates whose members the store keeps.
    for (long long b = std::max(1LL, s.BootSampleIndiv.first_row()); b <= s.BootSampleIndiv.rows(); ++b) {
        record(files, files::BootSample)
            .text("Bootstrap Sample: " + plain_form(static_cast<double>(b)))
            .end();
        RecordLine line = record(files, files::BootSample);
        // Each line has BootSampleSize members, whatever count the run drew.
        for (int k = 1; k <= n; ++k) line.num(s.BootSampleIndiv(b, k));
        line.end();
    }
    s.files.close(files::BootSample);
}

// Every step gets the same workspace and inputs. The lifetable rows go to every step except
// life03Boot, and the consumption rows only to CalStageDailyConsumpBoot.
void run_replicate_steps(ReplicateWorkspace& w, const ReplicateInputs& inputs, const ReplicateRows& rows) {
    Life01Boot(w, inputs, rows.lifetable);
    life03Boot(w, inputs);
    CalStageDailyConsumpBoot(w, inputs, rows.lifetable, rows.consumption);
    Life04Boot(w, inputs, rows.lifetable);
    Life05Boot(w, inputs, rows.lifetable);
}
