/*
 * Turns the age-stage survival s(x,j) and consumption rate c(x,j) into the age rates l(x), q(x),
 * k(x), the running C(x) and C0, the net consumption b(x,j) and z(j), and the consumption totals.
 * life04 then prints the matrices N, C, B, T and S. Before each Life04Gosub870 call it first sets
 * the titles and fills MatrixBuffer, because that call prints from both. Life04Boot redoes only
 * b(x,j) and z(j) for one bootstrap replicate and files its sums in that replicate's row.
 */
#include "lifetable/net_consumption.h"

#include <array>

#include "lifetable/life_table_report.h"
#include "store/flow_record.h"
#include "store/replicate_tables.h"
#include "textout/file_naming.h"
#include "textout/number_text.h"

namespace {

// Individuals with a nonzero duration in each stage, by sex code.
void count_stage_entrants(lifetabl& s) {
    // The codes are compared exactly with "F", "M" and "N". An individual with any other code
    // counts in no row, so StageEntrantsAll leaves it out too.
    const int m = s.NumStages;
    for (int k = 1; k <= 3; ++k)
        for (int j = 1; j <= m + 1; ++j) s.StageEntrants(k, j) = 0;
    for (int j = 1; j <= m; ++j) {
        for (int i = 1; i <= s.NumIndividuals; ++i) {
            if (s.Duration(i, j) == 0) continue;
            const std::string& code = s.SexCode(i);
            const int k = code == "F" ? 1 : code == "M" ? 2 : code == "N" ? 3 : 0;
            if (k != 0) s.StageEntrants(k, j) += 1;
        }
        s.StageEntrantsAll(j) = s.StageEntrants(1, j) + s.StageEntrants(2, j) + s.StageEntrants(3, j);
    }
}

void age_specific_rates(lifetabl& s) {
    const int columns = s.NumStages + 1;
    // l(x) adds s(x,j) over every column including both adult columns; s(3,1)=0.4 and s(3,2)=0.3
    // give l(3)=0.7.
    for (int x = 0; x <= s.MaxAge; ++x) {
        double l = 0;
        for (int j = 1; j <= columns; ++j) l += s.Sxj(x, j);
        s.Lx(x) = l;
    }
    s.C0 = 0;
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.AgeAxis(x) = x;
        double q = 0;
        for (int j = 1; j <= columns; ++j) q += s.Sxj(x, j) * s.Cxj(x, j);
        s.Qx(x) = q;
        // C(x) is the running sum of q, so C(MaxAge) and C0 add the same terms in the same order.
        s.Cx(x) = x == 0 ? q : s.Cx(x - 1) + q;
        s.C0 += q;
        // An age with no survivors gets k(x)=0 instead of a division by zero.
        s.Kx(x) = s.Lx(x) != 0 ? q / s.Lx(x) : 0;
    }
}

// From here on sex line 1 labels the adult columns "Female" and "Male", and
// every label is cut to its first four bytes.
void relabel_stages(lifetabl& s) {
    const int m = s.NumStages;
    for (int j = 1; j <= m + 1; ++j) s.StageName(1, j) = life_table_stage_label(s.StageName(1, j), j, m);
}

void set_titles(lifetabl& s, const char* title, const std::string& subtitle, const char* note) {
    s.TableTitle = title;
    s.TableSubtitle = subtitle;
    s.TableNote = note;
}

template <class Cell>
void fill_matrix_buffer(lifetabl& s, Cell cell) {
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j) s.MatrixBuffer(x, j) = cell(x, j);
}

// b(x,j) with z(j), the total and the matrix sum, ages outer and columns inner.
double net_consumption_matrix(lifetabl& s) {
    const int m = s.NumStages;
    for (int j = 1; j <= m + 1; ++j) s.Zj(j) = 0;
    s.NetConsumptionTotal = 0;
    double matrix_sum = 0;
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            const double b = s.Sxj(x, j) * s.Cxj(x, j);
            s.Bxj(x, j) = b;
            // Matrix B goes straight into the buffer, so life04 prints it without a separate fill.
            s.MatrixBuffer(x, j) = b;
            s.Zj(j) += b;
            s.NetConsumptionTotal += b;
            matrix_sum += b;
        }
    for (int j = 1; j <= m + 1; ++j) s.ZjOriginal(j) = s.Zj(j);
    s.PreadultNetCons = 0;
    for (int j = 1; j <= m - 1; ++j) s.PreadultNetCons += s.Zj(j);
    // Columns m and m+1 are the two adult columns; with m=4, adults are z(4)+z(5) and pre-adults
    // z(1)+z(2)+z(3).
    s.AdultNetCons = s.Zj(m + 1) + s.Zj(m);
    return matrix_sum;
}

void consumption_totals(lifetabl& s) {
    const int m = s.NumStages;
    s.CohortTotalConsumption = 0;
    // Slot m+2 takes the adult columns m and m+1, and slot m+3 the pre-adult columns 1..m-1. Both
    // are filled by the loops after the matrix pass.
    for (int j = 1; j <= m + 3; ++j) s.StageTotalConsumption(j) = 0;
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.AgeTotalConsumption(x) = 0;
        for (int j = 1; j <= m + 1; ++j) {
            s.StageTotalConsumption(j) += s.Txj(x, j);
            s.AgeTotalConsumption(x) += s.Txj(x, j);
            s.MatrixBuffer(x, j) = s.Txj(x, j);
        }
        s.CohortTotalConsumption += s.AgeTotalConsumption(x);
    }
    for (int j = 1; j <= m - 1; ++j)
        for (int x = 0; x <= s.MaxAge; ++x) s.StageTotalConsumption(m + 3) += s.Txj(x, j);
    for (int x = 0; x <= s.MaxAge; ++x) s.StageTotalConsumption(m + 2) += s.Txj(x, m) + s.Txj(x, m + 1);
}

}  // namespace

std::string life_table_stage_label(const std::string& name, int j, int m) {
    // The adult slots take fixed labels whatever their data-file names are; the cut to four bytes
    // keeps whole characters.
    if (j == m) return "Fema";
    if (j == m + 1) return "Male";
    return std::string(whole_characters_within(name, 4));
}

void life04(lifetabl& s) {
    Trace(s, "life04");
    // Counting, the rates and the relabelling all come before the first table, so every printed
    // table uses the new labels and the finished rates.
    count_stage_entrants(s);
    s.NumIndividualsCopy = s.NumIndividuals;
    age_specific_rates(s);
    relabel_stages(s);

    set_titles(s, " Age-stage-specific survival number matrix (matrix N)",
               " (N(x,j) is the survival number at each age-stage unit)",
               " Attention!  This matrix N should be exactly the same as BISSANT output.");
    fill_matrix_buffer(s, [&](int x, int j) { return static_cast<double>(s.Nxj(x, j)); });
    Life04Gosub870(s);

    set_titles(s, " Age-stage-specific consumption rate matrix (Matrix C)",
               " (C(x,j) is the mean consumption rate at each age-stage unit)", " C(x,j) = T(x,j)/N(x,j)");
    fill_matrix_buffer(s, [&](int x, int j) { return s.Cxj(x, j); });
    Life04Gosub870(s);

    set_titles(s, " Age-stage-specific net consumption rate (Matrix B)", " b(x,j) = s(x,j)*c(x,j)", " ");
    // The matrix sum adds the cells in the same order as NetConsumptionTotal and goes to the line
    // printed under matrix B.
    const double matrix_sum = net_consumption_matrix(s);
    Life04Gosub870(s);
    print_matrix_b_sum(s, matrix_sum);

    s.TableTitle = " Stage-specific net consumption rate z(j)";
    PrintStageNetConsumptionRate(s);
    s.TableTitle = " s(j): Sum of s(x,j) of each stage";
    PrintSumOfStageSxj(s);
    s.TableTitle = " Daily mean consumption rate D(j): based on z(j) and s(j)";
    PrintStageWeighingCoef(s);

    set_titles(s, " Age-stage-specific total consumption (Matrix T)",
               "  T(x,j) is the total consumption of all individuals at age unit [=n(x,j)*c(x,j)]", "");
    consumption_totals(s);
    Life04Gosub870(s);
    print_stage_total_block(s);

    s.TableTitle = " Age-stage-survival rate matrix (Matrix S)";
    s.TableSubtitle = "  S(x,j) = N(x,j)/" + signed_form(s.NumIndividuals);
    fill_matrix_buffer(s, [&](int x, int j) { return s.Sxj(x, j); });
    Life04Gosub870(s);

    print_lx_table(s);
}

void Life04Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs, LifeTableReplicateRows& rows) {
    const int m = inputs.NumStages;
    const int b = w.BootNo;
    // Ages outer, so that the columns' sums run side by side; each z(j) still
    // adds its ages in order.
    std::array<double, cap::Stage + 1> z{};
    // A cell sits at x*row+j, the same layout the workspace tables use.
    constexpr int row = cap::Stage + 1;
    const double* sxj = w.Sxj.v.data();
    const double* cxj = w.Cxj.v.data();
    double* bxj = w.Bxj.v.data();
    // b(x,j) is kept only in the workspace the store keeps.
    const bool keep = inputs.WorkspaceCells;
    for (int x = 0; x <= w.MaxAge; ++x)
        for (int j = 1; j <= m + 1; ++j) {
            const int cell = x * row + j;
            const double bx = sxj[cell] * cxj[cell];
            // b(x,j) is stored only when the workspace is kept; z(j) is always summed.
            if (keep) bxj[cell] = bx;
            z[static_cast<std::size_t>(j)] += bx;
        }
    if (keep)
        for (int j = 1; j <= m + 1; ++j) w.Zj(j) = z[static_cast<std::size_t>(j)];
    double preadult = 0;
    // The pre-adult sum takes columns 1..m-1 and the adult sum takes m and m+1, as in
    // net_consumption_matrix.
    for (int j = 1; j <= m - 1; ++j) preadult += z[static_cast<std::size_t>(j)];
    rows.BootPreadultNetCons(b) = preadult;
    for (int j = 1; j <= m + 1; ++j) rows.BootStageNetCons(b, j) = z[static_cast<std::size_t>(j)];
    rows.BootAdultNetCons(b) = z[static_cast<std::size_t>(m + 1)] + z[static_cast<std::size_t>(m)];
}
