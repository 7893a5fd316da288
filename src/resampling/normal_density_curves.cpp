#include "resampling/normal_density_curves.h"

#include <cmath>
#include <string>

#include "cohort/message_box.h"
#include "consumption/statistics_export_files.h"
#include "lifetable/sex_line.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// Written only with a standard error, as a normal density needs one.
void curve(lifetabl& s, const std::string& label, double mean, double se) {
    if (se == 0) return;
    s.CurveLabel = label;
    s.CurveMean = mean;
    s.CurveSE = se;
    WriteNormalDensityCurveForXstage(s);
}

// A stage curve also needs a mean.
void stage_curve(lifetabl& s, const std::string& label, double mean, double se) {
    if (mean != 0) curve(s, label, mean, se);
}

// P(j) of sex line `code` in the adult stage; 0 without that line.
double adult_mean_of(const lifetabl& s, const char* code) {
    const int g = sex_line_of(s, code);
    return g == 0 ? 0 : s.ConsMeanSex(g, s.NumStages);
}

RecordLine rec(lifetabl& s) {
    return record(s.files, files::Figure);
}

}  // namespace

void WriteNormalDensityCurveBegin(lifetabl& s, platform::Dialogs& dialogs) {
    const int m = s.NumStages;
    for (int j = 1; j <= m - 1; ++j)
        stage_curve(s, signed_form(j) + "-" + s.StageName(1, j), s.StageConsMean(j), s.BootPjSE(j));
    const std::string adult = signed_form(m);
    stage_curve(s, adult + "-Adult", s.StageConsMean(m), s.BootPjSE(m));
    stage_curve(s, adult + "-Female Adult", adult_mean_of(s, "F"), s.BootPjGroup1SE(m));
    stage_curve(s, adult + "-Male Adult", adult_mean_of(s, "M"), s.BootPjGroup2SE(m));
    curve(s, "C0", s.OriginalC0, s.BootSEC0);
    if (s.OriginalR0 != 0) curve(s, "Qp", s.OriginalC0 / s.OriginalR0, s.BootSEQp);
    curve(s, "Stable Predation Rate", s.Psi, s.BootSEPsi);
    curve(s, "Finite Predation Rate", s.Omega, s.BootOmegaSE);
    show_msg_box(s, dialogs, "Congratulation!", platform::ButtonsOk, "Task completed");
}

void WriteNormalDensityCurveForXstage(lifetabl& s) {
    const double mu = s.CurveMean, se = s.CurveSE;
    const double x0 = mu - 3.5 * se, x200 = mu + 3.5 * se;
    const double h = (x200 - x0) / 200;
    const double k = 1 / (se * std::sqrt(6.28318));
    for (int i = 0; i <= 200; ++i) {
        s.CurveX(i) = i * h + x0;
        const double z = (s.CurveX(i) - mu) / se;
        s.CurveDensity(i) = k * std::exp(-z * z / 2);
    }
    s.OutFile = s.BaseName + "_22_boot-" + file_name_part(s.CurveLabel) + "-Normal density.txt";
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
