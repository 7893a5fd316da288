/*
 * Prints the basic statistics table into the basic output report one block of rows at a time, then
 * the two daily-rate tables. life06 calls the blocks in a fixed order: heading, stage durations,
 * development times from the first stage, the special group's duration, then consumption by stage,
 * by special group, before adulthood and over the whole life, each for all individuals and then
 * per sex line. Every row goes through stat_row, which fixes the columns and decides which
 * statistics print as "-". The blocks leave their loop indices in the store's LoopI and LoopJ, and
 * the stage consumption block writes StageConsSE back into the store.
 */
#include "consumption/basic_statistics_table.h"

#include <cmath>
#include <string>

#include "consumption/daily_rate_tables.h"
#include "consumption/report_lines.h"
#include "lifetable/life_table_report.h"
#include "store/flow_record.h"

using namespace report_lines;

namespace {

// What a row of no individuals prints in its N column: "-" (Dashes, the
// usual rule) or its count, 0 (CountAlways). Either way the mean, S.D. and
// S.E. of none print "-", and so do the S.D. and S.E. of one, whose N and
// mean are printed.
enum class Missing { Dashes, CountAlways };

// One statistics row: label at 5, sex at 22, n at 28, mean at 36 (2
// decimals), S.D. at 46 (3 decimals), S.E. at 60 (2 decimals).
void stat_row(lifetabl& s, const std::string& label, const std::string& sex, double n, double mean, double sd,
              double se, Missing missing = Missing::Dashes) {
    // With no individuals the N column prints either 0 at column 28 or "-" at column 29, and each
    // "-" for mean, S.D. and S.E. sits one column right of where its number would start.
    ReportLine l = line(s);
    l.col(5).text(label).col(22).text(sex);
    if (n == 0) {
        if (missing == Missing::CountAlways)
            l.col(28).num(n);
        else
            l.col(29).text("-");
        l.col(37).text("-").col(47).text("-").col(61).text("-").end();
        return;
    }
    l.col(28).num(n).col(36).num(round_decimals(mean, 2));
    // One value gives a mean but no spread, so only S.D. and S.E. are dashed.
    if (n == 1) {
        l.col(47).text("-").col(61).text("-").end();
        return;
    }
    // Each number is rounded on its own: S.D. 1.23456 and S.E. 0.61728 print as 1.235 and 0.62.
    l.col(46).num(round_decimals(sd, 3)).col(60).num(round_decimals(se, 2)).end();
}

// S.E. from an unrounded S.D.; only printed for n above 1.
double se_of(double sd, double n) {
    // Works from the S.D. before rounding, so the S.E. carries none of the S.D.'s rounding; S.D. 2
    // with n 4 gives 1. For n of 1 or less it returns 0, which stat_row never prints.
    return n > 1 ? sd / std::sqrt(n) : 0;
}

// Stage label of the duration blocks: the adult stage reads `adult`.
std::string stage_label(const lifetabl& s, int j, const char* adult) {
    // The last stage takes the caller's text exactly, spaces included, so the callers' adult
    // labels differ only in their trailing padding.
    return j == s.NumStages ? std::string(adult) : s.StageName(1, j);
}

// SpecialFirst and SpecialLast are held as doubles and rounded to stage numbers; a last stage
// below NumStages prints its own name, else the adult text. With four stages, first 2 and last 4,
// the label is stage 2's name, " - ", then the adult text.
std::string special_label(const lifetabl& s, const char* adult) {
    const int first = static_cast<int>(std::nearbyint(s.SpecialFirst));
    const int last = static_cast<int>(std::nearbyint(s.SpecialLast));
    return s.StageName(1, first) + " - " + (last < s.NumStages ? s.StageName(1, last) : std::string(adult));
}

// The two special group names joined by a bare "-", with no spaces.
std::string special_consumption_label(const lifetabl& s) {
    return s.SpecialGroup(1) + "-" + s.SpecialGroup(2);
}

}  // namespace

// Dash rule 62 wide; Life06Gosub1780 prints the same line.
void Life06Gosub1740(lifetabl& s) {
    rule(s, '-', 62);
}
void Life06Gosub1780(lifetabl& s) {
    rule(s, '-', 62);
}
// Equals rule, used under the title and to close the duration part of the table.
void Life06Gosub1745(lifetabl& s) {
    rule(s, '=', 62);
}
void Life06Gosub1760(lifetabl& s) {
    line(s).col(5).text("Stage duration   Sex     N      Mean       S.D.         S.E.").end();
}

// Title numbered by TableNo, a blank line, then equals rule, column header and dash rule.
void Life06Gosub160(lifetabl& s) {
    print_table_heading(s, 60);
    line(s)
        .col(5)
        .text("Table" + signed_form(s.TableNo) +
              ". Basic Statistics of Life History Data and consumption rate")
        .end();
    blank(s);
    Life06Gosub1745(s);
    Life06Gosub1760(s);
    Life06Gosub1740(s);
}

void Life06Gosub290(lifetabl& s) {
    // One row per stage for all individuals, the last stage labelled Adult.
    for (int j = 1; j <= s.NumStages; ++j) {
        s.LoopI = j;
        stat_row(s, stage_label(s, j, "Adult"), "All", s.DurN(j), s.DurMean(j), s.DurSD(j),
                 se_of(s.DurSD(j), s.DurN(j)));
    }
    Life06Gosub1740(s);
}

void Life06Gosub690(lifetabl& s) {
    // A dash rule closes each sex line's group of rows.
    for (int g = 1; g <= s.SexCount; ++g) {
        s.LoopI = g;
        for (int j = 1; j <= s.NumStages; ++j) {
            s.LoopJ = j;
            stat_row(s, stage_label(s, j, "Adult"), s.SexName(g), s.DurNSex(g, j), s.DurMeanSex(g, j),
                     s.DurSDSex(g, j), se_of(s.DurSDSex(g, j), s.DurNSex(g, j)));
        }
        Life06Gosub1740(s);
    }
}

void Life06Gosub480(lifetabl& s) {
    // Starts at stage 2 because each row spans stage 1 to stage j.
    for (int j = 2; j <= s.NumStages; ++j) {
        s.LoopI = j;
        stat_row(s, s.StageName(1, 1) + " - " + stage_label(s, j, "Adult"), "All", s.CumN(j), s.CumMean(j),
                 s.CumSD(j), se_of(s.CumSD(j), s.CumN(j)));
    }
    Life06Gosub1740(s);
}

void Life06Gosub910(lifetabl& s) {
    for (int g = 1; g <= s.SexCount; ++g) {
        s.LoopI = g;
        for (int j = 2; j <= s.NumStages; ++j) {
            s.LoopJ = j;
            stat_row(s, s.StageName(1, 1) + " - " + stage_label(s, j, "Adult"), s.SexName(g), s.CumNSex(g, j),
                     s.CumMeanSex(g, j), s.CumSDSex(g, j), se_of(s.CumSDSex(g, j), s.CumNSex(g, j)));
        }
        Life06Gosub1740(s);
    }
}

// A single row with no rule after it; the per-sex rows follow and the equals rule there closes the
// duration part.
void Life06Gosub1140(lifetabl& s) {
    stat_row(s, special_label(s, "Adult"), "All", s.SpecialDurN, s.SpecialDurMean, s.SpecialDurSD,
             se_of(s.SpecialDurSD, s.SpecialDurN));
}

void Life06Gosub1320(lifetabl& s) {
    for (int g = 1; g <= s.SexCount; ++g) {
        s.LoopI = g;
        stat_row(s, special_label(s, "Adult   "), s.SexName(g), s.SpecialDurNSex(g), s.SpecialDurMeanSex(g),
                 s.SpecialDurSDSex(g), se_of(s.SpecialDurSDSex(g), s.SpecialDurNSex(g)));
    }
    Life06Gosub1745(s);
}

void Life06Gosub1800(lifetabl& s) {
    line(s).col(28).text("Consumption rate of each stage").end();
    Life06Gosub1740(s);
    for (int j = 1; j <= s.NumStages; ++j) {
        s.LoopI = j;
        const double n = s.StageConsN(j);
        // Computed only for more than one individual; otherwise StageConsSE(j) keeps what the
        // store holds, which stat_row does not print. CountAlways makes a stage with no
        // individuals print N as 0.
        if (n > 1) s.StageConsSE(j) = s.StageConsSD(j) / std::sqrt(n);
        stat_row(s, stage_label(s, j, "Adult "), "All", n, s.StageConsMean(j), s.StageConsSD(j),
                 s.StageConsSE(j), Missing::CountAlways);
    }
    Life06Gosub1740(s);
}

void Life06Gosub1990(lifetabl& s) {
    for (int g = 1; g <= s.SexCount; ++g) {
        s.LoopI = g;
        for (int j = 1; j <= s.NumStages; ++j) {
            s.LoopJ = j;
            // Prints ConsSESex as the store holds it rather than deriving it with se_of.
            stat_row(s, stage_label(s, j, "Adult "), s.SexName(g), s.ConsNSex(g, j), s.ConsMeanSex(g, j),
                     s.ConsSDSex(g, j), s.ConsSESex(g, j));
        }
        Life06Gosub1740(s);
    }
}

void Life06Gosub1800SpecialGroup(lifetabl& s) {
    stat_row(s, special_consumption_label(s), "All", s.SpecialConsN, s.SpecialConsMean, s.SpecialConsSD,
             se_of(s.SpecialConsSD, s.SpecialConsN), Missing::CountAlways);
    Life06Gosub1740(s);
}

void Life06Gosub1990SpecialGroup(lifetabl& s) {
    for (int g = 1; g <= s.SexCount; ++g) {
        s.LoopI = g;
        stat_row(s, special_consumption_label(s), s.SexName(g), s.SpecialConsNSex(g), s.SpecialConsMeanSex(g),
                 s.SpecialConsSDSex(g), se_of(s.SpecialConsSDSex(g), s.SpecialConsNSex(g)));
    }
    Life06Gosub1740(s);
}

void Life06Gosub1995(lifetabl& s) {
    for (int g = 1; g <= s.SexCount; ++g) {
        s.LoopI = g;
        const std::string& code = s.SexName(g);
        // Pre-adult consumption is held in separate fields for codes F, M and N; any other code
        // gets only its label and code, with no numbers.
        if (code == "F")
            stat_row(s, "Preadult ", code, s.PreadConsNF, s.PreadConsMeanF, s.PreadConsSDF, s.PreadConsSEF);
        else if (code == "M")
            stat_row(s, "Preadult ", code, s.PreadConsNM, s.PreadConsMeanM, s.PreadConsSDM, s.PreadConsSEM);
        else if (code == "N")
            stat_row(s, "Preadult ", code, s.PreadConsNN, s.PreadConsMeanN, s.PreadConsSDN, s.PreadConsSEN);
        else
            line(s).col(5).text("Preadult ").col(22).text(code).end();
    }
    Life06Gosub1740(s);
}

void Life06Gosub1550(lifetabl& s) {
    for (int g = 1; g <= s.SexCount; ++g) {
        s.LoopI = g;
        stat_row(s, "All stage", s.SexName(g), s.TotalConsNSex(g), s.TotalConsMeanSex(g), s.TotalConsSDSex(g),
                 se_of(s.TotalConsSDSex(g), s.TotalConsNSex(g)));
    }
    Life06Gosub1740(s);
    // The All row takes NumIndividuals as its N and prints 0 rather than "-" when there are none.
    const double n = s.NumIndividuals;
    stat_row(s, "All stage", "All", n, s.TotalConsMean, s.TotalConsSD, se_of(s.TotalConsSD, n),
             Missing::CountAlways);
    Life06Gosub1740(s);
}

void life06(lifetabl& s) {
    Trace(s, "life06");
    Life06Gosub160(s);
    Life06Gosub290(s);
    Life06Gosub690(s);
    Life06Gosub480(s);
    Life06Gosub910(s);
    Life06Gosub1140(s);
    Life06Gosub1320(s);
    Life06Gosub1800(s);
    Life06Gosub1990(s);
    Life06Gosub1800SpecialGroup(s);
    Life06Gosub1990SpecialGroup(s);
    Life06Gosub1995(s);
    Life06Gosub1550(s);
    // The two daily-rate tables are printed after the statistics table, Da(j) first, then D(j).
    PrintDailyMeanConsumptionBasedonMeans(s);
    PrintWeighingCoefBasedOnMatricesZandS(s);
}
