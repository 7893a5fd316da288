#include "cohort/check_data.h"

#include <cmath>

#include "cohort/data_errors.h"
#include "cohort/input_data_a.h"
#include "store/flow_record.h"
#include "store/lifetabl.h"

namespace {

// The codes of the sex lines, as "F, M, N".
std::string sex_lines(const lifetabl& s) {
    std::string lines;
    for (int g = 1; g <= s.SexCount; ++g) lines += (g > 1 ? ", " : "") + data_errors::excerpt(s.SexName(g));
    return lines;
}

void check_record(lifetabl& s, DataFileFields& f, int i) {
    const double serial = f.number(i);
    const std::string sex = f.text(i);
    if (serial != i || !is_sex_code(sex)) throw data_errors::individual_number(i);
    // The tables by sex find their rows through the sex lines: a record of a
    // sex no line names would count in some tables and not in others.
    if (SexLineOf(s, sex) == 0) throw data_errors::sex_code_without_sex_line(i, sex, sex_lines(s));
    s.SerialNo(i) = i;
    s.SexCode(i) = sex;

    const int m = s.NumStages;
    int stages = 0;
    double life = 0;
    for (int j = 1; j <= m; ++j) {
        if (sex == "N" && j >= m) throw data_errors::n_type_with_adult(i);
        const double d = ReadDuration(f, i, life);
        s.Duration(i, j) = d;
        stages = j;
        if (d < 0) {
            if (sex != "N") throw data_errors::f_or_m_without_adult(i);
            break;
        }
        // A duration of 0 is left to the check read.
    }

    long x = 0;  // age index of the next day
    for (int j = 1; j <= stages; ++j) {
        const double d = s.Duration(i, j);
        const long days = static_cast<long>(std::fabs(d));
        if (d >= 0) {
            for (long k = 1; k <= days + 1; ++k) {
                const double v = f.number(i);
                if (v == -1) {
                    raise_max_age_with_data(s, x);
                    x += days - k + 1;
                    break;
                }
                // A stage of 0 time units has no day to hold a value.
                if (days == 0) throw data_errors::zero_duration(i);
                if (v < 0) throw data_errors::negative_value(i, x);
                // The place after the last day holds the -1 and nothing else.
                if (k == days + 1) throw data_errors::too_many_values(i);
                if (k == cap::Field) throw data_errors::too_many_values_in_stage(i);
                s.DailyConsumption(i, x) = v;
                ++x;
            }
        } else {
            for (long k = 1; k <= days + 1; ++k) {
                const double v = f.number(i);
                if (k == days + 1 && v != -1) throw data_errors::death_stage(i);
                if (v == -1) {
                    raise_max_age_with_data(s, x);
                    for (; k <= days; ++k, ++x) s.DailyConsumption(i, x) = 0;
                    break;
                }
                if (v < 0) throw data_errors::negative_value(i, x);
                if (k == cap::Field) throw data_errors::too_many_values_in_stage(i);
                s.DailyConsumption(i, x) = v;
                ++x;
            }
        }
    }
}

// The header as every reader reads it, with N kept in NumIndividuals and JackN.
int read_header(lifetabl& s, DataFileFields& f) {
    const int n = ReadDataFileHeader(s, f);
    s.NumIndividuals = n;
    s.JackN = n;
    return n;
}

}  // namespace

namespace {

void check_pass(lifetabl& s) {
    DataFileFields f(s.files.open_input(files::DataFile, s.DataFile));
    const int n = read_header(s, f);
    for (int i = 1; i <= n; ++i) check_record(s, f, i);
    f.expect_end(n);
    s.files.close(files::DataFile);
}

void check_read_pass(lifetabl& s) {
    DataFileFields f(s.files.open_input(files::DataFile, s.DataFile));
    const int n = read_header(s, f);
    s.ConsumeOriginal.allocate(n);
    s.NumF = 0;
    s.NumM = 0;
    s.NumN = 0;
    for (int i = 1; i <= n; ++i) ReadRecordA(s, f, i, RecordRead::CheckRead);
    f.expect_end(n);
    s.files.close(files::DataFile);
    // The Basic Run's reader adds onto these and must find them cleared.
    s.Duration.clear();
    s.DailyConsumption.clear();
    s.Txj.clear();
    s.StageConsumption.clear();
}

}  // namespace

void CheckData2005(lifetabl& s) {
    Trace(s, "CheckData2005");
    check_pass(s);
}

void InputDataAforCheckingData(lifetabl& s) {
    Trace(s, "InputDataAforCheckingData");
    check_read_pass(s);
}

void check_data_file_again(lifetabl& s) {
    s.MaxAgeWithData = 0;
    check_pass(s);
    check_read_pass(s);
}
