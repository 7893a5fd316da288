/*
 * Writes the figure and exchange files through the Figure file slot: record-style files via rec
 * and comma-separated report-style files via rep. Each writer opens the path held in a name field
 * of the lifetabl (OutFile, AuxFileName, CxjProgFileName, TotalPredFileName), writes rows for ages
 * 0..MaxAge and closes the file. life07 sets each name just before calling the writer that reads
 * it. Most of the age-indexed files end with a row at age MaxAge+1. The loops leave their indices
 * in LoopI, LoopJ and LoopK of the lifetabl as they go.
 */
#include "consumption/figure_files.h"

#include <cmath>
#include <string>

#include "store/flow_record.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

RecordLine rec(lifetabl& s) {
    return record(s.files, files::Figure);
}
ReportLine rep(lifetabl& s) {
    return report(s.files, files::Figure);
}

void open_figure(lifetabl& s, const std::string& path) {
    s.files.open_output(files::Figure, path);
}
void close_figure(lifetabl& s) {
    s.files.close(files::Figure);
}

void project_lines(lifetabl& s) {
    rec(s).value(s.Project).end();
    rec(s).text(s.Treatment).end();
    rec(s).text(s.UserName).end();
}

double age_of(const lifetabl& s, int x) {
    // Turns a row index into an age: with TimeUnit 0.5, x = 3 is age 1.5.
    return x * s.TimeUnit;
}

// "Age," and the labels of columns 1..m+1 joined by ",", one blank after the last.
void stage_header(lifetabl& s) {
    ReportLine l = rep(s);
    l.text("Age,");
    for (int j = 1; j <= s.NumStages + 1; ++j) {
        if (j > 1) l.text(",");
        l.text(s.StageName(1, j));
    }
    l.text(" ").end();
}

// One row of a comma-separated report-style file: the age without its sign
// position, then the value of every column.
template <class ValueOf>
void age_row(lifetabl& s, double age, ValueOf value) {
    ReportLine l = rep(s);
    l.text(unsigned_form(age) + ",");
    const int columns = s.NumStages + 1;
    for (int j = 1; j <= columns; ++j) {
        s.LoopJ = j;
        l.num(value(j));
        // Every value but the last is followed by ","; the last is followed by a blank, matching
        // the header's trailing blank.
        l.text(j < columns ? "," : " ");
    }
    l.end();
}

// The age rows of an age-by-stage file and its closing row of zeros.
template <class ValueOf>
void age_stage_rows(lifetabl& s, ValueOf value) {
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.LoopI = x;
        age_row(s, age_of(s, x), [&](int j) { return value(x, j); });
    }
    // The closing row sits one time unit past the oldest age, with every column 0.
    age_row(s, age_of(s, s.MaxAge + 1), [](int) { return 0.0; });
}

}  // namespace

double three_decimal_value(double v) {
    // Only the fraction is rounded; the truncated whole part is added back unchanged.
    const double whole = std::trunc(v);
    return whole + round_decimals(v - whole, 3);
}

void Life07Gosub90(lifetabl& s) {
    open_figure(s, s.OutFile);
    project_lines(s);
    rec(s)
        .text("Age")
        .text("l(x)")
        .text("k(x)")
        .text("q(x)")
        .text("cumu. C0")
        .text("SD of k(x)")
        .text("SE of k(x)")
        .end();
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.LoopI = x;
        rec(s)
            .num(age_of(s, x))
            .num(s.Lx(x))
            .num(s.Kx(x))
            .num(s.Qx(x))
            .num(s.Cx(x))
            .num(s.KxSD(x))
            .num(s.KxSE(x))
            .end();
    }
    // The closing row holds 0 for l(x), k(x), q(x) and the k(x) spreads, but repeats Cx(MaxAge),
    // so the cumulative C0 does not fall back to zero.
    rec(s).num(age_of(s, s.MaxAge + 1)).num(0).num(0).num(0).num(s.Cx(s.MaxAge)).num(0).num(0).end();
    close_figure(s);
}

void Life07Gosub220(lifetabl& s) {
    open_figure(s, s.AuxFileName);
    rep(s).text("Age-stage predation (consumption) rate").end();
    stage_header(s);
    age_stage_rows(s, [&](int x, int j) { return three_decimal_value(s.Cxj(x, j)); });
    close_figure(s);
}

void Life07Gosub225(lifetabl& s) {
    open_figure(s, s.AuxFileName);
    rep(s).text("Age-stage net predation (consumption) rate").end();
    stage_header(s);
    age_stage_rows(s, [&](int x, int j) { return s.Bxj(x, j); });
    close_figure(s);
}

void Life07Gosub620(lifetabl& s) {
    open_figure(s, s.CxjProgFileName);
    rec(s).text("Age-stage predation rate (for life table, Ostrevan or KADRENT)").end();
    for (int j = 1; j <= s.NumStages + 1; ++j) {
        s.LoopJ = j;
        // A stage's first and last age indices are its StageAgeRange bounds rounded to the nearest
        // integer; a stage with an empty range writes no line.
        const int first = static_cast<int>(std::nearbyint(s.StageAgeRange(j, 1)));
        const int last = static_cast<int>(std::nearbyint(s.StageAgeRange(j, 2)));
        if (last < first) continue;
        ReportLine l = rep(s);
        s.LoopK = 0;  // values on the current line
        for (int x = first; x <= last; ++x) {
            s.LoopI = x;
            if (s.LoopK > 0) l.text(",");
            l.num(s.Cxj(x, j));
            // A line breaks after its fifth value only if more values follow. A range of 12 ages
            // gives lines of 5, 5 and 2, and a range of 10 gives two full lines with no empty one.
            // The end after the loop closes the last line.
            if (++s.LoopK == 5 && x < last) {
                l.end();
                s.LoopK = 0;
            }
        }
        l.end();
    }
    close_figure(s);
}

void WriteAgeTotalConsumption(lifetabl& s) {
    Trace(s, "WriteAgeTotalConsumption");
    s.OutFile = s.BaseName + AgeTotalTail;
    open_figure(s, s.OutFile);
    project_lines(s);
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.LoopI = x;
        rec(s).num(age_of(s, x)).num(s.AgeTotalConsumption(x)).end();
    }
    rec(s).num(age_of(s, s.MaxAge + 1)).num(0).end();
    close_figure(s);
}

void Life07Gosub910(lifetabl& s) {
    // The age comes from LoopI, so the caller sets LoopI before each call, as Life07Gosub860 does.
    const int x = static_cast<int>(s.LoopI);
    age_row(s, age_of(s, x), [&](int j) { return three_decimal_value(s.Txj(x, j)); });
}

void Life07Gosub860(lifetabl& s) {
    open_figure(s, s.TotalPredFileName);
    stage_header(s);
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.LoopI = x;
        Life07Gosub910(s);
    }
    // Unlike the c(x,j) and b(x,j) files, this one has no title line, and its closing row is
    // written with age_row directly.
    age_row(s, age_of(s, s.MaxAge + 1), [](int) { return 0.0; });
    close_figure(s);
}

void life07(lifetabl& s) {
    Trace(s, "life07");
    // Each file name is stored in the lifetabl just before the writer that opens it. AuxFileName
    // is set twice because both Life07Gosub220 and Life07Gosub225 read it.
    s.OutFile = s.BaseName + LxFigureTail;
    Life07Gosub90(s);
    s.AuxFileName = s.BaseName + CxjFigureTail;
    Life07Gosub220(s);
    s.AuxFileName = s.BaseName + BxjFigureTail;
    Life07Gosub225(s);
    s.CxjProgFileName = s.BaseName + CxjProgTail;
    Life07Gosub620(s);
    // WriteAgeTotalConsumption sets its own name in OutFile.
    WriteAgeTotalConsumption(s);
    s.TotalPredFileName = s.BaseName + TotalPredTail;
    Life07Gosub860(s);
}

void WriteCx(lifetabl& s) {
    s.OutFile = s.BaseName + CxFigureTail;
    open_figure(s, s.OutFile);
    project_lines(s);
    // No closing row follows the last age in this file.
    rec(s).text("Age").text("Cx (cumu. C0)").end();
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.LoopI = x;
        rec(s).num(age_of(s, x)).num(s.Cx(x)).end();
    }
    close_figure(s);
}

void WriteCxRxPx(lifetabl& s) {
    s.OutFile = s.BaseName + CxRxPxFigureTail;
    open_figure(s, s.OutFile);
    project_lines(s);
    rec(s)
        .text("Age")
        .text("Cx (cumu. C0)")
        .text("Rx (cumu. R0)")
        .text("Px (Rx/Cx)")
        .text("Wx [(LxMx)/AgeNetCon]")
        .text("Gx [AgeNetCon/(LxMx)]")
        .end();
    for (int x = 0; x <= s.MaxAge; ++x) {
        s.LoopI = x;
        const double q = s.Qx(x), lm = s.LxMx(x);
        // An age with a negative q(x) or l(x)m(x) writes no row at all. Otherwise q = 0.4 and
        // l(x)m(x) = 0.2 give Wx = 0.5 and Gx = 2.
        if (q < 0 || lm < 0) continue;
        RecordLine l = rec(s);
        l.num(age_of(s, x)).num(s.Cx(x)).num(s.Rx(x)).num(s.Px(x));
        if (q > 0)
            l.num(lm / q);
        else
            l.text("-");
        if (lm > 0)
            l.num(q / lm);
        else
            l.text("-");
        l.end();
    }
    close_figure(s);
}
