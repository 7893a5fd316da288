#include "lifetable/replicate_c0.h"

#include "store/flow_record.h"
#include "store/replicate_tables.h"

namespace {

// C0 of the age-stage table in `w`; with `keep_ages` also q(x), k(x) (over
// the given l(x)) and the ages, which only a kept workspace shows.
void net_consumption_by_age(ReplicateWorkspace& w, const Vec<double, cap::Age>& lx, int m,
                            bool keep_ages = true) {
    constexpr int row = cap::Stage + 1;
    const double* sxj = w.Sxj.v.data();
    const double* cxj = w.Cxj.v.data();
    double c0 = 0;
    for (int x = 0; x <= w.MaxAge; ++x) {
        double q = 0;
        for (int j = 1; j <= m + 1; ++j) q += sxj[x * row + j] * cxj[x * row + j];
        if (keep_ages) {
            w.AgeAxis(x) = x;
            w.Qx(x) = q;
            w.Kx(x) = lx(x) != 0 ? q / lx(x) : 0;
        }
        c0 += q;
    }
    w.C0 = c0;
}

}  // namespace

void life05(lifetabl& s) {
    Trace(s, "life05");
    net_consumption_by_age(s.workspace(), s.Lx, s.NumStages);
    if (s.JackIndex > 0) {
        const int i = s.JackIndex;
        const int n = s.JackN;
        s.JackC0(i) = s.C0;
        // Leaving out an individual that ate nothing leaves the total
        // consumption as it was, so its pseudo-value N C0 - (N - 1) C0(-i)
        // is 0 but for the rounding of the two C0 sums: exactly 0.
        s.PseudoC0(i) = s.JackLeftOutAteNothing ? 0 : n * s.C0Full - (n - 1) * s.JackC0(i);
    } else {
        s.C0Full = s.C0;
    }
}

void Life05Boot(ReplicateWorkspace& w, const ReplicateInputs& inputs, LifeTableReplicateRows& rows) {
    net_consumption_by_age(w, inputs.Lx, inputs.NumStages, inputs.WorkspaceCells);
    if (w.BootNo > 0) rows.BootC0(w.BootNo) = w.C0;
}
