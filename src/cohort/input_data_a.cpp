/*
 * Reads the raw data file into the store's cohort tables. read_data_file_untraced opens the file
 * and reads the header for the count n. It then reads records 1..n with ReadRecordA in reader
 * mode, keeping each record's digest in the returned print. Finally it derives each life span and
 * MaxLifeIndex and closes the file. The other entry points only add the trace line before that
 * read.
 */
#include "cohort/input_data_a.h"

#include <cmath>

#include "cohort/data_errors.h"
#include "cohort/record_reading.h"
#include "store/flow_record.h"
#include "store/lifetabl.h"

void ReadRecordA(lifetabl& s, DataFileFields& f, int i, RecordRead mode) {
    const double serial = f.number(i);
    const std::string sex = f.text(i);
    // A code other than M, F or N is counted in none of the three totals.
    if (mode == RecordRead::CheckRead) {
        // Counted before the record is tested, so a faulty record counts too.
        if (sex == "M")
            ++s.NumM;
        else if (sex == "F")
            ++s.NumF;
        else if (sex == "N")
            ++s.NumN;
    }
    // A serial number must equal its place in the file (record 3 carries 3), so a skipped or
    // repeated record is refused here.
    if (serial != i || !is_sex_code(sex)) throw data_errors::individual_number(i);
    s.SerialNo(i) = i;
    s.SexCode(i) = sex;

    const RecordDurations durations =
        read_durations(f, i, s.NumStages, sex, ZeroDuration::Refused, data_errors::individual_number);
    for (int j = 1; j <= durations.stages; ++j) s.Duration(i, j) = durations.d[static_cast<std::size_t>(j)];
    SlotRead how;
    how.slot = i;
    how.extra = mode == RecordRead::CheckRead ? ExtraValue::Refused : ExtraValue::Taken;
    read_blocks_into_slot(s, f, i, sex, durations, how);
}

void InputDataA(lifetabl& s) {
    read_data_file_printed(s);
}

CohortPrint read_data_file_printed(lifetabl& s) {
    trace_data_file_read(s);
    return read_data_file_untraced(s);
}

void trace_data_file_read(lifetabl& s) {
    Trace(s, "InputDataA");
}

CohortPrint read_data_file_untraced(lifetabl& s) {
    DataFileFields f(s.files.open_input(files::DataFile, s.DataFile));
    const int n = ReadDataFileHeader(s, f);
    s.NumIndividuals = n;
    s.JackN = n;
    s.ConsumeOriginal.allocate(n);
    CohortPrint read;
    read.header = header_digest(s);
    for (int i = 1; i <= n; ++i) {
        ReadRecordA(s, f, i, RecordRead::Reader);
        read.records(i) = f.record_digest(i);
    }
    f.expect_end(n);
    read.N = n;

    const int m = s.NumStages;
    // A life span sums the absolute durations up to and including the first negative one, the
    // death stage: durations 10, 5, -3 give 18.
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
    // MaxLifeIndex is the longest life span less one: a longest span of 18 gives 17.
    s.MaxLifeIndex -= 1;
    s.files.close(files::DataFile);
    return read;
}
