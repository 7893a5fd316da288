/*
 * Reads the companion program's SASD file, no. 10 or no. 10A, and derives P(x), Psi, Omega and ln
 * Omega from it. File no. 10 also gives the females' periods and the consumption in each. Each
 * command runs choose_and_read, checks the output names, and only then lets keep replace the
 * store's tables, so a cancel, a refusal or a declined overwrite changes nothing. The calculations
 * follow keep in a fixed order, because each reads what the one before it stored. Result files are
 * written on files::Sasd only after choose_and_read has closed the input file there.
 */
#include "resampling/finite_predation_rate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cohort/command_outputs.h"
#include "cohort/message_box.h"
#include "consumption/figure_files.h"
#include "lifetable/descriptive.h"
#include "platform/program_end.h"
#include "resampling/companion_messages.h"
#include "resampling/sasd_file.h"
#include "store/flow_record.h"
#include "textout/missing_statistic.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// Shown when the SASD file's cohort size differs from the cohort's; the program then ends.
const char* const SizeDiffersTitle = "Error in life table SASD file.";
const char* const SizeDiffersText =
    "1. Make sure the individual number is the same as life table data. 2. Make sure the duration of each "
    "stage of each individual "
    "in predation rate data file is the same as in the life table data file. 3. Make sure no coding errors "
    "(no extra double quote sign).";
const char* const RateTitle = "Finit predation rate";
constexpr const char* kRateReportTail = "_0A_Finite_Predation_Rate_etc.txt";
constexpr const char* kRateFileTail = "_Finite_Predation_Rate.txt";

// The names the command writes after the SASD file at `path` was read,
// checked before it writes the first of them (the file read is spared).
bool rate_files_may_be_written(lifetabl& s, platform::Dialogs& dialogs, const std::string& path,
                               std::vector<std::string> tails) {
    // Each entry is a full name: BaseName "c1" with kRateFileTail gives
    // "c1_Finite_Predation_Rate.txt".
    OutputPlan plan{"The finite predation rate", {}};
    for (const std::string& tail : tails) plan.written.push_back(s.BaseName + tail);
    return outputs_may_be_written(s, dialogs, RateTitle, plan, {{"the SASD file", path}});
}

// Pairs each file form with the title of its open dialog.
struct FormOf {
    SasdForm form;
    const char* dialog_title;
};
const FormOf No10{SasdForm::No10, "Open SASD file no. 10 of the life table (_10_SASD....txt)"};
const FormOf No10A{SasdForm::No10A, "Open SASD file no. 10A of the life table (_10A_SASD....txt)"};

// The file chosen and read, or nothing when the user cancelled or the file
// was refused (with its box). A cohort size other than the cohort's shows
// its box and ends the program.
std::unique_ptr<SasdFileContent> choose_and_read(lifetabl& s, platform::Dialogs& dialogs, const FormOf& f,
                                                 std::string& path) {
    // An empty path means the user cancelled, so no box is shown.
    path = dialogs.open_file(f.dialog_title, "");
    if (path.empty()) return nullptr;
    try {
        InputFile& in = s.files.open_input(files::Sasd, path);
        // The file is parsed whole into its own SasdFileContent, so the store is not touched while
        // reading.
        auto content = read_sasd_file(in, s, f.form);
        s.files.close(files::Sasd);
        return content;
    } catch (const NotRegularFile& e) {
        // "Nothing has changed" holds because keep runs only after a non-null return.
        show_msg_box(s, dialogs, std::string(e.what()) + "\nNothing has changed.", platform::ButtonsOk,
                     sasd_messages::kTitle);
    } catch (const FileError&) {
        s.files.close(files::Sasd);
        show_msg_box(s, dialogs, sasd_messages::cannot_open(path), platform::ButtonsOk,
                     sasd_messages::kTitle);
    } catch (const SasdFileFault& e) {
        s.files.close(files::Sasd);
        show_msg_box(s, dialogs, sasd_messages::refusal(e.line(), path, e.fault()), platform::ButtonsOk,
                     sasd_messages::kTitle);
    } catch (const SasdCohortSizeDiffers&) {
        s.files.close(files::Sasd);
        show_msg_box(s, dialogs, SizeDiffersText, platform::ButtonsOk, SizeDiffersTitle);
        // The file is already closed and the box shown before the program ends.
        throw platform::ProgramEnd{"the SASD file is of another cohort"};
    }
    // Reached after the three refusals that show a box and do not end the program.
    return nullptr;
}

// The file's values replace those of any file read before, whole tables.
void keep(lifetabl& s, const SasdFileContent& c, const std::string& path, SasdForm form) {
    // Every table is replaced whole, so nothing of an earlier file survives.
    s.SASDFile = path;
    s.Lambda = c.Lambda;
    s.SASDLayout = c.SASDLayout;
    s.SASD = c.SASD;
    s.NLifeTable = c.NLifeTable;
    s.NumSASDRecords = c.NumSASDRecords;
    s.SASDSex = c.SASDSex;
    s.SASDDeathAge = c.SASDDeathAge;
    s.Fecundity = c.Fecundity;
    s.TPOP = c.TPOP;
    s.LastOviAge = c.LastOviAge;
    s.PostP = c.PostP;
    // These four are cleared so that values from an earlier file cannot be printed against this
    // one.
    s.OviP.clear();
    s.TPOPCon.clear();
    s.OviCon.clear();
    s.PostCon.clear();
    // Only no. 10A carries R(x), so after a no. 10 file Rx keeps the values of the last no. 10A
    // read.
    if (form == SasdForm::No10A) s.Rx = c.Rx;
}

// P(x) = R(x)/C(x) where C(x) is not 0; elsewhere P(x) keeps its value.
void conversion_rate(lifetabl& s) {
    // Ages start at 1, so P(0) is never set here. For example, R = 6 and C = 3 give P = 2; where C
    // = 0, the old P(x) stays.
    for (int x = 1; x <= s.MaxAge; ++x)
        if (s.Cx(x) != 0) s.Px(x) = s.Rx(x) / s.Cx(x);
}

// Adds onto SumSASDxCxj and sum_of_c without clearing them, so the caller zeroes them first. Stage
// column NumStages + 1 is included.
void add_stable_products(lifetabl& s, double& sum_of_c) {
    for (int x = 0; x <= s.MaxAge; ++x)
        for (int j = 1; j <= s.NumStages + 1; ++j) {
            s.SASDxCxj(x, j) = s.Cxj(x, j) * s.SASD(x, j);
            s.SumSASDxCxj += s.SASDxCxj(x, j);
            sum_of_c += s.Cxj(x, j);
        }
}

void predation_rates(lifetabl& s) {
    // Zeroed here because add_stable_products only adds.
    s.SumSASDxCxj = 0;
    double unused = 0;
    // The sum of c(x,j) is not needed here and is discarded.
    add_stable_products(s, unused);
    s.Psi = s.SumSASDxCxj;
    s.Omega = s.Lambda * s.Psi;
    // ln Omega needs Omega > 0. Otherwise it is stored as 0, and rate_lines prints it as a missing
    // statistic. For example, lambda 1.2 and Psi 10 give Omega 12 and ln Omega about 2.4849.
    s.IntrinsicPredationRate = s.Omega > 0 ? std::log(s.Omega) : 0;
}

// A female counted in the periods and their statistics: coded "F" in the
// SASD file and with eggs laid.
bool reproductive(const lifetabl& s, int i) {
    return s.SASDSex(i) == "F" && s.Fecundity(i) != 0;
}

// R(v): the age rounded to a whole number, ties to even.
double rounded_age(double v) {
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(v);
}

// The consumption of individual i on the age indices from..to, within the
// days the data file recorded for it (0 to its life length less one).
double consumption_between(const lifetabl& s, int i, double from, double to) {
    // The window is clipped to days 0..IndivLastAge−1. With IndivLastAge 10, a window from −1 to
    // 12 sums days 0..9, and a window with from above to sums 0.
    const double last_day = s.IndivLastAge(i) - 1;
    double sum = 0;
    for (double x = std::max(from, 0.0); x <= std::min(to, last_day); ++x)
        sum += s.DailyConsumption(i, static_cast<long long>(x));
    return sum;
}

// TPOP + OviP + PostP = the age at death. The consumption windows take the
// file's ages as age indices: before the first egg (from the first day on),
// from the first to the last egg, and after the last egg.
void female_periods(lifetabl& s) {
    // Reset here because each call recounts the females.
    s.NumReproFemales = 0;
    const double T = s.TimeUnit;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        if (!reproductive(s, i)) continue;
        // With T = 1, TPOP 10, last egg at 20 and death at 30: PostP = 30 − 20 − 1 = 9 and OviP =
        // 20 − 10 + 1 = 11, and 10 + 11 + 9 = 30.
        s.PostP(i) = s.SASDDeathAge(i) - s.LastOviAge(i) - T;
        s.OviP(i) = s.LastOviAge(i) - s.TPOP(i) + T;
        s.NumReproFemales += 1;
        // In the same example the windows are days 0..9, 10..20 and 21..30, the last one clipped
        // to the individual's last recorded day.
        s.TPOPCon(i) = consumption_between(s, i, 0, rounded_age(s.TPOP(i) - 1));
        s.OviCon(i) = consumption_between(s, i, rounded_age(s.TPOP(i)), rounded_age(s.LastOviAge(i)));
        s.PostCon(i) =
            consumption_between(s, i, rounded_age(s.LastOviAge(i) + 1), rounded_age(s.SASDDeathAge(i)));
    }
}

void store_summary(const descriptive::Tally& t, double& sum, double& sumsq, double& mean, double& var,
                   double& sd, double& se) {
    const descriptive::Summary r = t.summary();
    // Sum and sum of squares come from the tally itself; the other four come from its summary.
    sum = t.sum();
    sumsq = t.sumsq();
    mean = r.mean;
    var = r.var;
    sd = r.sd;
    se = r.se;
}

// ---- result files ----

ReportLine out(lifetabl& s) {
    return report(s.files, files::Sasd);
}

void open_result(lifetabl& s, const char* suffix) {
    // OutFile is set before opening, so it names the result file being written.
    s.OutFile = s.BaseName + suffix;
    s.files.open_output(files::Sasd, s.OutFile);
}

// Project, Treatment and UserName in record style, from `column` on.
void project_lines(lifetabl& s, int column) {
    out(s).col(column);
    record(s.files, files::Sasd).value(s.Project).end();
    out(s).col(column);
    record(s.files, files::Sasd).text(s.Treatment).end();
    out(s).col(column);
    record(s.files, files::Sasd).text(s.UserName).end();
}

// Finite rate, Psi, Omega and ln Omega, from `column` on.
void rate_lines(lifetabl& s, int column) {
    out(s).col(column).text("Finite rate =").num(s.Lambda).end();
    out(s).col(column).text("Psi =").num(s.Psi).end();
    out(s).col(column).text("Finite Predation Rate =").num(s.Omega).end();
    ReportLine l = out(s);
    l.col(column).text("Intrinsic Predation Rate =");
    // Prints the value only when Omega > 0, so it matches the 0 stored in predation_rates.
    statistic(l, s.Omega > 0, s.IntrinsicPredationRate).end();
}

// The six value columns, one under each heading of the female table.
constexpr int kColumns[] = {15, 25, 40, 50, 60, 70};

void rule(lifetabl& s, char c) {
    out(s).col(5).text(std::string(75, c)).end();
}

// One statistics line: six values rounded to 2 decimals, each printed only
// when there are at least `needed` reproductive females.
void statistics_line(lifetabl& s, const char* label, int needed, const double (&v)[6]) {
    ReportLine l = out(s);
    l.col(5).text(label);
    // The Mean line needs at least 1 female; the SD and SE lines need at least 2, or their cells
    // print as missing.
    const bool defined = s.NumReproFemales >= needed;
    for (int k = 0; k < 6; ++k) {
        l.col(kColumns[k]);
        statistic(l, defined, round_decimals(v[k], 2));
    }
    l.end();
}

void write_female_table(lifetabl& s) {
    out(s).text("    ").end();
    rule(s, '=');
    out(s)
        .col(5)
        .text("Ind.")
        .col(15)
        .text("TPOP")
        .col(25)
        .text("TPOPCon")
        .col(40)
        .text("OviP")
        .col(50)
        .text("OviCon")
        .col(60)
        .text("PostP")
        .col(70)
        .text("PostCon")
        .end();
    rule(s, '-');
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        if (s.SexCode(i) != "F" || s.Fecundity(i) == 0) continue;
        out(s)
            .col(5)
            .num(i)
            .col(15)
            .num(s.TPOP(i))
            .col(25)
            .num(s.TPOPCon(i))
            .col(40)
            .num(s.OviP(i))
            .col(50)
            .num(round_decimals(s.OviCon(i), 2))
            .col(60)
            .num(s.PostP(i))
            .col(70)
            .num(s.PostCon(i))
            .end();
    }
    rule(s, '-');
    ReportLine count = out(s);
    count.col(5).text("n");
    // The same count is repeated under each of the six columns.
    for (int c : kColumns) count.col(c).num(s.NumReproFemales);
    count.end();
    rule(s, '-');
    statistics_line(s, "Mean", 1,
                    {s.TPOPMean, s.TPOPConMean, s.OviPMean, s.OviConMean, s.PostPMean, s.PostConMean});
    rule(s, '-');
    statistics_line(s, "SD", 2, {s.TPOPSD, s.TPOPConSD, s.OviPSD, s.OviConSD, s.PostPSD, s.PostConSD});
    rule(s, '-');
    statistics_line(s, "SE", 2, {s.TPOPSE, s.TPOPConSE, s.OviPSE, s.OviConSE, s.PostPSE, s.PostConSE});
    rule(s, '-');
    for (const char* note :
         {"TPOP: total preoviposition period.", "TPOPCon: Total consumption during TPOP.",
          "OviP: Oviposition period.", "OviCon: Total consumption during oviposition period.",
          "PostP: Post oviposition period.", "PostCon: Total consumption during post oviposition period."})
        out(s).col(5).text(note).end();
}

void write_0A(lifetabl& s) {
    // The order of the sections is the order they appear in the report.
    open_result(s, kRateReportTail);
    project_lines(s, 5);
    rate_lines(s, 5);
    write_female_table(s);
    s.files.close_output(files::Sasd);
}

void write_finite_rate_file(lifetabl& s) {
    open_result(s, kRateFileTail);
    project_lines(s, 1);
    rate_lines(s, 1);
    s.files.close_output(files::Sasd);
}

// The box both readers end with, and the P(x) button.
void announce(lifetabl& s, platform::Dialogs& dialogs, platform::FormState& form1) {
    show_msg_box(s, dialogs, "Psi =" + plain_form(s.Psi) + ".  Finite predation rate =" + plain_form(s.Omega),
                 platform::ButtonsOk, RateTitle);
    // Command18 is enabled only when a file was read and its results written.
    form1.at("Command18").enabled = true;
}

}  // namespace

bool ReadDataFileForSASD2(lifetabl& s, platform::Dialogs& dialogs, platform::FormState& form1) {
    Trace(s, "ReadDataFileForSASD2");
    std::string path;
    const std::unique_ptr<SasdFileContent> content = choose_and_read(s, dialogs, No10, path);
    // Returning here, before keep, leaves the store as it was.
    if (!content || !rate_files_may_be_written(s, dialogs, path, {CxFigureTail, kRateReportTail}))
        return false;
    keep(s, *content, path, SasdForm::No10);
    // P(x) is computed before WriteCx and uses Rx from the last no. 10A file, or 0 before one.
    conversion_rate(s);
    WriteCx(s);
    predation_rates(s);
    // Must come before the statistics, which read the periods and consumption stored here.
    female_periods(s);
    CalculateMeanSEofAPOPandTPOPConsume(s);
    write_0A(s);
    announce(s, dialogs, form1);
    return true;
}

bool ReadDataFileForSASD(lifetabl& s, platform::Dialogs& dialogs, platform::FormState& form1) {
    Trace(s, "ReadDataFileForSASD");
    std::string path;
    const std::unique_ptr<SasdFileContent> content = choose_and_read(s, dialogs, No10A, path);
    // File no. 10A needs only the rate file.
    if (!content || !rate_files_may_be_written(s, dialogs, path, {kRateFileTail})) return false;
    keep(s, *content, path, SasdForm::No10A);
    // P(x) uses the R(x) that keep has just copied from this file.
    conversion_rate(s);
    predation_rates(s);
    write_finite_rate_file(s);
    announce(s, dialogs, form1);
    return true;
}

void CalculateMeanSEofAPOPandTPOPConsume(lifetabl& s) {
    Trace(s, "CalculateMeanSEofAPOPandTPOPConsume");
    // Each tally gets one value per reproductive female, so n is the same for all six.
    descriptive::Tally tpop, tpopcon, ovip, ovicon, postp, postcon;
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        if (!reproductive(s, i)) continue;
        tpop.add(s.TPOP(i));
        tpopcon.add(s.TPOPCon(i));
        ovip.add(s.OviP(i));
        ovicon.add(s.OviCon(i));
        postp.add(s.PostP(i));
        postcon.add(s.PostCon(i));
    }
    store_summary(tpop, s.TPOPSum, s.TPOPSumSq, s.TPOPMean, s.TPOPVar, s.TPOPSD, s.TPOPSE);
    store_summary(tpopcon, s.TPOPConSum, s.TPOPConSumSq, s.TPOPConMean, s.TPOPConVar, s.TPOPConSD,
                  s.TPOPConSE);
    store_summary(ovip, s.OviPSum, s.OviPSumSq, s.OviPMean, s.OviPVar, s.OviPSD, s.OviPSE);
    store_summary(ovicon, s.OviConSum, s.OviConSumSq, s.OviConMean, s.OviConVar, s.OviConSD, s.OviConSE);
    store_summary(postp, s.PostPSum, s.PostPSumSq, s.PostPMean, s.PostPVar, s.PostPSD, s.PostPSE);
    store_summary(postcon, s.PostConSum, s.PostConSumSq, s.PostConMean, s.PostConVar, s.PostConSD,
                  s.PostConSE);
}

void CalculateAPOPandTPOPConsume(lifetabl& s) {
    Trace(s, "CalculateAPOPandTPOPConsume");
    // Adds onto both SumSASDxCxj and SumCxj without clearing them first.
    add_stable_products(s, s.SumCxj);
}
