/*
 * Writes normal density curves from the store's bootstrap S.E.s. curves builds the list of stage
 * means and estimates. WriteNormalDensityCurveBegin passes each writable entry through the
 * CurveLabel, CurveMean and CurveSE cells to WriteNormalDensityCurveForXstage, which tabulates the
 * curve and writes its file. normal_density_file_tails walks the same list, so its names match the
 * written files.
 */
#include "resampling/normal_density_curves.h"

#include <cmath>
#include <string>
#include <vector>

#include "cohort/message_box.h"
#include "consumption/statistics_export_files.h"
#include "lifetable/sex_line.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// P(j) of sex line `code` in the adult stage; 0 without that line.
double adult_mean_of(const lifetabl& s, const char* code) {
    // sex_line_of gives 0 when no line has that code, and 0 then marks the mean as absent.
    const int g = sex_line_of(s, code);
    return g == 0 ? 0 : s.ConsMeanSex(g, s.NumStages);
}

RecordLine rec(lifetabl& s) {
    return record(s.files, files::Figure);
}

// One curve of the list, and whether it has a density to write: a standard
// error (every replicate the same gives none), for a stage also a mean, for
// Qp an observed R0.
struct Curve {
    std::string label;
    double mean = 0, se = 0;
    bool written = false;
};

std::vector<Curve> curves(const lifetabl& s) {
    std::vector<Curve> list;
    const auto stage = [&list](std::string label, double mean, double se) {
        // A stage curve needs both a nonzero S.E. and a nonzero mean to be written.
        list.push_back({std::move(label), mean, se, se != 0 && mean != 0});
    };
    const auto estimate = [&list](std::string label, double mean, double se, bool has_value = true) {
        // An estimate curve needs a nonzero S.E. and, only where has_value is passed as false,
        // nothing more: that case then makes it unwritten.
        list.push_back({std::move(label), mean, se, se != 0 && has_value});
    };
    const int m = s.NumStages;
    for (int j = 1; j <= m - 1; ++j)
        stage(signed_form(j) + "-" + s.StageName(1, j), s.StageConsMean(j), s.BootPjSE(j));
    const std::string adult = signed_form(m);
    stage(adult + "-Adult", s.StageConsMean(m), s.BootPjSE(m));
    stage(adult + "-Female Adult", adult_mean_of(s, "F"), s.BootPjGroup1SE(m));
    stage(adult + "-Male Adult", adult_mean_of(s, "M"), s.BootPjGroup2SE(m));
    estimate("C0", s.OriginalC0, s.BootSEC0);
    const bool r0 = s.OriginalR0 != 0;
    // Qp divides only when R0 is nonzero; otherwise its mean is 0 and the curve is marked
    // unwritten.
    estimate("Qp", r0 ? s.OriginalC0 / s.OriginalR0 : 0, s.BootSEQp, r0);
    estimate("Stable Predation Rate", s.Psi, s.BootSEPsi);
    estimate("Finite Predation Rate", s.Omega, s.BootOmegaSE);
    return list;
}

std::string curve_file_tail(const std::string& label) {
    return "_22_boot-" + file_name_part(label) + "-Normal density.txt";
}

}  // namespace

void WriteNormalDensityCurveBegin(lifetabl& s, platform::Dialogs& dialogs) {
    for (const Curve& c : curves(s)) {
        if (!c.written) continue;
        // The cells are set because the writer reads its input from them, and they are left
        // holding the last curve written.
        s.CurveLabel = c.label;
        s.CurveMean = c.mean;
        s.CurveSE = c.se;
        WriteNormalDensityCurveForXstage(s);
    }
    show_msg_box(s, dialogs, "Congratulation!", platform::ButtonsOk, "Task completed");
}

std::vector<std::string> normal_density_file_tails(const lifetabl& s) {
    std::vector<std::string> tails;
    for (const Curve& c : curves(s)) tails.push_back(curve_file_tail(c.label));
    return tails;
}

void WriteNormalDensityCurveForXstage(lifetabl& s) {
    const double mu = s.CurveMean, se = s.CurveSE;
    // Example: mu 10 and se 2 give x0 = 3 and x200 = 17.
    const double x0 = mu - 3.5 * se, x200 = mu + 3.5 * se;
    // In that example h = 0.07, and point 100 lands on mu, where the density is k.
    const double h = (x200 - x0) / 200;
    // 6.28318 approximates 2π, so k is the peak height 1/(se·√(2π)) of the normal density.
    const double k = 1 / (se * std::sqrt(6.28318));
    for (int i = 0; i <= 200; ++i) {
        s.CurveX(i) = i * h + x0;
        const double z = (s.CurveX(i) - mu) / se;
        s.CurveDensity(i) = k * std::exp(-z * z / 2);
    }
    // The name is built from the same tail that normal_density_file_tails lists.
    s.OutFile = s.BaseName + curve_file_tail(s.CurveLabel);
    s.files.open_output(files::Figure, s.OutFile, OutputMode::WholeOnClose);
    rec(s).value(s.Project).end();
    rec(s).text(s.UserName).end();
    rec(s).text(s.Treatment).end();
    rec(s).text("Bootstrap number =").num(s.BootCount).end();
    rec(s).text("Mean of " + s.CurveLabel + ":").num(mu).text("SE:").num(se).end();
    rec(s).text("Total number of effective bootstrap =").num(s.BootCount).end();
    rec(s).text("Bootstrap sample size =").num(s.BootSampleSize).end();
    rec(s).text("i").text(s.CurveLabel).text("density").end();
    for (int i = 0; i <= 200; ++i) rec(s).num(i).num(s.CurveX(i)).num(s.CurveDensity(i)).end();
    s.files.close_output(files::Figure);
}
