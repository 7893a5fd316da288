/*
 * Prints each individual's stage consumption table, together with the pre-adult and lifelong
 * statistics that compute_preadult_consumption stores for this table and for later writers.
 * PrintStageSurvivedConsumption first runs that computation and prints the heading. It then prints
 * columns 1..NumStages+2 in at most two Blocks and ends with closing_lines. Each Block prints
 * headings, one row per individual and six summary rows. The summary rows are built from
 * StatisticCell values whose flag marks a statistic as computed or missing. The Preadult column
 * covers sex codes "F" and "M"; the Total column covers every individual.
 */
#include "consumption/survived_consumption_table.h"

#include <cmath>

#include "consumption/report_lines.h"
#include "lifetable/descriptive.h"
#include "lifetable/life_table_report.h"
#include "store/flow_record.h"
#include "textout/missing_statistic.h"

using namespace report_lines;
using descriptive::EqualValues;
using descriptive::Extremes;
using descriptive::summarise;
using descriptive::Summary;
using Cell = StatisticCell;

namespace {

enum class Kind { Stage, Preadult, Total };

// Unlike the duration table, the adult stage m is a Stage column here. With m = 4, columns 1-4 are
// stages, 5 is Preadult and 6 is Total.
Kind kind_of(int k, int m) {
    if (k <= m) return Kind::Stage;
    return k == m + 1 ? Kind::Preadult : Kind::Total;
}

// For p = 1 a Stage heading starts at 21 and its values at 20. Preadult headings and values share
// 10 * p + 12.
int heading_column(Kind kind, int p) {
    switch (kind) {
        case Kind::Stage:
            return 10 * p + 11;
        case Kind::Preadult:
            return 10 * p + 12;
        case Kind::Total:
            return 10 * p + 14;
    }
    return 0;
}

int value_column(Kind kind, int p) {
    switch (kind) {
        case Kind::Stage:
            return 10 * p + 10;
        case Kind::Preadult:
            return 10 * p + 12;
        case Kind::Total:
            return 10 * p + 13;
    }
    return 0;
}

// One block of columns first..last. It holds no statistics of its own and reads everything from
// the store.
class Block {
   public:
    Block(lifetabl& s, int first, int last) : s_(s), m_(s.NumStages), first_(first), last_(last) {}

    void print() {
        block_title(s_, first_ == 1,
                    ". Stage consumption rate P(j) of each individual (survived this stage)");
        // The rule is 10 per column plus 17 wide, for example 127 for eleven columns.
        const int length = 10 * (last_ - first_ + 1) + 17;
        rule(s_, '=', length);
        headings();
        rule(s_, '-', length);
        individuals();
        // A statistic of no value, or a spread of one, was not computed.
        const int adults = s_.NumSurvivedToAdult;
        // n counts every individual. adults counts only those with sex code "F" or "M", as tallied
        // by compute_preadult_consumption.
        const int n = s_.NumIndividuals;
        // N cells give only a value: StageConsN for a stage, the adult count for Preadult, and
        // every individual for Total.
        summary("N", length, [&](Kind kind, int j) {
            if (kind == Kind::Stage) return Cell{static_cast<double>(s_.StageConsN(j))};
            if (kind == Kind::Preadult) return Cell{static_cast<double>(adults)};
            return Cell{static_cast<double>(n)};
        });
        summary("Mean", length, [&](Kind kind, int j) {
            // The third field picks between the value and the missing mark. Stage Mean and S.D.
            // test DurN, while Maximum, Minimum and S.E. test StageConsN.
            if (kind == Kind::Stage) return Cell{s_.StageConsMean(j), 2, s_.DurN(j) != 0};
            if (kind == Kind::Preadult) return Cell{s_.PreadultPj, 2, adults != 0};
            return Cell{s_.TotalConsMean, 2, n != 0};
        });
        summary("Maximum", length, [&](Kind kind, int j) {
            if (kind == Kind::Stage) return Cell{s_.StageConsMax(j), 2, s_.StageConsN(j) != 0};
            if (kind == Kind::Preadult) return Cell{s_.PreadultConsumptionAdultsMax, 2, adults != 0};
            return Cell{s_.LifetimeConsumptionMax, -1, n != 0};
        });
        summary("Minimum", length, [&](Kind kind, int j) {
            if (kind == Kind::Stage) return Cell{s_.StageConsMin(j), -1, s_.StageConsN(j) != 0};
            if (kind == Kind::Preadult) return Cell{s_.PreadultConsumptionAdultsMin, 2, adults != 0};
            return Cell{s_.LifetimeConsumptionMin, 2, n != 0};
        });
        summary("S.D.", length, [&](Kind kind, int j) {
            if (kind == Kind::Stage) return Cell{s_.StageConsSD(j), 3, s_.DurN(j) > 1};
            if (kind == Kind::Preadult) return Cell{s_.PreadultConsumptionAdultsSD, 3, adults > 1};
            return Cell{s_.TotalConsSD, 3, n > 1};
        });
        summary("S.E.", length, [&](Kind kind, int j) {
            if (kind == Kind::Stage) return Cell{s_.StageConsSE(j), 2, s_.StageConsN(j) > 1};
            if (kind == Kind::Preadult) return Cell{s_.PreadultConsumptionAdultsSE, 2, adults > 1};
            return Cell{s_.TotalConsSE, 3, n > 1};
        });
        rule(s_, '-', length);
        line(s_).col(5).text("d - dead.").end();
    }

   private:
    void headings() {
        ReportLine l = line(s_);
        l.col(5).text("Indiv.  Sex ");
        for (int k = first_, p = 1; k <= last_; ++k, ++p) {
            const Kind kind = kind_of(k, m_);
            const std::string heading = kind == Kind::Preadult ? "Preadult"
                                        : kind == Kind::Total  ? "Total"
                                        : k == m_              ? "Adult"
                                                               : s_.StageName(1, k);
            l.col(heading_column(kind, p)).text(heading);
        }
        l.text(" ").end();
    }

    void individuals() {
        for (int i = 1; i <= s_.NumIndividuals; ++i) {
            s_.LoopI = i;
            ReportLine l = line(s_);
            // The sex code goes at column 14.
            l.col(5).num(i).col(14).text(s_.SexCode(i));
            for (int k = first_, p = 1; k <= last_; ++k, ++p) {
                s_.ColumnPos = p;
                const Kind kind = kind_of(k, m_);
                l.col(value_column(kind, p));
                // Total and Preadult values are rounded to 2 decimals before printing. A row with
                // sex code "N" shows "-" in Preadult; compute_preadult_consumption stores 0 for it
                // in the adults-only array.
                if (kind == Kind::Total) {
                    l.num(round_decimals(s_.LifetimeConsumption(i), 2));
                } else if (kind == Kind::Preadult) {
                    if (s_.SexCode(i) == "N")
                        l.text(" -");
                    else
                        l.num(round_decimals(s_.PreadultConsumptionAdults(i), 2));
                } else {
                    stage_consumption_cell(l, s_.Duration(i, k), s_.StageConsumption(i, k));
                }
            }
            l.text(" ").end();
        }
    }

    template <class CellOf>
    void summary(const char* label, int length, CellOf cell_of) {
        // Every summary row has its own dashed rule above it and sets ColumnPos for each cell.
        rule(s_, '-', length);
        ReportLine l = line(s_);
        l.col(5).text(label);
        for (int k = first_, p = 1; k <= last_; ++k, ++p) {
            s_.ColumnPos = p;
            const Kind kind = kind_of(k, m_);
            statistic_cell(l, value_column(kind, p), cell_of(kind, k));
        }
        l.text(" ").end();
    }

    lifetabl& s_;
    const int m_;
    const int first_, last_;
};

// The extremes of a sex without individuals, and C-bar without an effective
// consumer, were not computed.
void closing_lines(lifetabl& s) {
    // computed defaults to true, so the Np and total-consumption lines always show their values.
    const auto value_line = [&](const char* text, double v, bool computed = true) {
        ReportLine l = line(s);
        statistic(l.col(5).text(text), computed, v).end();
    };
    const bool males = s.NumMales != 0, females = s.NumFemales != 0;
    value_line("Max. predation rate of male predator =", s.MaxMaleLifetimeConsumption, males);
    value_line("Min. predation rate of male predator =", s.MinMaleLifetimeConsumption, males);
    value_line("Max. predation rate of female predator =", s.MaxFemaleLifetimeConsumption, females);
    value_line("Min. predation rate of female predator =", s.MinFemaleLifetimeConsumption, females);
    value_line("The effective consumer (predator) (Nc or Np) =", s.Np);
    // C-bar is rounded to 2 decimals before printing.
    value_line("The mean consumption (predation) rate (C-bar or P-bar) of effective consumer (predator) =",
               round_decimals(s.Pbar, 2), s.Np != 0);
    value_line("The total consumption (predation) of the cohort =", s.TotalConsumption);
    line(s)
        .col(5)
        .text(
            "The mean consumption (predation) rate of all individuals is exactly the net predation rate (C0 "
            "or "
            "P0).")
        .end();
}

}  // namespace

void compute_preadult_consumption(lifetabl& s) {
    const int m = s.NumStages;
    // Every accumulator is reset first, so a second call recomputes the totals rather than adding
    // to the last ones.
    s.NumSurvivedToAdult = 0;
    s.SumPreadultConsumptionAdults = s.SumSqPreadultConsumptionAdults = 0;
    s.PreadultN = 0;
    s.SumPreadultConsumption = s.SumPreadultConsumption2 = 0;
    s.PreadConsNF = s.PreadConsSumF = s.PreadConsSumSqF = 0;
    s.PreadConsNM = s.PreadConsSumM = s.PreadConsSumSqM = 0;
    s.PreadConsNN = s.PreadConsSumN = s.PreadConsSumSqN = 0;
    Extremes adults, all, lifetime;
    EqualValues adults_equal, cohort_equal, f_equal, m_equal, n_equal;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        double v = 0;
        // v sums stages 1..m-1 only and stays 0 when m = 1. For example, consumptions of 3.0 and
        // 2.5 in stages 1 and 2 with m = 3 give v = 5.5.
        for (int j = 1; j <= m - 1; ++j) v += s.StageConsumption(i, j);
        s.PreadultConsumption(i) = v;
        const std::string& code = s.SexCode(i);
        // Zeroed first, so codes other than "F" and "M" keep 0 in the adults-only array that the
        // Preadult column prints.
        s.PreadultConsumptionAdults(i) = 0;
        // Only "F" and "M" count as survived to adult. With v = 5.5 this adds 1 to the count, 5.5
        // to the sum and 30.25 to the sum of squares.
        if (code == "F" || code == "M") {
            s.PreadultConsumptionAdults(i) = v;
            ++s.NumSurvivedToAdult;
            s.SumPreadultConsumptionAdults += v;
            s.SumSqPreadultConsumptionAdults += v * v;
            adults.add(v);
            adults_equal.add(v);
        }
        // Every individual enters the cohort sums and the lifetime extremes, whatever its code.
        // Codes other than F, M and N appear only there.
        s.PreadultN += 1;
        s.SumPreadultConsumption += v;
        s.SumPreadultConsumption2 += v * v;
        all.add(v);
        cohort_equal.add(v);
        lifetime.add(s.LifetimeConsumption(i));
        if (code == "F") {
            s.PreadConsNF += 1;
            s.PreadConsSumF += v;
            s.PreadConsSumSqF += v * v;
            f_equal.add(v);
        } else if (code == "M") {
            s.PreadConsNM += 1;
            s.PreadConsSumM += v;
            s.PreadConsSumSqM += v * v;
            m_equal.add(v);
        } else if (code == "N") {
            s.PreadConsNN += 1;
            s.PreadConsSumN += v;
            s.PreadConsSumSqN += v * v;
            n_equal.add(v);
        }
    }

    // Each Summary is built from a count, a sum, a sum of squares and whether all of its values
    // were equal.
    const Summary survivors = summarise(s.NumSurvivedToAdult, s.SumPreadultConsumptionAdults,
                                        s.SumSqPreadultConsumptionAdults, adults_equal.all_equal());
    s.PreadultPj = survivors.mean;
    s.PreadultConsumptionAdultsSD = survivors.sd;
    s.PreadultConsumptionAdultsSE = survivors.se;
    s.PreadultConsumptionAdultsMax = adults.max();
    s.PreadultConsumptionAdultsMin = adults.min();

    const Summary cohort = summarise(static_cast<int>(s.PreadultN), s.SumPreadultConsumption,
                                     s.SumPreadultConsumption2, cohort_equal.all_equal());
    s.PreadultConsumptionMean = cohort.mean;
    s.PreadultConsumptionSD = cohort.sd;
    s.PreadultConsumptionSE = cohort.se;
    s.PreadultConsumptionMax = all.max();
    s.PreadultConsumptionMin = all.min();

    const Summary f =
        summarise(static_cast<int>(s.PreadConsNF), s.PreadConsSumF, s.PreadConsSumSqF, f_equal.all_equal());
    s.PreadConsMeanF = f.mean;
    s.PreadConsSDF = f.sd;
    s.PreadConsSEF = f.se;
    const Summary male =
        summarise(static_cast<int>(s.PreadConsNM), s.PreadConsSumM, s.PreadConsSumSqM, m_equal.all_equal());
    s.PreadConsMeanM = male.mean;
    s.PreadConsSDM = male.sd;
    s.PreadConsSEM = male.se;
    const Summary n =
        summarise(static_cast<int>(s.PreadConsNN), s.PreadConsSumN, s.PreadConsSumSqN, n_equal.all_equal());
    s.PreadConsMeanN = n.mean;
    s.PreadConsSDN = n.sd;
    s.PreadConsSEN = n.se;

    s.LifetimeConsumptionMax = lifetime.max();
    s.LifetimeConsumptionMin = lifetime.min();

    // With two stages, stage 1 is the whole pre-adult period, so its duration statistics fill
    // cumulative slot 1. Here CumSD(1) is copied whatever the count.
    if (m == 2) {
        s.CumN(1) = s.DurN(1);
        s.CumMean(1) = s.DurMean(1);
        s.CumSD(1) = s.DurSD(1);
    }
}

void PrintStageSurvivedConsumption(lifetabl& s) {
    Trace(s, "PrintStageSurvivedConsumption");
    // Must run first: the Preadult and Total columns and their summary rows read the values it
    // stores, and the export writer reads PreadultConsumption.
    compute_preadult_consumption(s);

    print_table_heading(s, 70);
    blank(s);
    const int columns = s.NumStages + 2;
    s.FirstColumn = 1;
    s.LastColumn = first_block_last_column(columns);
    // The same two-block loop as the duration table: the second block, if any, runs to the last
    // column and ends the loop.
    for (;;) {
        Block(s, static_cast<int>(s.FirstColumn), static_cast<int>(s.LastColumn)).print();
        if (s.LastColumn == columns) break;
        s.FirstColumn = static_cast<long>(s.LastColumn) + 1;
        s.LastColumn = columns;
        for (int n = 0; n < 3; ++n) blank(s);
    }
    // The closing lines follow the last block.
    closing_lines(s);
}
