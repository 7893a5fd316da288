/*
 * Prints the table of stage consumption U(j), built on every individual that entered each stage,
 * to the report. It has a heading block, one row per individual, the summary rows N to S.E., then
 * notes and the stage-specific net rates. A Table binds the lifetabl, the stage count m and the
 * "F" and "M" sex lines, which it looks up once at construction. print runs the parts in the order
 * the table reads. Stage columns 1..m-1 are followed by Preadult, Female, Male and Adult at column
 * indices m..m+3.
 */
#include "consumption/entered_consumption_table.h"

#include <cmath>

#include "consumption/report_lines.h"
#include "lifetable/life_table_report.h"
#include "lifetable/sex_line.h"
#include "store/flow_record.h"
#include "textout/missing_statistic.h"

using namespace report_lines;

namespace {

// Every heading stands at 10k+11 and every value and mark at 10k+10.
int value_column(int k) {
    // Column k puts its values one place left of its heading: with m = 4 the Adult column k = 7
    // holds values at 80 and its heading at 81.
    return 10 * k + 10;
}

// A statistic of sex line g; 0 when the sex has no line (g = 0).
double of_line(const Mat<double, cap::SexLine, cap::Stage>& table, int g, int j) {
    return g == 0 ? 0 : table(g, j);
}

using Cell = StatisticCell;

class Table {
   public:
    explicit Table(lifetabl& s)
        : s_(s), m_(s.NumStages), female_(sex_line_of(s, "F")), male_(sex_line_of(s, "M")) {}

    void print() {
        // The rule runs from column 5 past the last heading: with m = 4 it is 97 characters long
        // and reaches column 101, while the Adult heading starts at 81.
        const int length = 10 * (m_ + 4) + 17;
        block_title(s_, true, ". Stage consumption rate U(j) of each individual (entered this stage)");
        rule(s_, '=', length);
        headings();
        rule(s_, '-', length);
        individuals();
        rule(s_, '-', length);
        summaries(length);
        for (const char* note :
             {"d - dead.",
              "The mean consumption (predation) rate of a stage is calculated based on all individuals "
              "entered "
              "that stage.",
              "If there is mortality during a stage, this mean will be lower than that in Table 2.",
              "The stage-specific net predation rates are: "})
            line(s_).col(5).text(note).end();
        // net_rates fills SumStageNetConsumption, so it has to run before the line below prints
        // that sum.
        net_rates();
        line(s_)
            .col(5)
            .text("The sum of all stage-specific net consumption rate =")
            .num(s_.SumStageNetConsumption)
            .text(". It is the net predation rate.")
            .end();
        line(s_)
            .col(5)
            .text("Due to the rounding-off in the calculation of c(x,j), there might be minor difference.")
            .end();
    }

   private:
    void headings() {
        ReportLine l = line(s_);
        l.col(5).text("Indiv.  Sex ");
        for (int k = 1; k <= m_ - 1; ++k) l.col(10 * k + 11).text(s_.StageName(1, k));
        const char* fixed[] = {"Preadult", "Female", "Male", "Adult"};
        for (int n = 0; n < 4; ++n) l.col(10 * (m_ + n) + 11).text(fixed[n]);
        l.end();
    }

    void individuals() {
        for (int i = 1; i <= s_.NumIndividuals; ++i) {
            // LoopI holds the current individual's number while its row prints.
            s_.LoopI = i;
            ReportLine l = line(s_);
            l.col(5).num(i).col(14).text(s_.SexCode(i));
            for (int j = 1; j <= m_ - 1; ++j) {
                l.col(value_column(j));
                // Each pre-adult cell is chosen by the individual's duration in that stage, not by
                // its consumption.
                stage_consumption_cell(l, s_.Duration(i, j), s_.StageConsumption(i, j));
            }
            l.col(value_column(m_)).num(s_.PreadultConsumption(i));
            // The adult value is a magnitude rounded to 2 decimals and fills both the sex's own
            // column and the Adult column: a female with 12.346 shows 12.35 under Female and Adult
            // and " -" under Male.
            const double a = round_decimals(std::fabs(s_.StageConsumption(i, m_)), 2);
            const std::string& code = s_.SexCode(i);
            if (code == "F") {
                l.col(value_column(m_ + 1)).num(a).col(value_column(m_ + 2)).text(" -");
                l.col(value_column(m_ + 3)).num(a);
            } else if (code == "M") {
                l.col(value_column(m_ + 1)).text(" -").col(value_column(m_ + 2)).num(a);
                l.col(value_column(m_ + 3)).num(a);
            } else {
                l.col(value_column(m_ + 1)).text("  -").col(value_column(m_ + 2)).text(" -");
                l.col(value_column(m_ + 3)).text(" _");
            }
            l.end();
        }
    }

    // One summary row: the pre-adult stages from `stage`, then the Preadult,
    // Female, Male and Adult cells.
    template <class StageCell>
    void summary_row(const char* label, int length, StageCell stage, Cell preadult, Cell female, Cell male,
                     Cell adult) {
        ReportLine l = line(s_);
        l.col(5).text(label);
        const auto put = [&](int k, const Cell& c) { statistic_cell(l, value_column(k), c); };
        for (int j = 1; j <= m_ - 1; ++j) put(j, stage(j));
        put(m_, preadult);
        put(m_ + 1, female);
        put(m_ + 2, male);
        put(m_ + 3, adult);
        l.end();
        rule(s_, '-', length);
    }

    void summaries(int length) {
        const int m = m_, f = female_, ml = male_;
        // entered(j) is the count of individuals that entered stage j, and it gates every
        // statistic of that stage column.
        const auto entered = [&](int j) { return s_.EnteredConsN(j); };
        // Every column prints what was computed: a mean, maximum and minimum
        // of at least one individual, an S.D. and S.E. of two.
        const int all = static_cast<int>(s_.PreadultN);
        const int females = s_.NumFemales, males = s_.NumMales, adults = s_.NumAdults;
        summary_row(
            "N", length, [&](int j) { return Cell{static_cast<double>(entered(j))}; },
            Cell{static_cast<double>(all)}, Cell{static_cast<double>(females)},
            Cell{static_cast<double>(males)}, Cell{static_cast<double>(adults)});
        summary_row(
            "Mean", length,
            [&](int j) {
                return Cell{s_.EnteredConsMean(j), 2, entered(j) != 0};
            },
            Cell{s_.PreadultConsumptionMean, 2, all != 0},
            Cell{of_line(s_.ConsMeanSex, f, m), 2, females != 0},
            Cell{of_line(s_.ConsMeanSex, ml, m), 2, males != 0}, Cell{s_.StageConsMean(m), 2, adults != 0});
        summary_row(
            "Maximum", length,
            [&](int j) {
                return Cell{s_.EnteredConsMax(j), 2, entered(j) != 0};
            },
            Cell{s_.PreadultConsumptionMax, 2, all != 0}, Cell{s_.MaxFemaleAdultConsumption, 2, females != 0},
            Cell{s_.MaxMaleAdultConsumption, 2, males != 0}, Cell{s_.MaxAdultConsumption, 2, adults != 0});
        summary_row(
            "Minimum", length,
            [&](int j) {
                return Cell{s_.EnteredConsMin(j), -1, entered(j) != 0};
            },
            Cell{s_.PreadultConsumptionMin, -1, all != 0},
            Cell{s_.MinFemaleAdultConsumption, -1, females != 0},
            Cell{s_.MinMaleAdultConsumption, -1, males != 0}, Cell{s_.MinAdultConsumption, -1, adults != 0});
        summary_row(
            "S.D.", length,
            [&](int j) {
                return Cell{s_.EnteredConsSD(j), 3, entered(j) > 1};
            },
            Cell{s_.PreadultConsumptionSD, 3, all > 1}, Cell{of_line(s_.ConsSDSex, f, m), 3, females > 1},
            Cell{of_line(s_.ConsSDSex, ml, m), 3, males > 1}, Cell{s_.StageConsSD(m), 3, adults > 1});
        summary_row(
            "S.E.", length,
            [&](int j) {
                const int n = entered(j);
                // The pre-adult S.E. is derived here from the S.D. instead of being read from the
                // lifetabl: an S.D. of 0.6 over n = 9 individuals gives 0.6 / 3 = 0.2. With one
                // individual or none, the cell is a hidden 0.
                return n > 1 ? Cell{s_.EnteredConsSD(j) / std::sqrt(n), 2} : Cell{0, 2, false};
            },
            Cell{s_.PreadultConsumptionSE, 2, all > 1}, Cell{of_line(s_.ConsSESex, f, m), 2, females > 1},
            Cell{of_line(s_.ConsSESex, ml, m), 2, males > 1}, Cell{s_.StageConsSE(m), 2, adults > 1});
    }

    void net_rates() {
        const double n = s_.NumIndividuals;
        // The sum is reset first, so printing the table again does not add the rates twice.
        s_.SumStageNetConsumption = 0;
        ReportLine l = line(s_);
        l.col(5);
        for (int j = 1; j <= m_ - 1; ++j) {
            // A stage's net rate is the entered count times the mean consumption over the cohort
            // size N: 40 of N = 50 entering with a mean of 2.5 give 40 x 2.5 / 50 = 2.0.
            const double r = s_.EnteredConsN(j) * s_.EnteredConsMean(j) / n;
            s_.SumStageNetConsumption += r;
            // The printed rate is rounded to 3 decimals but the sum adds the unrounded rate, so
            // the printed terms need not add up exactly to the printed sum.
            l.text(s_.StageName(1, j)).num(round_decimals(r, 3)).text(",");
        }
        // Adults add two terms, females and males, each weighted by its count over N; a sex
        // without a sex line adds 0.
        const double female = s_.NumFemales * of_line(s_.ConsMeanSex, female_, m_) / n;
        const double male = s_.NumMales * of_line(s_.ConsMeanSex, male_, m_) / n;
        s_.SumStageNetConsumption += female;
        s_.SumStageNetConsumption += male;
        l.text(s_.StageName(female_, m_)).num(round_decimals(female, 3)).text(", ");
        l.text(s_.StageName(male_, m_)).num(round_decimals(male, 3)).end();
    }

    lifetabl& s_;
    const int m_;
    const int female_, male_;  // sex lines "F" and "M"; 0 when absent
};

}  // namespace

void PrintStageConsumptionAllIndAtBeginning(lifetabl& s) {
    Trace(s, "PrintStageConsumptionAllIndAtBeginning");
    print_table_heading(s, 70);
    blank(s);
    s.FirstColumn = 1;
    // LastColumn m+3 is the Adult column index, so the lifetabl records 1..m+3 as the value
    // columns this table prints.
    s.LastColumn = s.NumStages + 3;
    Table(s).print();
}
