/*
 * Writes the data file's cohort with every time unit split into TimeUnitFactor new ones. The
 * header goes out first through write_derived_header. Then each individual gets a duration line
 * from write_durations and, for each of its stages, the value lines from write_block. stages_read
 * and block_places decide how much of Duration and ConsumeOriginal is read. split_limit_fault
 * applies the same counts to tell beforehand whether the result could be read back;
 * WriteOneTimeToXTimeUnit itself does not run that check.
 */
#include "cohort/time_unit_split.h"

#include <cmath>

#include "cohort/data_file_fields.h"
#include "cohort/derived_data_file.h"
#include "cohort/message_box.h"
#include "store/flow_record.h"
#include "store/lifetabl.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// Fields of stage j's block to look at: |d| + 1 rounded, ties to even.
long block_places(double d) {
    // Example: a duration of 3 or -3 gives 4 places, three days plus the marker.
    return static_cast<long>(std::nearbyint(std::fabs(d) + 1));
}

// Daily values of stage j's block of individual i, up to its -1.
long values_in_block(const lifetabl& s, int i, int j) {
    long count = 0;
    const long places = block_places(s.Duration(i, j));
    // Fields below -1 take a place but are not counted; a block cut at cap::Field counts only what
    // fits.
    for (long k = 1; k <= places && k <= cap::Field; ++k) {
        const double v = s.ConsumeOriginal(i, j, k);
        if (v == -1) break;
        if (v >= 0) ++count;
    }
    return count;
}

// The stages of individual i that have a block: all m, or up to the death stage.
int stages_read(const lifetabl& s, int i) {
    // Holds for every sex code: the first negative duration ends the stages read.
    for (int j = 1; j <= s.NumStages; ++j)
        if (s.Duration(i, j) < 0) return j;
    return s.NumStages;
}

void write_durations(lifetabl& s, int i, int factor) {
    ReportLine line = report(s.files, files::DataFile);
    line.num(i).text(",").text(s.SexCode(i)).text(",");
    const int last = stages_read(s, i);
    // The factor keeps the sign, so the death stage stays negative: -3 with factor 2 becomes -6.
    for (int j = 1; j < last; ++j) line.text(signed_form(factor * s.Duration(i, j))).text(",");
    line.text(signed_form(factor * s.Duration(i, last))).end();
}

void write_block(lifetabl& s, int i, int j, int factor) {
    const long places = block_places(s.Duration(i, j));
    ReportLine line = report(s.files, files::DataFile);
    int on_line = 0;  // values on the current line
    for (long k = 1; k <= places && k <= cap::Field; ++k) {
        const double v = s.ConsumeOriginal(i, j, k);
        if (v == -1) {
            line.num(-1).end();
            return;
        }
        if (v < 0) continue;
        const std::string part = signed_form(v / factor);
        // Each value becomes factor equal parts; with factor 4, a value of 2 is written four times
        // as 0.5. Every 20th part ends the line, so one value's copies may span two lines.
        for (int copy = 1; copy <= factor; ++copy) {
            line.text(part);
            if (++on_line == 20) {
                line.end();
                on_line = 0;
            } else {
                line.text(",");
            }
        }
    }
}

}  // namespace

std::string split_data_file_name(const lifetabl& s, int factor) {
    return s.BaseName + "_0K_" + unsigned_form(factor) + "-time unit PRADAMO data.txt";
}

std::optional<std::string> split_limit_fault(const lifetabl& s, int factor) {
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        const int last = stages_read(s, i);
        double life = 0;
        for (int j = 1; j <= last; ++j) {
            life += std::fabs(s.Duration(i, j));
            // Values per stage scale by the factor: 80 values with factor 4 give 320.
            const long values = factor * values_in_block(s, i, j);
            if (values > data_limits::MaxValuesPerStage)
                return "Individual no. " + plain_form(i) + " would have " + plain_form(values) +
                       " daily values in stage " + plain_form(j) + " of the new data file; at most " +
                       plain_form(data_limits::MaxValuesPerStage) + " can be read.";
        }
        // The life is the sum of absolute durations up to the death stage, checked only after
        // every stage has passed.
        if (factor * life > data_limits::MaxLifeSpan)
            return "Individual no. " + plain_form(i) + " would live " + plain_form(factor * life) +
                   " time units in the new data file; at most " + plain_form(data_limits::MaxLifeSpan) +
                   " can be read.";
    }
    return std::nullopt;
}

void WriteOneTimeToXTimeUnit(lifetabl& s, platform::Dialogs& dialogs) {
    Trace(s, "WriteOneTimeToXTimeUnit");
    const int factor = s.TimeUnitFactor;
    // No limit check is made here; split_limit_fault must run before this if a refusal is wanted.
    s.files.open_output(files::DataFile, split_data_file_name(s, factor));
    write_derived_header(s, files::DataFile, plain_form(s.Project) + ". " + s.VersionLabel, s.NumStages,
                         s.StageName, s.SpecialGroup(1), s.SpecialGroup(2));
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        write_durations(s, i, factor);
        const int last = stages_read(s, i);
        for (int j = 1; j <= last; ++j) write_block(s, i, j, factor);
    }
    s.files.close(files::DataFile);
    show_msg_box_keep_title(s, dialogs, "Data file ready!", platform::ButtonsOkCancel);
}
