/*
 * Writes the basic report's life-table tables as ReportLine items placed at fixed 1-based columns:
 * the age-by-stage matrix, the stage tables of z(j), s(j) and D(j), the block of stage totals and
 * the l(x) table. Each numbered table begins with print_table_heading, which raises PageNo and
 * TableNo, so the title line printed after it shows the new table number. The stage tables share
 * one layout of 11 columns per stage: open_stage_table prints the heading and stage names, then
 * print_stage_values prints one value line under them. Life04Gosub870 rounds MatrixBuffer in place
 * before printing it, so anything that reads the buffer afterwards sees the rounded values.
 */
#include "lifetable/life_table_report.h"

#include <string>

#include "store/flow_record.h"
#include "textout/missing_statistic.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// Each call starts a new item on the report file; lines appear in the order the calls are made.
ReportLine line(lifetabl& s) {
    return report(s.files, files::Report);
}

// Example: with m = 3 stages the matrix rule is 10*4+10 = 50 characters and the stage rule is
// 11*4+2 = 46.
int matrix_rule_width(const lifetabl& s) {
    return 10 * (s.NumStages + 1) + 10;
}
int stage_rule_width(const lifetabl& s) {
    return 11 * (s.NumStages + 1) + 2;
}

// Column where the value of stage column j begins in the stage tables.
int stage_value_column(int j) {
    // Stage columns are 11 wide: j = 1 starts at 7, j = 2 at 18. This matches the names that
    // PrintStageName places at 11(j-1)+8, because a number's first position holds its sign.
    return 11 * (j - 1) + 7;
}

// One value line of a stage table: an exact zero (of `zero_test`) prints as
// "   0" so that the digit stands where other values have their first digit.
template <class ValueOf, class ZeroTest>
void print_stage_values(lifetabl& s, int decimals, ValueOf value, ZeroTest zero_test) {
    ReportLine l = line(s);
    for (int j = 1; j <= s.NumStages + 1; ++j) {
        // The "   0" text starts at 11(j-1)+5, so its digit falls at 11(j-1)+8, the same column as
        // a number's first digit. The zero test may read another array than the value does.
        if (zero_test(j) == 0)
            l.col(11 * (j - 1) + 5).text("   0");
        else
            l.col(stage_value_column(j)).num(round_decimals(value(j), decimals));
    }
    l.text(" ").end();
}

// The opening of a stage table: heading, table line, stage header.
void open_stage_table(lifetabl& s, std::string_view trace_name) {
    // The heading comes before the title line, so the title carries the TableNo that the heading
    // just raised.
    Trace(s, trace_name);
    print_table_heading(s, 70);
    print_table_title_line(s);
    PrintStageName(s);
}

double rounded_for_matrix(double v) {
    // Example: 123456.789 keeps 2 decimals (123456.79), while 12.3456789 keeps 4 (12.3457).
    return round_decimals(v, v > 100000 ? 2 : 4);
}

}  // namespace

void print_table_heading(lifetabl& s, int page_column) {
    line(s).text("\x08").end();
    // Both counters rise before anything prints, so "Page" and the following title line show the
    // new numbers.
    ++s.PageNo;
    ++s.TableNo;
    line(s).col(page_column).text("Page").num(s.PageNo).end();
}

void print_table_title_line(lifetabl& s) {
    line(s).text(" Table" + signed_form(s.TableNo) + "." + s.TableTitle).end();
}

void print_rule(lifetabl& s, char c, int width) {
    line(s).text(" " + std::string(static_cast<std::size_t>(width), c)).end();
}

void Life04Gosub870(lifetabl& s) {
    Trace(s, "Life04Gosub870");
    const int columns = s.NumStages + 1;
    const int w = matrix_rule_width(s);
    print_table_heading(s, 70);
    // Every cell is rounded in place, for ages 0..MaxAge and columns 1..m+1, before any row
    // prints.
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= columns; ++j) s.MatrixBuffer(x, j) = rounded_for_matrix(s.MatrixBuffer(x, j));
    print_table_title_line(s);
    line(s).col(10).text(s.TableSubtitle).end();
    print_rule(s, '=', w);

    ReportLine labels = line(s);
    labels.text(" Age");
    print_stage_labels(labels, s, 10, 0);

    ReportLine index = line(s);
    index.text(" (x)");
    // The index labels j=1, j=2, ... stand at columns 10, 20, ..., the columns where the cell
    // values begin.
    for (int j = 1; j <= columns; ++j) index.col(10 * j).text("j=" + std::to_string(j));
    index.end();
    print_rule(s, '-', w);

    for (int x = 0; x <= s.MaxAge; ++x) {
        ReportLine row = line(s);
        // Ages print in time units, x * TimeUnit: with TimeUnit 2, row x = 3 shows age 6.
        row.num(x * s.TimeUnit);
        for (int j = 1; j <= columns; ++j) {
            const double cell = s.MatrixBuffer(x, j);
            // A cell outside its stage's age range prints "-" one column right. Inside the range,
            // a positive value prints from column 10j; a zero or negative value prints "0" at
            // 10j+1.
            if (x < s.StageAgeRange(j, 1) || x > s.StageAgeRange(j, 2))
                row.col(10 * j + 1).text("-");
            else if (cell > 0)
                row.col(10 * j).num(cell);
            else
                row.col(10 * j + 1).text("0");
        }
        row.text(" ").end();
    }
    print_rule(s, '-', w);
    line(s).text(s.TableNote).end();

    // The explanatory lines follow only when TableNote is exactly this c(x,j) note.
    if (s.TableNote == " C(x,j) = T(x,j)/N(x,j)") {
        print_rule(s, '-', w);
        line(s).text(" If this file is feeding rate or predation rate, it is c(x,j).").end();
        print_rule(s, '-', w);
        line(s).text(" If this file is non-effective parasitism rate, it is d(x,j).").end();
        line(s)
            .text(" Attention: it is different from the developmental rate matrix d(x,j) in life table.")
            .end();
        print_rule(s, '-', w);
        line(s).text(" If this file is total killing data, it is p(x,j).").end();
        line(s)
            .text(" Attention: it is different from the distribution of mortality p(x,j) in life table.")
            .end();
        print_rule(s, '-', w);
    }
}

void print_stage_labels(ReportLine labels, const lifetabl& s, int step, int offset) {
    // Example with step 10 and offset 0: for j = 2 the blanks start at column 20 and the name at
    // 23.
    for (int j = 1; j <= s.NumStages + 1; ++j) labels.col(step * j + offset).text("   " + s.StageName(1, j));
    labels.text(" ").end();
}

void PrintStageName(lifetabl& s) {
    const int v = stage_rule_width(s);
    print_rule(s, '-', v);
    ReportLine names = line(s);
    for (int j = 1; j <= s.NumStages + 1; ++j) names.col(11 * (j - 1) + 8).text(s.StageName(1, j));
    names.text(" ").end();
    print_rule(s, '-', v);
}

void PrintStageNetConsumptionRate(lifetabl& s) {
    open_stage_table(s, "PrintStageNetConsumptionRate");
    // z(j) serves as both the value and the zero test, so a stage with z(j) exactly 0 prints "
    // 0".
    auto z = [&](int j) { return s.Zj(j); };
    print_stage_values(s, 3, z, z);
    print_rule(s, '-', stage_rule_width(s));
    line(s).text(" Total net consumption rate =").num(s.NetConsumptionTotal).end();
}

void PrintSumOfStageSxj(lifetabl& s) {
    open_stage_table(s, "PrintSumOfStageSxj");
    auto sj = [&](int j) { return s.Sj(j); };
    print_stage_values(s, 4, sj, sj);
    print_rule(s, '-', stage_rule_width(s));
    double sum = 0;
    // The stage values are summed in column order 1..m+1.
    for (int j = 1; j <= s.NumStages + 1; ++j) sum += s.Sj(j);
    line(s).text(" s(j) is the net duration that an individual stays in stage j.").end();
    line(s).text(" Sum[s(j)] = Sum[Sum[s(x,j)]]=").num(sum).end();
    line(s)
        .text(" The summation of s(x,j) is exactly the mean longevity of all individuals in Table 1.")
        .end();
}

void PrintStageWeighingCoef(lifetabl& s) {
    open_stage_table(s, "PrintStageWeighingCoef");
    double sum = 0;
    for (int j = 1; j <= s.NumStages + 1; ++j) {
        // D(j) is set to 0 where s(j) = 0, so no division by zero occurs. Each D(j)*s(j) then
        // gives back z(j) up to rounding, and the sum gives the net consumption rate.
        s.Dj(j) = s.Sj(j) != 0 ? s.Zj(j) / s.Sj(j) : 0;
        sum += s.Dj(j) * s.Sj(j);
    }
    print_stage_values(
        s, 4, [&](int j) { return s.Dj(j); }, [&](int j) { return s.Sj(j); });
    print_rule(s, '-', stage_rule_width(s));
    line(s).text(" Sum[D(j)*s(j)] = ").num(sum).text("= the net consumption rate (C0).").end();
    line(s)
        .text(" This daily consumption rate is weighed based on the survival rate and duration of stage j.")
        .end();
}

void print_matrix_b_sum(lifetabl& s, double matrix_sum) {
    line(s)
        .text(" Sum of matrix B =")
        .num(matrix_sum)
        .text(" (It is the net predation rate or net consumption rate.)")
        .end();
}

void print_stage_total_block(lifetabl& s) {
    const int w = matrix_rule_width(s);
    const int n = s.NumIndividuals;
    // The per-individual value is 0 for an empty cohort. Example: a cohort total of 150 over 50
    // individuals gives 3.
    const double per_individual = n != 0 ? s.CohortTotalConsumption / n : 0;
    PrintStageName(s);
    ReportLine sums = line(s);
    sums.text(" Sum");
    for (int j = 1; j <= s.NumStages + 1; ++j)
        sums.col(stage_value_column(j)).num(round_decimals(s.StageTotalConsumption(j), 2));
    sums.text(" ").end();
    print_rule(s, '=', w);
    line(s).text(" Total cohort consumption =").num(s.CohortTotalConsumption).end();
    line(s)
        .text(" Total cohort consumption/cohort size =")
        .num(s.CohortTotalConsumption)
        .text("/")
        .num(n)
        .text("=")
        .num(per_individual)
        .end();
    line(s)
        .text(" The value")
        .num(per_individual)
        .text(" is almost the same as the net consumption rate ")
        .num(s.NetConsumptionTotal)
        .end();
    line(s).text(" The minor difference is due to the rounding-off during the calculation of c(x,j).").end();
    line(s).text(" If this file is the feeding data, it is Ctotal.").end();
    line(s).text(" If this file is the non-effective parasitism data, it is Ntotal.").end();
    line(s).text(" If this file is the total killing data, it is Ztotal.").end();
    print_rule(s, '=', w);
    line(s).end();
}

void print_lx_table(lifetabl& s) {
    print_table_heading(s, 70);
    // The table line and every row are left open: the next item, at column
    // 5, begins the next line.
    line(s).col(5).text("Table" + signed_form(s.TableNo) +
                        ". Age-specific survival rate l(X) and consumption rate ");
    const std::string equals(63, '='), dashes(63, '-'), stars(79, '*');
    line(s).col(5).text(equals).end();
    line(s).col(5).text(" Age    l(x)     k(x)         q(x)     Total cohort consumption").end();
    line(s).col(5).text(dashes).end();
    for (int x = 0; x <= s.MaxAge; ++x) {
        ReportLine row = line(s);
        // Ages print as x * TimeUnit, and l(x) prints with 3 decimals.
        row.col(5).num(x * s.TimeUnit).col(12).num(round_decimals(s.Lx(x), 3));
        // A k(x) that is not above 0 prints "0" one column right, so its digit lines up with the
        // first digit of a positive value. q(x) below does the same at 34/35.
        if (s.Kx(x) > 0)
            row.col(21).num(round_decimals(s.Kx(x), 4));
        else
            row.col(22).text("0");
        if (s.Qx(x) > 0)
            row.col(34).num(round_decimals(s.Qx(x), 4));
        else
            row.col(35).text("0");
        // The age total of consumption is rounded like the matrix cells: 2 decimals above 100000,
        // else 4.
        row.col(50).num(rounded_for_matrix(s.AgeTotalConsumption(x)));
    }
    const int n = s.NumIndividuals;
    line(s).col(5).text(dashes).end();
    line(s).col(5).text("The net consumption rate (C0) is").num(s.C0).end();
    line(s).col(5).text("The total number of individuals used in this study: N =").num(n).end();
    line(s).col(5).text("The total consumption of the cohort can be calculated as C0*N. ").end();
    // The product n * C0 is computed in double; with N = 50 and C0 = 3.2 it prints 160.
    line(s).col(5).text("The answer of C0*N is ").num(n * s.C0).end();
    line(s).col(5).text("The total number of effective predator is Np (or Nc): Np =").num(s.Np).end();
    line(s).col(5).text("(Nc or Np: the number of individuals their predation rate > 0.)").end();
    // C-bar: not computed when nobody ate.
    ReportLine c_bar = line(s);
    statistic(c_bar.col(5).text("The mean predation rate of effective predator, i.e., C-bar or P-bar, is"),
              s.Np != 0, s.Pbar)
        .end();
    line(s)
        .col(5)
        .text("The total consumption of the cohort also can be calculated as is Np*(P-bar) or Nc*(C-bar).")
        .end();
    // This prints Np * Pbar even when Np is 0, in which case the product is 0 whatever Pbar holds.
    line(s).col(5).text("The answer of Np*(P-bar) is").num(s.Np * s.Pbar).end();
    line(s)
        .col(5)
        .text("If there is minor difference between C0*N and Np*(P-bar), it is due to rounding-off numbers.")
        .end();
    line(s)
        .col(5)
        .text("If there is significant difference, please check your data carefully. There must be errors.")
        .end();
    line(s).col(5).text(stars).end();
    line(s)
        .col(5)
        .text("The consistent relationships C0*N = Nc*(C-bar) and Nc/N = C0/C-bar demonstrate")
        .end();
    line(s)
        .col(5)
        .text("the correctness of predation theory based on the age-stage, two-sex life table.")
        .end();
    line(s).col(5).text(stars).end();
}
