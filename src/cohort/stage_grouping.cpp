/*
 * Writes the data file's cohort as a new data file in which stages a..b become one stage. For each
 * individual, group_durations fills GroupedDuration and rebuild_blocks fills ConsumeGrouped from
 * Duration and ConsumeOriginal. The store's RunningAge holds the fill position, and its LoopI and
 * LoopJ serve as loop counters. walk_fields then reads both tables back and reports each field to
 * a sink: FieldCount counts them so too_many_values can refuse an over-long block before the
 * output file is opened, and FandMLines or NLine write them. grouped_stage_of maps original stages
 * to grouped ones for both the rebuild and the header.
 */
#include "cohort/stage_grouping.h"

#include <cmath>
#include <vector>

#include "cohort/data_file_fields.h"
#include "cohort/derived_data_file.h"
#include "cohort/message_box.h"
#include "store/flow_record.h"
#include "store/lifetabl.h"
#include "textout/number_text.h"
#include "textout/writers.h"

namespace {

// Drops the sign, then truncates toward zero: a duration of -3.7 gives 3 places, so a death stage
// is measured like a completed one.
long places_of(double d) {
    return static_cast<long>(std::fabs(d));
}

// The stage of individual i in which it died, or 0.
int death_stage(const lifetabl& s, int i) {
    for (int j = 1; j <= s.NumStages; ++j)
        if (s.Duration(i, j) < 0) return j;
    return 0;
}

// Field p of grouped stage j's block; a block longer than the table holds
// (and than the reader reads) is cut, and the check before writing refuses it.
void put(lifetabl& s, int i, int j, long p, double v) {
    if (p <= cap::Field) s.ConsumeGrouped(i, j, p) = v;
}

double original_field(const lifetabl& s, int i, int j, long k) {
    // Past the table's width a field reads as the -1 marker, so loops over a long duration stop
    // there and never index ConsumeOriginal beyond cap::Field.
    return k <= cap::Field ? s.ConsumeOriginal(i, j, k) : -1;
}

// A stage outside the group: its block as read, the days after an early -1
// written out as 0, the marker at n + 1.
void copy_block(lifetabl& s, int i, int j) {
    // Stages after the group land on a lower index: with a = 2 and b = 4, stage 6's block goes to
    // grouped block 4.
    const int grouped = grouped_stage_of(s, j);
    const long n = places_of(s.Duration(i, j));
    for (long p = 1; p <= n + 1; ++p) {
        const double v = original_field(s, i, j, p);
        // Example: n = 3 with fields 5, -1 gives the grouped block 5, 0, 0, -1. A -1 at place n +
        // 1 is the ordinary end and is copied by the put below.
        if (v == -1 && p <= n) {
            for (long q = p; q <= n; ++q) put(s, i, grouped, q, 0);
            put(s, i, grouped, n + 1, -1);
            return;
        }
        put(s, i, grouped, p, v);
    }
}

// Stage j of the group appended to grouped block a at RunningAge, the last
// place filled; `closes` for the group's last stage b.
void add_group_stage(lifetabl& s, int i, int j, bool closes) {
    const int a = s.GroupStartStage;
    const long n = places_of(s.Duration(i, j));
    // RunningAge carries the last filled place from one group stage to the next; rebuild_blocks
    // sets it to 0 for each individual, so stage a starts at place 1.
    long place = static_cast<long>(s.RunningAge);
    auto next = [&](double v) { put(s, i, a, ++place, v); };
    bool marker = false;
    // Only the first n fields are read, so a non-closing stage's own marker at n + 1 never enters
    // the merged block; fields below -1 are skipped without taking a place.
    for (long k = 1; k <= n && !marker; ++k) {
        const double v = original_field(s, i, j, k);
        if (v == -1) {
            marker = true;
            // A -1 in place of the last stage's last day closes the block at once.
            if (!(closes && k == n))
                for (long q = k; q <= n; ++q) next(0);
        } else if (v > -1) {
            next(v);
        }
    }
    // Example with a = 2, b = 3: stage 2 with fields 3, 4 and stage 3 (n = 3) with fields 1, -1
    // give block 2 as 3, 4, 1, 0, 0, -1.
    if (closes) next(-1);
    s.RunningAge = static_cast<double>(place);
}

void rebuild_blocks(lifetabl& s, int i, int last_stage) {
    const int a = s.GroupStartStage;
    const int b = s.GroupEndStage;
    s.RunningAge = 0;
    for (s.LoopJ = 1; s.LoopJ <= last_stage; ++s.LoopJ) {
        const int j = static_cast<int>(s.LoopJ);
        if (j < a || j > b)
            copy_block(s, i, j);
        else
            add_group_stage(s, i, j, j == b);
    }
}

void group_durations(lifetabl& s, int i) {
    const int a = s.GroupStartStage;
    const int b = s.GroupEndStage;
    const int m = s.NumStages;
    // The whole row, index 0 included, is cleared, so stages this individual does not reach stay
    // 0.
    for (int j = 0; j <= cap::Stage; ++j) s.GroupedDuration(i, j) = 0;
    const int k = s.SexCode(i) == "N" ? death_stage(s, i) : 0;
    const int last = k > 0 ? k : m;
    double group = 0;
    for (int j = 1; j <= last; ++j) {
        const double d = s.Duration(i, j);
        if (j < a || j > b)
            s.GroupedDuration(i, grouped_stage_of(s, j)) = d;
        else
            group += std::fabs(d);
    }
    // Group durations add as absolute values, and the sum is negated only when death falls in
    // a..b. Example: a = 2, b = 4 and durations 3, 2, -5 for an N individual give 3, -7. Death
    // before a leaves stage a at 0.
    if (last >= a) s.GroupedDuration(i, a) = k >= a && k <= b ? -group : group;
}

// The fields of one individual's grouped blocks as the writer writes them,
// told to `sink`: value(j, v), zeros(j, count) (added before a marker in
// place of missing days), marker(j, last), and too_long(j) when a block runs
// past the table.
template <class Sink>
void walk_fields(const lifetabl& s, int i, Sink& sink) {
    const int g = s.GroupedStageCount;
    if (s.SexCode(i) != "N") {
        for (int j = 1; j <= g; ++j) {
            // The grouped duration, truncated, plus one place for the marker; a block with no -1
            // within that length gets no marker call.
            const long end = static_cast<long>(s.GroupedDuration(i, j)) + 1;
            for (long p = 1; p <= end; ++p) {
                if (p > cap::Field) return sink.too_long(j);
                const double v = s.ConsumeGrouped(i, j, p);
                if (v == -1) {
                    sink.marker(j, j == g);
                    if (j == g) return;
                    break;
                }
                sink.value(j, v);
            }
        }
        return;
    }
    for (int j = 1; j <= g - 1; ++j) {
        const double d = s.GroupedDuration(i, j);
        const long n = places_of(d);
        for (long p = 1; p <= n + 1; ++p) {
            if (p > cap::Field) return sink.too_long(j);
            const double v = s.ConsumeGrouped(i, j, p);
            if (p <= n && v >= 0) {
                sink.value(j, v);
            } else if (p <= n && v == -1) {
                // A -1 before place n + 1 means the block is short, as when -1 stood in place of
                // b's last day. The missing places are reported as zeros so that both the count
                // and the N line include them. Example: n = 5 with -1 at p = 5 gives one zero.
                sink.zeros(j, n - p + 1);
                sink.marker(j, d < 0);
                if (d < 0) return;
                break;
            } else if (p == n + 1) {
                // At place n + 1 of the death stage the marker is reported and the walk ends,
                // whatever that field holds.
                if (d < 0) return sink.marker(j, true);
                if (v == -1) sink.marker(j, false);
            }
        }
    }
}

// The day values each grouped block of an individual gets in the file.
struct FieldCount {
    std::vector<long> values = std::vector<long>(cap::Stage + 1, 0);
    int too_long_stage = 0;

    void value(int j, double) { ++values[static_cast<std::size_t>(j)]; }
    void zeros(int j, long count) { values[static_cast<std::size_t>(j)] += count; }
    void marker(int, bool) {}
    // walk_fields returns right after this call, so it happens at most once per walk.
    void too_long(int j) { too_long_stage = j; }
};

class FandMLines {
   public:
    explicit FandMLines(lifetabl& s) : line_(report(s.files, files::Grouped)) {}
    void value(int, double v) {
        line_.num(v);
        separate();
    }
    void zeros(int, long) {}
    void marker(int, bool last) {
        line_.text("-1");
        if (last) {
            line_.end();
            // The last marker ends the record's last line and resets the count, so finish then has
            // nothing left to end.
            fields_ = 0;
            return;
        }
        separate();
    }
    void too_long(int) {}
    // A record whose last block lost its marker still ends its line.
    void finish() {
        if (fields_ > 0) line_.end();
    }

   private:
    void separate() {
        if (++fields_ == 10) {
            line_.end();
            fields_ = 0;
        } else {
            line_.text(",");
        }
    }
    ReportLine line_;
    int fields_ = 0;
};

class NLine {
   public:
    explicit NLine(lifetabl& s) : line_(report(s.files, files::Grouped)) {}
    void value(int, double v) { line_.num(v).text(","); }
    void zeros(int, long count) {
        for (long z = 0; z < count; ++z) line_.num(0);
    }
    void marker(int, bool death) {
        line_.num(-1);
        if (death)
            line_.end();
        else
            line_.text(",");
    }
    void too_long(int) {}

   private:
    ReportLine line_;
};

std::optional<std::string> too_many_values(const lifetabl& s) {
    for (int i = 1; i <= s.NumIndividuals; ++i) {
        FieldCount count;
        walk_fields(s, i, count);
        for (int j = 1; j <= s.GroupedStageCount; ++j) {
            const long values = count.values[static_cast<std::size_t>(j)];
            if (count.too_long_stage == j || values > data_limits::MaxValuesPerStage)
                return "Individual no. " + plain_form(i) + " would have more than " +
                       plain_form(data_limits::MaxValuesPerStage) + " daily values in the stage \"" +
                       s.GroupedStageName(1, j) + "\" of the grouped data file, which cannot be read.";
        }
    }
    return std::nullopt;
}

// The data file's special group, stage by stage mapped through the grouping.
std::string grouped_special(const lifetabl& s, int k) {
    for (int j = 1; j <= s.NumStages; ++j)
        if (s.StageName(1, j) == s.SpecialGroup(k)) return s.GroupedStageName(1, grouped_stage_of(s, j));
    return s.GroupedStageName(1, k);
}

void write_record(lifetabl& s, int i) {
    const int g = s.GroupedStageCount;
    ReportLine line = report(s.files, files::Grouped);
    line.num(i).text(",").text(s.SexCode(i)).text(",");
    int last = g;
    if (s.SexCode(i) == "N")
        for (int j = 1; j <= g; ++j)
            if (s.GroupedDuration(i, j) < 0) {
                last = j;
                break;
            }
    for (int j = 1; j < last; ++j) line.num(s.GroupedDuration(i, j)).text(",");
    line.num(s.GroupedDuration(i, last)).end();
    if (s.SexCode(i) == "N") {
        NLine values(s);
        walk_fields(s, i, values);
    } else {
        FandMLines values(s);
        walk_fields(s, i, values);
        values.finish();
    }
}

}  // namespace

int grouped_stage_of(const lifetabl& s, int j) {
    const int a = s.GroupStartStage;
    const int b = s.GroupEndStage;
    // Example with a = 2, b = 4: stages 1, 2, 3, 4, 5, 6 map to 1, 2, 2, 2, 3, 4.
    if (j < a) return j;
    if (j <= b) return a;
    return j - (b - a);
}

std::optional<std::string> group_name_fault(const lifetabl& s, const std::string& name) {
    if (name.empty()) return "Please give the grouped stage a name.";
    if (name.find_first_of(",\"") != std::string::npos)
        return "The name of the grouped stage cannot hold a comma or a double quote.";
    // Names of stages inside a..b may be reused, since those stages disappear into the group.
    for (int g = 1; g <= s.SexCount; ++g)
        for (int j = 1; j <= s.NumStages; ++j)
            if ((j < s.GroupStartStage || j > s.GroupEndStage) && s.StageName(g, j) == name)
                return "\"" + name + "\" is the name of a stage outside the group. Please give the grouped " +
                       "stage a different name.";
    return std::nullopt;
}

void name_grouped_stages(lifetabl& s) {
    const int a = s.GroupStartStage;
    const int b = s.GroupEndStage;
    const int m = s.NumStages;
    s.GroupedStageName.clear();
    for (int g = 1; g <= s.SexCount; ++g) {
        for (int j = 1; j < a; ++j) s.GroupedStageName(g, j) = s.StageName(g, j);
        s.GroupedStageName(g, a) = s.GroupName;
        for (int j = b + 1; j <= m; ++j) s.GroupedStageName(g, j - (b - a)) = s.StageName(g, j);
    }
    // Example: m = 6, a = 2, b = 4 gives 4 grouped stages.
    s.GroupedStageCount = m - (b - a);
    s.GroupedDataFileName = s.BaseName + "_0_Grouped stage_Pradamo data.txt";
}

void GroupingStagesConsumeFandM(lifetabl& s) {
    Trace(s, "GroupingStagesConsumeFandM");
    // Takes the individual from LoopI, which GroupingStages sets before calling.
    rebuild_blocks(s, static_cast<int>(s.LoopI), s.NumStages);
}

void GroupingStagesConsumeNtypeNew(lifetabl& s) {
    Trace(s, "GroupingStagesConsumeFandM");
    const int i = static_cast<int>(s.LoopI);
    rebuild_blocks(s, i, death_stage(s, i));
}

void GroupingStages(lifetabl& s, platform::Dialogs& dialogs) {
    Trace(s, "GroupingStages");
    const int n = s.NumIndividuals;
    s.ConsumeGrouped.allocate(n);
    for (s.LoopI = 1; s.LoopI <= n; ++s.LoopI) {
        const int i = static_cast<int>(s.LoopI);
        // All durations and blocks are built before too_many_values runs, because its walk reads
        // both tables.
        group_durations(s, i);
        if (s.SexCode(i) == "N")
            GroupingStagesConsumeNtypeNew(s);
        else
            GroupingStagesConsumeFandM(s);
    }
    // The check comes before the output is opened, so a refusal leaves no file behind.
    if (const std::optional<std::string> fault = too_many_values(s)) {
        show_msg_box(s, dialogs, *fault + "\nNo file was written.", platform::ButtonsOk, "Grouping stage");
        return;
    }

    s.files.open_output(files::Grouped, s.GroupedDataFileName);
    write_derived_header(s, files::Grouped, plain_form(s.Project) + ". " + s.VersionLabel,
                         s.GroupedStageCount, s.GroupedStageName, grouped_special(s, 1),
                         grouped_special(s, 2));
    for (int i = 1; i <= n; ++i) write_record(s, i);
    s.files.close(files::Grouped);
    show_msg_box(s, dialogs, "Completed and congratulation!", platform::ButtonsOk, "Task completed");
}
