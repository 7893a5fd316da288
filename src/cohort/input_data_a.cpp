#include "cohort/input_data_a.h"

#include <cmath>

#include "cohort/data_errors.h"
#include "cohort/lifetabl.h"
#include "textout/flow_record.h"

void ReadRecordA(lifetabl& s, DataFileFields& f, int i, RecordRead mode) {
    const double serial = f.number(i);
    const std::string sex = f.text(i);
    if (mode == RecordRead::CheckRead) {
        // Counted before the record is tested, so a faulty record counts too.
        if (sex == "M")
            ++s.NumM;
        else if (sex == "F")
            ++s.NumF;
        else if (sex == "N")
            ++s.NumN;
    }
    if (serial != i || !IsSexCode(sex)) throw data_errors::individual_number(i);
    s.SerialNo(i) = i;
    s.SexCode(i) = sex;

    const int m = s.NumStages;
    int stages = 0;  // stages whose duration was read; the last may be the death stage
    double life = 0;
    for (int j = 1; j <= m; ++j) {
        if (sex == "N" && j >= m) throw data_errors::individual_number(i);
        const double d = ReadDuration(f, i, life);
        s.Duration(i, j) = d;
        stages = j;
        if (d < 0) break;
        if (d == 0) throw data_errors::zero_duration(i);
    }

    // x: age index of the next day of the individual's life.
    long x = 0;
    auto set_day = [&](double v) {
        // Days beyond the life the durations allow (a block read out of step)
        // would push the end marker past the age capacity.
        if (x >= data_limits::MaxLifeSpan) throw data_errors::life_too_long(i);
        s.DailyConsumption(i, x) = v;
    };
    for (int j = 1; j <= stages; ++j) {
        const double d = s.Duration(i, j);
        const bool death = d < 0;
        const long days = static_cast<long>(std::fabs(d));
        // Male adults have their own column of T(x,j), after the female adults.
        const int column = !death && j >= m && sex == "M" ? j + 1 : j;
        bool marker = false;
        for (long k = 1; k <= days + 1; ++k) {
            const double v = f.number(i);
            s.ValueRead = v;
            if (mode == RecordRead::CheckRead && !death && k == days + 1 && v > 0)
                throw data_errors::too_many_values(i);
            if (v != -1 && k == cap::Field) throw data_errors::too_many_values_in_stage(i);
            s.ConsumeOriginal(i, j, k) = v;
            if (v == -1) {
                // An early -1: the remaining days of the stage ate nothing.
                RaiseMaxAgeWithData(s, x);
                for (; k <= days; ++k, ++x) set_day(0);
                marker = true;
                break;
            }
            set_day(v);
            s.StageConsumption(i, j) += v;
            s.Txj(x, column) += v;
            ++x;
        }
        // The death stage ends the record, with or without its -1.
        if (death) break;
        if (!marker) RaiseMaxAgeWithData(s, x);
    }
    s.RunningAge = x;
    // The slot x after the last day is left alone.
    s.DailyConsumption(i, x + 1) = -1;
}

void InputDataA(lifetabl& s) {
    Trace(s, "InputDataA");
    DataFileFields f(s.files.open_input(files::DataFile, s.DataFile));
    const int n = ReadDataFileHeader(s, f);
    s.NumIndividuals = n;
    s.JackN = n;
    for (int i = 1; i <= n; ++i) ReadRecordA(s, f, i, RecordRead::Reader);
    f.expect_end(n);

    const int m = s.NumStages;
    for (int i = 1; i <= n; ++i) {
        s.LifeSpan(i) = 0;
        for (int j = 1; j <= m; ++j) {
            s.LifeSpan(i) += std::fabs(s.Duration(i, j));
            if (s.Duration(i, j) < 0) break;
        }
    }
    s.MaxLifeIndex = 0;
    for (int i = 1; i <= n; ++i)
        if (s.MaxLifeIndex < s.LifeSpan(i)) s.MaxLifeIndex = s.LifeSpan(i);
    s.MaxLifeIndex -= 1;
    s.files.close(files::DataFile);
}
