#include "consumption/daily_predation_table.h"

#include <algorithm>
#include <string>

#include "consumption/report_lines.h"
#include "store/flow_record.h"
#include "textout/missing_statistic.h"

using namespace report_lines;

namespace {

class Block {
   public:
    Block(lifetabl& s, int first, int last, int total)
        : s_(s), first_(first), last_(last), total_(total), length_(9 * (last - first + 1) + 8) {}

    void print() {
        const bool first_block = first_ == 0;
        line(s_).text("\x08").end();
        ++s_.PageNo;
        line(s_).col(70).text("Page").num(s_.PageNo).end();
        for (int n = 0; n < 3; ++n) blank(s_);
        if (first_block) {
            blank(s_);
            line(s_).col(5).text("Project: ").value(s_.Project).end();
            line(s_).col(5).text("Name: " + s_.UserName).end();
            line(s_).col(5).text("Treatment: " + s_.Treatment).end();
            blank(s_);
        }
        block_title(s_, first_block, ". Daily predation rate of each individual");
        rule(s_, '=', length_);
        headings();
        rule(s_, '-', length_);
        individuals();
        rule(s_, '-', length_);
        count_row();
        rule(s_, '-', length_);
        sum_row();
        rule(s_, '-', length_);
        statistic_row("Mean ", 0, 2, s_.DailyConsumptionMean, s_.TotalConsMean);
        rule(s_, '-', length_);
        statistic_row("S.D. ", 1, 3, s_.KxSD, s_.TotalConsSD);
        rule(s_, '-', length_);
        statistic_row("S.E. ", 1, 3, s_.KxSE, s_.TotalConsSE);
        rule(s_, '-', length_);
        line(s_).col(5).text("d - dead.").end();
    }

   private:
    // Column x of the block starts at report column p(x).
    int p(int x) const { return 9 * (x - first_ + 1) + 5; }

    void headings() {
        const int k = last_ - first_ + 1;
        line(s_)
            .col(5)
            .text("Indiv." + std::string(static_cast<std::size_t>(4 * k), ' ') + "Age interval")
            .end();
        ReportLine l = line(s_);
        l.col(5).text(" no. ");
        const double tu = s_.TimeUnit;
        for (int x = first_; x <= last_; ++x) {
            if (x == total_)
                l.text("    Total");
            else
                l.col(p(x)).text(unsigned_form(x * tu) + "-<" + unsigned_form((x + 1) * tu));
        }
        l.text(" ").end();
    }

    void individuals() {
        for (int i = 1; i <= s_.NumIndividuals; ++i) {
            s_.LoopI = i;
            const int last_age = s_.IndivLastAge(i);
            ReportLine l = line(s_);
            l.col(5).num(i);
            for (int x = first_; x <= last_; ++x) {
                s_.LoopK = x;
                const double v = s_.DailyConsumption(i, x);
                if (x == total_)
                    l.col(p(x)).num(round_decimals(s_.LifetimeConsumption(i), 2));
                else if (x >= last_age)
                    l.col(p(x) + 1).text("-");
                else if (x == last_age - 1 && v > 0)
                    l.col(p(x)).num(round_decimals(v, 2)).text("d");
                else if (x == last_age - 1)
                    l.col(p(x) + 1).text("0 d  ");
                else if (v > 0)
                    l.col(p(x)).num(round_decimals(v, 2));
                else
                    l.col(p(x) + 1).text("0");
            }
            l.text(" ").end();
        }
    }

    void count_row() {
        ReportLine l = line(s_);
        l.col(5).text("N");
        for (int x = first_; x <= last_; ++x)
            l.col(p(x)).num(x == total_ ? s_.NumIndividuals : s_.AliveCount(x));
        l.text(" ").end();
    }

    // The sum of the daily values at each age (values below zero left out)
    // and their running total, both printed in full.
    void sum_row() {
        ReportLine l = line(s_);
        l.col(5).text("Sum");
        for (int x = first_; x <= last_; ++x) {
            double sum = 0;
            for (int i = 1; i <= s_.NumIndividuals; ++i) {
                s_.LoopI2 = i;
                const double v = s_.DailyConsumption(i, x);
                if (v >= 0) sum += v;
            }
            s_.AgeConsumptionSum(x) = sum;
            s_.AgeConsumptionSumTotal += sum;
            l.col(p(x)).num(x == total_ ? s_.AgeConsumptionSumTotal : sum);
        }
        l.text(" ").end();
    }

    // Mean, S.D. or S.E. by age, and in the Total column of the lifetime
    // consumption: "-" where at most `too_few` individuals are alive (the
    // Total column counts every individual), the statistic not computed.
    void statistic_row(const char* label, int too_few, int decimals, const Vec<double, cap::Age>& by_age,
                       double total) {
        ReportLine l = line(s_);
        l.col(5).text(label);
        for (int x = first_; x <= last_; ++x) {
            l.col(p(x));
            const bool is_total = x == total_;
            if ((is_total ? s_.NumIndividuals : s_.AliveCount(x)) <= too_few)
                l.text("-");
            else
                l.num(round_decimals(is_total ? total : by_age(x), decimals));
        }
        l.text(" ").end();
    }

    lifetabl& s_;
    const int first_, last_, total_;
    const int length_;
};

}  // namespace

namespace {

// The age index one past the last day of the longest life. MaxAgeWithData
// falls short of it when the longest life's last block ended early (its
// unrecorded days are days of life all the same), and the "d" of that life
// stands in the last age column.
int longest_life(const lifetabl& s) {
    int longest = 0;
    for (int i = 1; i <= s.NumIndividuals; ++i) longest = std::max(longest, s.IndivLastAge(i));
    return longest;
}

}  // namespace

void life12(lifetabl& s) {
    Trace(s, "life12");
    const int total = longest_life(s);
    ++s.TableNo;
    s.AgeConsumptionSumTotal = 0;
    s.FirstColumn = 0;
    s.LastColumn = std::min(9, total);
    for (;;) {
        Block(s, static_cast<int>(s.FirstColumn), static_cast<int>(s.LastColumn), total).print();
        if (s.LastColumn == total) break;
        s.FirstColumn = static_cast<long>(s.LastColumn) + 1;
        s.LastColumn = std::min(static_cast<int>(s.LastColumn) + 10, total);
    }
    line(s).col(5).text("Maximum consumption rate =").num(s.MaxLifetimeConsumption).end();
    line(s).col(5).text("Maximum daily consumption rate =").num(s.MaxDailyConsumption).end();
    line(s).col(5).text("The effective consumer (predator) (Nc or Np) =").num(s.Np).end();
    // C-bar: not computed when nobody ate.
    ReportLine c_bar = line(s);
    c_bar.col(5).text(
        "The mean consumption (predation) rate (C-bar or P-bar) of effective consumer (predator) =");
    statistic(c_bar, s.Np != 0, round_decimals(s.Pbar, 2)).end();
}
