/*
 * Prints the stage-duration table. life11 writes the page header, then prints columns
 * 1..NumStages+2 through Block, in one block or, when first_block_last_column stops short, in two.
 * It ends with the longest male and female adult longevity. A Block prints a heading row, one row
 * per individual and six summary rows. Order matters: individuals() fills preadult_ for the
 * Maximum and Minimum rows. The N row must come before the others, because with two stages it
 * copies stage 1's count into CumN(1), which later Preadult cells read. Every cell loop sets
 * ColumnPos, and the individual loop sets LoopI, in the store before printing.
 */
#include "consumption/stage_duration_table.h"

#include <cmath>

#include "consumption/report_lines.h"
#include "lifetable/descriptive.h"
#include "store/flow_record.h"
#include "textout/missing_statistic.h"

using namespace report_lines;

namespace {

enum class Kind { Stage, Adult, Preadult, Longevity };

// Maps column k to its kind for m stages. With m = 4, columns 1-3 are stages, 4 is Adult, 5
// Preadult and 6 Longevity.
Kind kind_of(int k, int m) {
    if (k < m) return Kind::Stage;
    if (k == m) return Kind::Adult;
    return k == m + 1 ? Kind::Preadult : Kind::Longevity;
}

// Headings and cells use separate start columns. For p = 2 the Adult heading starts at 24 and its
// cells at 28, while a Stage column puts both at 28.
int heading_column(Kind kind, int p) {
    switch (kind) {
        case Kind::Stage:
            return 9 * p + 10;
        case Kind::Adult:
            return 10 * p + 4;
        case Kind::Preadult:
            return 10 * p + 3;
        case Kind::Longevity:
            return 10 * p + 5;
    }
    return 0;
}

int cell_column(Kind kind, int p) {
    switch (kind) {
        case Kind::Stage:
        case Kind::Adult:
            return 9 * p + 10;
        case Kind::Preadult:
            return 9 * p + 13;
        case Kind::Longevity:
            return 9 * p + 18;
    }
    return 0;
}

// One block of the table, columns first..last.
class Block {
   public:
    // first and last are column numbers of the whole table (1..NumStages+2), not positions inside
    // the block.
    Block(lifetabl& s, int first, int last) : s_(s), m_(s.NumStages), first_(first), last_(last) {}

    void print() {
        const bool first_block = first_ == 1;
        block_title(s_, first_block, ". Stage duration of each individual");
        rule(s_, '=', rule_length());
        headings();
        rule(s_, '-', rule_length());
        individuals();
        summary_row("N", [&](Kind kind, int k, ReportLine& l, int col) { n_cell(kind, k, l, col); });
        summary_row("Mean", [&](Kind kind, int k, ReportLine& l, int col) { mean_cell(kind, k, l, col); });
        summary_row("Maximum", [&](Kind kind, int k, ReportLine& l, int col) {
            extreme_cell(kind, k, l, col, s_.StageDurationMax(k), preadult_.max(), s_.LongevityMax);
        });
        summary_row("Minimum", [&](Kind kind, int k, ReportLine& l, int col) {
            extreme_cell(kind, k, l, col, s_.StageDurationMin(k), preadult_.min(), s_.LongevityMin);
        });
        summary_row("S.D.", [&](Kind kind, int k, ReportLine& l, int col) { sd_cell(kind, k, l, col); });
        summary_row("S.E.", [&](Kind kind, int k, ReportLine& l, int col) { se_cell(kind, k, l, col); });
        rule(s_, '-', rule_length());
        line(s_).col(5).text("d - dead.").end();
    }

   private:
    // The block holding the Adult column is 10 columns per stage plus 10
    // wide; a first block that stops before it, 4 less.
    int rule_length() const {
        // With m = 12 and a first block of columns 1..11, c = 11 and the rule is 116 wide. A
        // second block 12..14 holds Adult, so its rule is 10 * 3 + 10 = 40.
        const int c = last_ - first_ + 1;
        return last_ >= m_ ? 10 * c + 10 : 10 * c + 6;
    }

    template <class Cell>
    void each_column(ReportLine& l, Cell cell) {
        // k is the table's column number, and p is the 1-based position inside the block that
        // picks the print column. ColumnPos is updated before each cell is printed.
        for (int k = first_, p = 1; k <= last_; ++k, ++p) {
            s_.ColumnPos = p;
            const Kind kind = kind_of(k, m_);
            cell(kind, k, l, cell_column(kind, p));
        }
    }

    void headings() {
        ReportLine l = line(s_);
        l.col(5).text("Indiv.").text(" Sex ");
        for (int k = first_, p = 1; k <= last_; ++k, ++p) {
            const Kind kind = kind_of(k, m_);
            const char* fixed = kind == Kind::Adult       ? "Adult"
                                : kind == Kind::Preadult  ? "Preadult"
                                : kind == Kind::Longevity ? "Longevity"
                                                          : nullptr;
            // Pre-adult stage columns take their heading from StageName(1, k).
            l.col(heading_column(kind, p)).text(fixed ? std::string(fixed) : s_.StageName(1, k));
        }
        l.text(" ").end();
    }

    void individuals() {
        const double tu = s_.TimeUnit;
        // Starts empty. It only gathers values when this block holds the Preadult column, which is
        // also the only block whose Preadult Maximum and Minimum cells read it.
        preadult_ = descriptive::Extremes{};
        for (int i = 1; i <= s_.NumIndividuals; ++i) {
            s_.LoopI = i;
            ReportLine l = line(s_);
            l.col(5).num(i).col(13).text(s_.SexCode(i));
            each_column(l, [&](Kind kind, int k, ReportLine& cell, int col) {
                cell.col(col);
                if (kind == Kind::Preadult) {
                    // Rows with sex code "N" print "-" here and stay out of preadult_.
                    if (s_.SexCode(i) == "N") {
                        cell.text(" -");
                    } else {
                        cell.num(s_.PreadultTime(i));
                        preadult_.add(s_.PreadultTime(i));
                    }
                    return;
                }
                // Longevity is printed as stored, without the TimeUnit factor that stage durations
                // get.
                if (kind == Kind::Longevity) {
                    cell.num(s_.Longevity(i));
                    return;
                }
                // The sign of the duration carries the outcome. With TimeUnit 0.5, d = 4 prints 2
                // and d = 0 prints "-". d = -3 prints 1.5 followed by "d", a death after that time
                // in the stage.
                const double d = s_.Duration(i, k);
                if (d > 0)
                    cell.num(tu * d);
                else if (d == 0)
                    cell.text(" -");
                else
                    cell.num(std::fabs(tu * d)).text("d ");
            });
            l.text(" ").end();
        }
    }

    template <class Cell>
    void summary_row(const char* label, Cell cell) {
        // Each summary row gets its own dashed rule above it.
        rule(s_, '-', rule_length());
        ReportLine l = line(s_);
        l.col(5).text(label);
        each_column(l, cell);
        l.text(" ").end();
    }

    // Every column prints "-" for what was not computed: a mean, maximum or
    // minimum of no individual, an S.D. or S.E. of one. The Preadult column
    // counts the individuals that completed every pre-adult stage, the
    // Longevity column every individual.
    int preadult_n() const { return s_.CumN(m_ - 1); }

    void n_cell(Kind kind, int k, ReportLine& l, int col) {
        l.col(col);
        if (kind == Kind::Preadult) {
            // With two stages the only pre-adult stage is stage 1, so its count is written into
            // CumN(1). Because the N row runs first, preadult_n() in every later row reads this
            // value.
            if (m_ == 2) s_.CumN(1) = s_.DurN(1);
            l.num(s_.CumN(m_ - 1));
        } else if (kind == Kind::Longevity) {
            l.num(s_.NumIndividuals);
        } else {
            l.num(s_.DurN(k));
        }
    }

    void mean_cell(Kind kind, int k, ReportLine& l, int col) {
        if (kind == Kind::Preadult) {
            if (m_ == 2) s_.CumMean(1) = s_.DurMean(1);
            statistic_cell(l, col, {s_.CumMean(m_ - 1), 2, preadult_n() != 0});
        } else if (kind == Kind::Longevity) {
            statistic_cell(l, col, {s_.LongevityMean, 2, s_.NumIndividuals != 0});
        } else {
            statistic_cell(l, col, {s_.DurMean(k), 2, s_.DurN(k) != 0});
        }
    }

    void extreme_cell(Kind kind, int k, ReportLine& l, int col, double stage, double preadult,
                      double longevity) {
        // The caller evaluates all three candidates for every column, and only the one matching
        // the kind is printed. Each is shown as missing when its count is zero.
        if (kind == Kind::Preadult)
            statistic_cell(l, col, {preadult, -1, preadult_n() != 0});
        else if (kind == Kind::Longevity)
            statistic_cell(l, col, {longevity, -1, s_.NumIndividuals != 0});
        else
            statistic_cell(l, col, {stage, -1, s_.DurN(k) != 0});
    }

    void sd_cell(Kind kind, int k, ReportLine& l, int col) {
        if (kind == Kind::Preadult) {
            // A spread needs at least two individuals. When m_ is 2, preadult_n() relies on the N
            // row having copied DurN(1) into CumN(1).
            const bool computed = preadult_n() > 1;
            // With one pre-adult stage the column is that stage's, to 3
            // decimals.
            if (computed && m_ == 2) s_.CumSD(1) = s_.DurSD(1);
            statistic_cell(l, col, {s_.CumSD(m_ - 1), m_ == 2 ? 3 : 2, computed});
        } else if (kind == Kind::Longevity) {
            statistic_cell(l, col, {s_.LongevitySD, 3, s_.NumIndividuals > 1});
        } else {
            statistic_cell(l, col, {s_.DurSD(k), 3, s_.DurN(k) > 1});
        }
    }

    void se_cell(Kind kind, int k, ReportLine& l, int col) {
        if (kind == Kind::Preadult) {
            const bool computed = preadult_n() > 1;
            // With two stages the S.E. is worked out here from stage 1: an S.D. of 0.6 over 9
            // individuals gives 0.6 / 3 = 0.2. Otherwise the stored CumSE is used. The guard keeps
            // sqrt and the division away from counts below two.
            const double se = !computed ? 0
                              : m_ == 2 ? s_.DurSD(1) / std::sqrt(s_.DurN(1))
                                        : s_.CumSE(m_ - 1);
            statistic_cell(l, col, {se, m_ == 2 ? 3 : 2, computed});
        } else if (kind == Kind::Longevity) {
            statistic_cell(l, col, {s_.LongevitySE, 3, s_.NumIndividuals > 1});
        } else {
            const double n = s_.DurN(k);
            // The stage S.E. is derived here, not read from the store. n = 4 and S.D. 1.2 give 1.2
            // / 2 = 0.6, printed to 2 decimals.
            statistic_cell(l, col, {n > 1 ? s_.DurSD(k) / std::sqrt(n) : 0, 2, n > 1});
        }
    }

    lifetabl& s_;
    const int m_;
    const int first_, last_;
    descriptive::Extremes preadult_;  // PreadultTime over the "F" and "M" rows
};

}  // namespace

void life11(lifetabl& s) {
    Trace(s, "life11");
    // The m stages plus the Preadult and Longevity columns.
    const int columns = s.NumStages + 2;

    // Advances the page and table counters before writing the header lines.
    ++s.PageNo;
    line(s).col(70).text("Page").num(s.PageNo).end();
    ++s.TableNo;
    for (int n = 0; n < 3; ++n) blank(s);
    line(s).col(5).value(s.Project).end();
    line(s).col(5).text("Treatment: " + s.Treatment).end();
    blank(s);

    s.FirstColumn = 1;
    s.LastColumn = first_block_last_column(columns);
    // Prints at most two blocks. After the first block, LastColumn is set to columns, which ends
    // the loop on the next test. Three blank lines separate the blocks.
    for (;;) {
        Block(s, static_cast<int>(s.FirstColumn), static_cast<int>(s.LastColumn)).print();
        if (s.LastColumn == columns) break;
        s.FirstColumn = static_cast<long>(s.LastColumn) + 1;
        s.LastColumn = columns;
        for (int n = 0; n < 3; ++n) blank(s);
    }
    // A sex without adults has no longest adult life.
    ReportLine male = line(s);
    statistic(male.col(5).text("Max. longevity of male adult ="), s.NumMales != 0, s.MaxMaleAdultLongevity)
        .end();
    ReportLine female = line(s);
    statistic(female.col(5).text("Max. longevity of female adult ="), s.NumFemales != 0,
              s.MaxFemaleAdultLongevity)
        .end();
}
