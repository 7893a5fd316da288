#include "cohort/record_reading.h"

#include <cmath>

#include "cohort/data_errors.h"
#include "store/lifetabl.h"

namespace {

// The walk over a record's value blocks. `sink` is told where each value
// stands:
//   field(j, k, v)        the k-th field of stage j's block, the -1 included
//   day(x, j, column, v)  a daily value at age index x; `column` is its
//                         age-stage column (m + 1 for a male adult)
//   empty_day(x)          a day after an early -1
//   reached(x)            the end of a block at age index x
// Returns the age index after the last day.
template <class Sink>
long walk_blocks(lifetabl& s, DataFileFields& f, int i, const std::string& sex,
                 const RecordDurations& durations, ExtraValue extra, Sink& sink) {
    const int m = s.NumStages;
    long x = 0;  // age index of the next day of the individual's life
    // Days beyond the life the durations allow (a block read out of step)
    // would push the end marker past the age capacity.
    auto next_day = [&] {
        if (x >= data_limits::MaxLifeSpan) throw data_errors::life_too_long(i);
    };
    for (int j = 1; j <= durations.stages; ++j) {
        const double d = durations.d[static_cast<std::size_t>(j)];
        const bool death = d < 0;
        const long days = static_cast<long>(std::fabs(d));
        // Male adults have their own column of T(x,j), after the female adults.
        const int column = !death && j >= m && sex == "M" ? j + 1 : j;
        bool marker = false;
        for (long k = 1; k <= days + 1; ++k) {
            const double v = f.number(i);
            s.ValueRead = v;
            if (extra == ExtraValue::Refused && !death && k == days + 1 && v > 0)
                throw data_errors::too_many_values(i);
            if (v != -1 && k == cap::Field) throw data_errors::too_many_values_in_stage(i);
            sink.field(j, k, v);
            if (v == -1) {
                // An early -1: the remaining days of the stage ate nothing.
                sink.reached(x);
                for (; k <= days; ++k, ++x) {
                    next_day();
                    sink.empty_day(x);
                }
                marker = true;
                break;
            }
            next_day();
            sink.day(x, j, column, v);
            ++x;
        }
        // The death stage ends the record, with or without its -1.
        if (death) break;
        if (!marker) sink.reached(x);
    }
    s.RunningAge = static_cast<double>(x);
    return x;
}

struct SlotSink {
    lifetabl& s;
    int i;
    bool keep_fields;

    void field(int j, long k, double v) {
        if (keep_fields) s.ConsumeOriginal(i, j, k) = v;
    }
    void day(long x, int j, int column, double v) {
        s.DailyConsumption(i, x) = v;
        s.StageConsumption(i, j) += v;
        s.Txj(x, column) += v;
    }
    void empty_day(long x) { s.DailyConsumption(i, x) = 0; }
    void reached(long x) { raise_max_age_with_data(s, static_cast<double>(x)); }
};

struct OriginalSink {
    lifetabl& s;
    int i;

    void field(int, long, double) {}
    void day(long x, int j, int column, double v) {
        s.OrigDailyConsumption(i, x) = v;
        s.OrigStageConsumption(i, j) += v;
        s.OrigTxj(x, column) += v;
        if (s.OrigStayDays(i, j) == 0) {
            s.OrigStayStart(i, j) = static_cast<int>(x);
            s.OrigStayColumn(i, j) = column;
        }
        s.OrigStayDays(i, j) += 1;
        s.OrigTotalConsumption += v;
    }
    void empty_day(long x) { s.OrigDailyConsumption(i, x) = 0; }
    void reached(long x) {
        if (s.OrigMaxAgeWithData < static_cast<double>(x)) s.OrigMaxAgeWithData = static_cast<double>(x);
    }
};

// Keeps no value; notes only whether any day's value was other than 0.
struct NoSink {
    bool ate = false;

    void field(int, long, double) {}
    void day(long, int, int, double v) { ate = ate || v != 0; }
    void empty_day(long) {}
    void reached(long) {}
};

}  // namespace

RecordDurations read_durations(DataFileFields& f, int i, int m, const std::string& sex, ZeroDuration zero,
                               DataError (*out_of_step)(int)) {
    RecordDurations r;
    double life = 0;
    for (int j = 1; j <= m; ++j) {
        if (sex == "N" && j >= m) throw out_of_step(i);
        const double d = ReadDuration(f, i, life);
        r.d[static_cast<std::size_t>(j)] = d;
        r.stages = j;
        if (d < 0) break;
        if (d == 0 && zero == ZeroDuration::Refused) throw data_errors::zero_duration(i);
    }
    return r;
}

void read_blocks_into_slot(lifetabl& s, DataFileFields& f, int i, const std::string& sex,
                           const RecordDurations& durations, const SlotRead& how) {
    SlotSink sink{s, how.slot, how.keep_fields};
    const long x = walk_blocks(s, f, i, sex, durations, how.extra, sink);
    // The slot x after the last day is left alone.
    s.DailyConsumption(how.slot, x + 1) = -1;
}

void read_blocks_into_original(lifetabl& s, DataFileFields& f, int i, const std::string& sex,
                               const RecordDurations& durations) {
    OriginalSink sink{s, i};
    const long x = walk_blocks(s, f, i, sex, durations, ExtraValue::Taken, sink);
    s.OrigDailyConsumption(i, x + 1) = -1;
}

bool skip_blocks(lifetabl& s, DataFileFields& f, int i, const std::string& sex,
                 const RecordDurations& durations) {
    NoSink sink;
    walk_blocks(s, f, i, sex, durations, ExtraValue::Taken, sink);
    return !sink.ate;
}
