#include "resampling/sasd_tables.h"

#include <string>

#include "lifetable/life_table_report.h"
#include "lifetable/net_consumption.h"
#include "store/flow_record.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

ReportLine line(lifetabl& s) {
    return report(s.files, files::Report);
}

void rule(lifetabl& s) {
    line(s).col(5).text(std::string(static_cast<std::size_t>((s.NumStages + 1) * 10 - 1), '-')).end();
}

// "_0E_" rounds by size: below 1 (negative values too) to 4 decimals, below
// 100 to 2, below 10000 to a whole number; larger values stay as they are.
double rounded_by_size(double v) {
    if (v < 1) return round_decimals(v, 4);
    if (v < 100) return round_decimals(v, 2);
    if (v < 10000) return round_decimals(v, 0);
    return v;
}

// The table in MatrixBuffer under TableTitle and TableNo: stage j's cell sits
// at column 8j+5 (a number's sign position, so its first digit stands at
// 8j+6, where "-" and "0" stand).
void print_matrix(lifetabl& s) {
    const int columns = s.NumStages + 1;
    line(s).col(5).text("Table" + signed_form(s.TableNo) + "." + s.TableTitle).end();
    rule(s);
    ReportLine labels = line(s);
    labels.col(5).text(" Age");
    // The labels of the Basic Run's tables, also once a bootstrap has read
    // the data file's stage names again.
    for (int j = 1; j <= columns; ++j)
        labels.col(8 * j + 5).text("   " + life_table_stage_label(s.StageName(1, j), j, s.NumStages));
    labels.text(" ").end();
    rule(s);
    for (int x = 0; x <= s.MaxAge; ++x) {
        ReportLine row = line(s);
        row.col(1).num(x * s.TimeUnit);
        for (int j = 1; j <= columns; ++j) {
            const double cell = s.MatrixBuffer(x, j);
            if (x < s.StageAgeRange(j, 1) || x > s.StageAgeRange(j, 2))
                row.col(8 * j + 6).text("-");
            else if (cell > 0)
                row.col(8 * j + 5).num(cell);
            else
                row.col(8 * j + 6).text("0");
        }
        row.text(" ").end();
    }
    rule(s);
}

void open_table(lifetabl& s, const char* suffix, const char* title) {
    s.OutputFileName = s.BaseName + suffix;
    s.files.open_output(files::Report, s.OutputFileName, OutputMode::WholeOnClose);
    s.TableTitle = title;
}

void close_table(lifetabl& s) {
    line(s).text(" ").end();
    s.files.close_output(files::Report);
}

// The two table printers: round MatrixBuffer in place, then print it.
void PrintSASDGosub870(lifetabl& s) {
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j)
            s.MatrixBuffer(x, j) = round_decimals(s.MatrixBuffer(x, j), 4);
    print_matrix(s);
}

void PrintProductOfSASDandCxjGosub870(lifetabl& s) {
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j)
            s.MatrixBuffer(x, j) = rounded_by_size(s.MatrixBuffer(x, j));
    print_matrix(s);
    line(s).col(5).text("Stable predation rate (psi):").num(s.PsiPrinted).end();
    line(s).col(5).text("psi: Total consumption of a population at SASD (population size = 1)").end();
    line(s).col(5).text("Finite predation rate (omega)=").num(s.Lambda * s.PsiPrinted).end();
}

}  // namespace

void PrintSASD(lifetabl& s) {
    Trace(s, "PrintSASD");
    if (s.SASDRead != "Yes") return;
    open_table(s, SasdTableTail, " Stable age-stage distribution (Total population size = 1)");
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j) s.MatrixBuffer(x, j) = s.SASD(x, j);
    ++s.TableNo;
    PrintSASDGosub870(s);
    close_table(s);
}

void PrintProductOfSASDandCxj(lifetabl& s) {
    Trace(s, "PrintProductOfSASDandCxj");
    open_table(s, SasdPredationTableTail, " Product of SASD*Cxj (Total population = 1)");
    s.PsiPrinted = 0;
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j) {
            s.MatrixBuffer(x, j) = s.SASD(x, j) * s.Cxj(x, j);
            s.PsiPrinted += s.MatrixBuffer(x, j);
        }
    ++s.TableNo;
    PrintProductOfSASDandCxjGosub870(s);
    close_table(s);
}
