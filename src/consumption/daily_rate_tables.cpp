/*
 * Prints the two tables of mean daily consumption per stage slot with their weighing coefficients.
 * PrintDailyMeanConsumptionBasedonMeans derives Da(j) as a stage's mean consumption over its mean
 * duration; PrintWeighingCoefBasedOnMatricesZandS prints the D(j) the store already holds. Each
 * finds the largest rate and its slot label in MaxDailyRate and MaxDailyStage, the second table
 * overwriting the first's. It then builds one row per pre-adult stage and one per adult sex, sums
 * rate times s(x,j) into SumDaS or SumDS, and hands all to print_table. A row's weighing
 * coefficient is its rate divided by MaxDailyRate.
 */
#include "consumption/daily_rate_tables.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "consumption/report_lines.h"
#include "lifetable/life_table_report.h"
#include "lifetable/sex_line.h"
#include "store/flow_record.h"

using namespace report_lines;

// Printed as the last five notes of the D(j) table, one per line.
const char* const MethodReferenceLines[5] = {
    "Method description: Age-stage consumption analysis of a cohort",
    "   How the age-stage consumption table c(x,j), the net consumption rate C0",
    "   and the daily consumption rate of each stage are computed from the daily",
    "   records of every individual, weighed by survival and stage duration.",
    "   See the file docs/method.md that comes with this program.",
};
namespace {

// One row of a daily-rate table. `n` is printed as a number unless it is 0,
// which prints the text "0"; `rate` missing prints " 0" as rate and
// coefficient.
struct Row {
    std::string label, sex;
    double n = 0;
    // Tells a rate that was not computed apart from a computed rate of 0.
    bool has_rate = false;
    double rate = 0;
};

// What the two tables differ in.
struct TableText {
    const char* title;
    const char* basis;
    const char* rate_heading;
    const char* sum_label;
};

void print_rows(lifetabl& s, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        ReportLine l = line(s);
        l.col(5).text(r.label).col(19).text(r.sex).col(27);
        if (r.n == 0)
            l.text("0");
        else
            l.num(r.n);
        // A rate of 0.75 with maximum 1.5 prints coefficient 0.5; a maximum of 0 prints " 0" as
        // every coefficient instead of dividing.
        if (r.has_rate && s.MaxDailyRate != 0)
            l.col(34).num(round_decimals(r.rate, 4)).col(49).num(round_decimals(r.rate / s.MaxDailyRate, 4));
        else if (r.has_rate)
            l.col(34).num(round_decimals(r.rate, 4)).col(49).text(" 0");
        else
            l.col(34).text(" 0").col(49).text(" 0");
        l.col(61).text(" ").end();
    }
}

// Sum over ages 0..MaxAge and slots 1..m+1 of rate(j) s(x,j).
double check_sum(lifetabl& s, const Vec<double, cap::Stage>& rate) {
    // Slots 1..m+1 are the pre-adult stages and the female and male adult slots; the combined
    // slots m+2 and m+3 are not summed.
    double sum = 0;
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.LoopI = x;
        for (int j = 1; j <= s.NumStages + 1; ++j) {
            s.LoopJ = j;
            sum += rate(j) * s.Sxj(x, j);
        }
    }
    return sum;
}

void print_table(lifetabl& s, const TableText& text, const std::vector<Row>& rows, double sum,
                 std::initializer_list<const char*> notes) {
    // Heading, title, basis and the fixed lines, then the rows; after the sum, each note prints on
    // a line of its own.
    print_table_heading(s, 60);
    line(s).col(5).text("Table" + signed_form(s.TableNo) + text.title).end();
    line(s).col(15).text(text.basis).end();
    line(s).col(15).text("(You can use them in KADRENT program for simulation)").end();
    line(s).end();
    line(s).col(15).text("Max. daily consumption rate: " + s.MaxDailyStage).end();
    rule(s, '=', 62);
    line(s).col(5).text("Stage         Sex      n     Daily mean  Weighing Coef.").end();
    line(s)
        .col(5)
        .text(std::string("                                ") + text.rate_heading + "         w(j)       ")
        .end();
    rule(s, '-', 62);
    print_rows(s, rows);
    rule(s, '-', 62);
    line(s).col(5).text(text.sum_label).num(sum).end();
    for (const char* note : notes) line(s).col(5).text(note).end();
}

// A statistic of sex line g at the adult stage; 0 when the sex has no line.
double adult_of_line(const Mat<double, cap::SexLine, cap::Stage>& table, int g, int m) {
    // g of 0 stands for a sex with no line and yields 0 without reading the table.
    return g == 0 ? 0 : table(g, m);
}

// The label of the stage whose rate is largest: a pre-adult stage's label,
// or "Female" / "Male" written out for the adult slots.
std::string slot_label(const lifetabl& s, int j) {
    // The adult slots are named by sex rather than by stage.
    const int m = s.NumStages;
    if (j == m) return "Female";
    if (j == m + 1) return "Male";
    return s.StageName(1, j);
}

}  // namespace

void PrintDailyMeanConsumptionBasedonMeans(lifetabl& s) {
    Trace(s, "PrintDailyMeanConsumptionBasedonMeans");
    const int m = s.NumStages;
    const int female = sex_line_of(s, "F"), male = sex_line_of(s, "M");

    // Rates and their maximum; a slot without a divisor keeps its held Da(j).
    const double female_days = adult_of_line(s.DurMeanSex, female, m);
    const double male_days = adult_of_line(s.DurMeanSex, male, m);
    // Indexed by slot 0..m+1; has[j] records whether Daj(j) was computed in this call.
    std::vector<bool> has(static_cast<std::size_t>(m + 2), false);
    const auto rate = [&](int j, double consumption, double days) {
        s.LoopI = j;
        // A zero mean duration leaves Daj(j) as the store held it and has[j] false, so that slot
        // neither competes for the maximum nor prints a rate.
        if (days == 0) return;
        s.Daj(j) = consumption / days;
        has[static_cast<std::size_t>(j)] = true;
    };
    for (int j = 1; j <= m - 1; ++j) rate(j, s.StageConsMean(j), s.DurMean(j));
    rate(m, adult_of_line(s.ConsMeanSex, female, m), female_days);
    rate(m + 1, adult_of_line(s.ConsMeanSex, male, m), male_days);
    // The search starts from Daj(1) whether or not it was computed; later slots count only when
    // computed and strictly larger, so a tie keeps the earlier slot: Daj values 0.8, 1.2, 1.2 give
    // slot 2.
    s.MaxDailyRate = s.Daj(1);
    s.MaxDailyStage = slot_label(s, 1);
    for (int j = 2; j <= m + 1; ++j) {
        if (!has[static_cast<std::size_t>(j)] || !(s.Daj(j) > s.MaxDailyRate)) continue;
        s.MaxDailyRate = s.Daj(j);
        s.MaxDailyStage = slot_label(s, j);
    }

    std::vector<Row> rows;
    // The first stage's n is the whole cohort; each later pre-adult stage's n is DurN(j - 1), the
    // count with a duration in the stage before. The adult rows use ConsNSex at the adult stage.
    rows.push_back({s.StageName(1, 1), "All", static_cast<double>(s.NumIndividuals), has[1], s.Daj(1)});
    for (int j = 2; j <= m - 1; ++j)
        rows.push_back({s.StageName(1, j), "All", static_cast<double>(s.DurN(j - 1)),
                        has[static_cast<std::size_t>(j)], s.Daj(j)});
    rows.push_back({"Adult", "Female", adult_of_line(s.ConsNSex, female, m), has[static_cast<std::size_t>(m)],
                    s.Daj(m)});
    rows.push_back({"Adult", "Male", adult_of_line(s.ConsNSex, male, m), has[static_cast<std::size_t>(m + 1)],
                    s.Daj(m + 1)});

    s.SumDaS = check_sum(s, s.Daj);
    print_table(
        s,
        {". Mean daily consumption rate Da(j) and weighing coefficient",
         "(Based on stage mean consumption rate and mean duration)", "Da(j)", "Sum[Sum[Da(j)*s(x,j)]] ="},
        rows, s.SumDaS,
        {"If it is significantly different from the net predation rate, don't",
         "use these values of c(j) and w(j) for KADRENT.",
         "This data might show you the problem of \"unweighed\" means."});
}

void PrintWeighingCoefBasedOnMatricesZandS(lifetabl& s) {
    Trace(s, "PrintWeighingCoefBasedOnMatricesZandS");
    const int m = s.NumStages;
    const int female = sex_line_of(s, "F"), male = sex_line_of(s, "M");

    // Every D(j) from slot 1 to m+1 competes here, with no check that it was computed.
    s.MaxDailyRate = s.Dj(1);
    s.MaxDailyStage = slot_label(s, 1);
    for (int j = 2; j <= m + 1; ++j) {
        s.LoopI = j;
        if (!(s.Dj(j) > s.MaxDailyRate)) continue;
        s.MaxDailyRate = s.Dj(j);
        s.MaxDailyStage = slot_label(s, j);
    }

    std::vector<Row> rows;
    // The first stage always prints its rate; each later row prints its rate only when its n is
    // not 0.
    rows.push_back({s.StageName(1, 1), "All", static_cast<double>(s.NumIndividuals), true, s.Dj(1)});
    for (int j = 2; j <= m - 1; ++j) {
        const double entered = s.DurN(j - 1);
        rows.push_back({s.StageName(1, j), "All", entered, entered != 0, s.Dj(j)});
    }
    const double females = adult_of_line(s.ConsNSex, female, m);
    const double males = adult_of_line(s.ConsNSex, male, m);
    rows.push_back({"Adult", "Female", females, females != 0, s.Dj(m)});
    rows.push_back({"Adult", "Male", males, males != 0, s.Dj(m + 1)});

    s.SumDS = check_sum(s, s.Dj);
    print_table(s,
                {". Mean daily consumption rate D(j) and weighing coefficient",
                 "(Based on matrix B and N, or Z and Sxj)", "D(j)", "Sum[Sum[D(j)*s(x,j)]] ="},
                rows, s.SumDS,
                {"This sum is exactly the net predation rate C0.",
                 "It is better to use this weighing coefficients for KADRENT.",
                 "However, the best is to use the original c(x,j) for KADRENT.",
                 "Please read following paper:", MethodReferenceLines[0], MethodReferenceLines[1],
                 MethodReferenceLines[2], MethodReferenceLines[3], MethodReferenceLines[4]});
}
