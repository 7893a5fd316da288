/*
 * Writes four input files for simulation programs through one routine, write_file, which a Program
 * value steers. Each call opens file Figure under BaseName plus a suffix and writes a header, the
 * stage table, growth and development blocks and an initial population. Settings that only some
 * programs get follow, and then the file is closed. BlockWriter formats one stage's rates per call
 * and holds only its program choice, so blocks appear in call order.
 */
#include "cohort/companion_input_files.h"

#include <cmath>
#include <functional>

#include "store/lifetabl.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

enum class Program { Predator, Prey, Kadrent, Lisbrane };

// How a value block ends its lines: a blank before the line end of a line
// ended by the count, and of the line ended at the stage's end.
struct LineEnds {
    bool count_blank = true;
    bool stage_blank = true;
};

class BlockWriter {
   public:
    // The predator file writes numbers with num, five per line; the other programs write text of
    // values rounded to 4 decimals, ten per line.
    BlockWriter(lifetabl& s, Program program)
        : s_(s), predator_(program == Program::Predator), per_line_(predator_ ? 5 : 10) {}

    // Values v(x) for the ages first..last (whole numbers of a stage's age range).
    void block(double first, double last, const std::function<double(int)>& v, LineEnds ends) {
        ReportLine line = report(s_.files, files::Figure);
        // Age bounds are doubles in the table and are rounded to whole ages. When last rounds
        // below first, no value is written and only the closing line end is.
        const int from = static_cast<int>(std::nearbyint(first));
        const int to = static_cast<int>(std::nearbyint(last));
        int on_line = 0;
        for (int x = from; x <= to; ++x) {
            if (predator_)
                line.num(v(x));
            else
                line.text(unsigned_form(round_decimals(v(x), 4)));
            // Worked case, ten per line, ages 0..11: values 0..9 share one line joined by "," and
            // it ends after the tenth with no comma; 10 and 11 form the next line, ended after the
            // loop. When the count is a whole multiple of per_line_, the line ended after the loop
            // holds no value.
            if (++on_line == per_line_) {
                end(line, ends.count_blank);
                on_line = 0;
            } else if (x < to) {
                line.text(",");
            }
        }
        end(line, ends.stage_blank);
    }

   private:
    static void end(ReportLine& line, bool blank) {
        if (blank) line.text(" ");
        line.end();
    }
    lifetabl& s_;
    bool predator_;
    int per_line_;
};

void description(lifetabl& s, const std::string& text) {
    record(s.files, files::Figure).text(text).end();
}

void stage_table(lifetabl& s, Program program) {
    const int m = s.NumStages;
    const bool simulation = program == Program::Kadrent || program == Program::Lisbrane;
    if (program == Program::Kadrent)
        description(
            s,
            "Description: next lines are age intervals, stage name, weighing coefficient,density-dependent "
            "mortality");
    else if (program == Program::Lisbrane)
        description(s, "Description: next lines are age intervals, stage name, weighing coefficient");
    else
        description(s,
                    "Description: next lines are age intervals, stage name, vulnerability, susceptibility");
    for (int j = 1; j <= m + 1; ++j) {
        RecordLine line = record(s.files, files::Figure);
        // Each row holds a stage's two age bounds and its label from the first sex line, for
        // stages 1..m+1 with the male adults last.
        line.num(s.StageAgeRange(j, 1)).num(s.StageAgeRange(j, 2)).text(s.StageName(1, j));
        // Stage 1 gets its own pair of coefficients in both branches, and every other stage shares
        // the second pair.
        if (simulation)
            line.num(j == 1 ? .1 : .5).num(j == 1 ? .2 : .8);
        else
            line.num(j == 1 ? 0 : 1).num(j == 1 ? 0 : .5);
        line.end();
    }
}

void kadrent_settings(lifetabl& s) {
    const int m = s.NumStages;
    // Writes one value per stage 1..m+1, comma-separated with none after the last, the first stage
    // taking `first`. It takes the line by value and ends it.
    auto stage_values = [&](ReportLine line, double first, double others) {
        for (int j = 1; j <= m + 1; ++j) {
            line.num(j == 1 ? first : others);
            if (j <= m) line.text(",");
        }
        line.end();
    };
    description(s, "Description: there is one weakness factor");
    record(s.files, files::Figure).num(1).end();
    description(s, "Description: Weakness factor and the weakness coefficients for each stage.");
    stage_values(report(s.files, files::Figure).text("Rainfall").text(","), 0, .5);
    description(s, "Description: i,j,k,l for the economical threshold equation y=i+j*x+k*(x^L)");
    record(s.files, files::Figure).num(1).num(1).num(1).num(1).end();
    description(s, "Description: Density-dependent mortality coefficient for density below K and over K");
    record(s.files, files::Figure).num(.2).num(1).end();
    description(s, "Description: number of treatment = 1");
    record(s.files, files::Figure).num(1).end();
    description(s, "Description: first treatment at 10th day");
    record(s.files, files::Figure).num(10).end();
    description(s, "Description: Critical cumulative insect day is on 15th day");
    record(s.files, files::Figure).num(15).end();
    description(
        s,
        "Description: Code treatment is DDT, effective duration is one day, interval to next treatment is 5 "
        "days");
    record(s.files, files::Figure).text("DDT").num(1).num(5).end();
    description(s, "Description: stage mortality due to treatment");
    stage_values(report(s.files, files::Figure), 0, .9);
    description(s, "Description: time interval between treatment and sampling");
    record(s.files, files::Figure).num(7).end();
    description(s, "Description: Sampling stage 1 to " + signed_form(m));
    record(s.files, files::Figure).num(m).num(m + 1).end();
}

void write_file(lifetabl& s, Program program, const char* suffix) {
    const int m = s.NumStages;
    // AuxFileName keeps the name written last, so after one of the four writers it holds that
    // writer's file.
    s.AuxFileName = s.BaseName + suffix;
    s.files.open_output(files::Figure, s.AuxFileName);

    description(s, "Description: the next three lines are project, Treatment and user name.");
    record(s.files, files::Figure).value(s.Project).end();
    record(s.files, files::Figure).text(s.Treatment).end();
    record(s.files, files::Figure).text(s.UserName).end();
    description(s, "Description: Last age group is " + signed_form(s.MaxAge) + ", number of stages is " +
                       signed_form(m + 1));
    // The stage count written is m+1 because the male adults count as a stage of their own here.
    report(s.files, files::Figure).text(unsigned_form(s.MaxAge)).text(",").text(unsigned_form(m + 1)).end();
    stage_table(s, program);

    BlockWriter blocks(s, program);
    const bool lisbrane = program == Program::Lisbrane;
    description(s, "Description: the next lines are the growth rates for each stage.");
    // Only the Lisbrane file drops the blank before every line end of the growth blocks.
    const LineEnds growth = lisbrane ? LineEnds{false, false} : LineEnds{};
    for (int j = 1; j <= m + 1; ++j)
        blocks.block(
            s.StageAgeRange(j, 1), s.StageAgeRange(j, 2), [&](int x) { return s.Gxj(x, j); }, growth);

    description(s, "Description: next lines are developmental rates");
    // Every program keeps the blank at the stage's end of a development block; Lisbrane drops it
    // only at the count-ended lines.
    const LineEnds development{!lisbrane, true};
    for (int j = 1; j <= m - 1; ++j)
        blocks.block(
            s.StageAgeRange(j, 1), s.StageAgeRange(j, 2), [&](int x) { return s.Dxj(x, j); }, development);
    // The last pre-adult stage also passes into the male adults: column m of
    // d(x,j) over its age range; its final line ends without the blank.
    blocks.block(
        s.StageAgeRange(m - 1, 1), s.StageAgeRange(m - 1, 2), [&](int x) { return s.Dxj(x, m); },
        LineEnds{development.count_blank, false});

    if (program == Program::Predator) {
        description(
            s,
            "Description: the next lines are the consumption (predation or parasitism) rates for each "
            "stage.");
        // Consumption rates are a constant 1 for every age of every stage, written with default
        // line ends for the user to edit.
        for (int j = 1; j <= m + 1; ++j)
            blocks.block(
                s.StageAgeRange(j, 1), s.StageAgeRange(j, 2), [](int) { return 1.0; }, LineEnds{});
    }

    description(s, "Description: next lines are initial population structure, end with 0,0,0");
    // One population line is written, then the 0,0,0 line that ends the list.
    record(s.files, files::Figure).num(0).num(1).num(10).end();
    record(s.files, files::Figure).num(0).num(0).num(0).end();

    if (program == Program::Kadrent) kadrent_settings(s);
    if (lisbrane) {
        description(
            s,
            "Description: next line is the density-dependent mortality probability for density before K "
            "and over K");
        record(s.files, files::Figure).num(.2).num(1).end();
    }
    s.files.close(files::Figure);
}

}  // namespace

void WritePredatorDataFile(lifetabl& s) {
    write_file(s, Program::Predator, "_predator.txt");
}

void WritePreyDataFile(lifetabl& s) {
    write_file(s, Program::Prey, "_prey.txt");
}

void WriteDataFileForKADRENT(lifetabl& s) {
    write_file(s, Program::Kadrent, "_KADRENT.txt");
}

void WriteDatafileForLisbrane(lifetabl& s) {
    write_file(s, Program::Lisbrane, "_Lisbrane.txt");
}
