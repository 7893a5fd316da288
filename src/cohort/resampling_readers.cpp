/*
 * Reads the raw data file again for the bootstrap and the jackknife. For the bootstrap,
 * ReadObservedCohort rebuilds the Orig tables from nothing, record by record, through
 * read_blocks_into_original. For the jackknife, the header is read and LoopI then walks 1..n. Each
 * record goes to one of the three InputOmitJack readers according to its place relative to
 * JackIndex. Each of those readers goes through read_jack_record, which clears the target slot
 * before filling it.
 */
#include "cohort/resampling_readers.h"

#include <cmath>
#include <stdexcept>

#include "cohort/data_errors.h"
#include "cohort/record_reading.h"
#include "store/flow_record.h"
#include "store/lifetabl.h"

namespace {

// The serial number becomes an int only when is_whole_in accepts it within plus or minus
// 2147483647; otherwise 0 is stored, so the cast is made only on values that pass the test.
int serial_cell(double serial) {
    return is_whole_in(serial, -2147483647.0, 2147483647.0) ? static_cast<int>(serial) : 0;
}

// Every cell a record fills in its slot, so that nothing of an earlier
// occupant stays behind a shorter life or an earlier death.
void clear_slot(CohortRecords& c, int slot) {
    c.SerialNo(slot) = 0;
    c.SexCode(slot).clear();
    // Index 0 is cleared too, so each stage row is zeroed from 0 through cap::Stage.
    for (int j = 0; j <= cap::Stage; ++j) {
        c.Duration(slot, j) = 0;
        c.StageConsumption(slot, j) = 0;
    }
    for (int x = 0; x <= cap::Age; ++x) c.DailyConsumption(slot, x) = 0;
    c.LifeSpan(slot) = 0;
}

enum class JackRecord { Kept, LeftOut };

// Record i = LoopI of the jackknife into `slot`: serial number (not compared
// with i), sex code and durations always; the values only when kept.
void read_jack_record(lifetabl& s, int slot, JackRecord what) {
    // LoopI is the record number in the file; the slot differs from it only for records after the
    // left-out one.
    const int i = static_cast<int>(s.LoopI);
    DataFileFields f(s.files.in(files::DataFile));
    const double serial = f.number(i);
    const std::string sex = f.text(i);
    // The slot is cleared only after the serial number and sex code are read, so a fault in those
    // two fields leaves the earlier occupant in place.
    clear_slot(s, slot);
    if (!is_sex_code(sex)) throw data_errors::jackknife_record(i);
    s.SerialNo(slot) = serial_cell(serial);
    s.SexCode(slot) = sex;
    const RecordDurations durations =
        read_durations(f, i, s.NumStages, sex, ZeroDuration::Accepted, data_errors::jackknife_record);
    for (int j = 1; j <= durations.stages; ++j) {
        const double d = durations.d[static_cast<std::size_t>(j)];
        s.Duration(slot, j) = d;
        // LifeSpan starts from the 0 that clear_slot left, so it sums this record's durations
        // alone, with a negative death duration counted by its absolute value.
        s.LifeSpan(slot) += std::fabs(d);
    }
    if (what == JackRecord::LeftOut) {
        // The left-out record's values are read so that the next record starts at the right field;
        // of them, only whether all are 0 is kept.
        s.JackLeftOutAteNothing = skip_blocks(s, f, i, sex, durations);
    } else {
        SlotRead how;
        how.slot = slot;
        // With keep_fields false, this read writes nothing into ConsumeOriginal.
        how.keep_fields = false;
        read_blocks_into_slot(s, f, i, sex, durations, how);
    }
    expect_analysed_record(s, f, i);
}

}  // namespace

void InputDataForBootstrap(lifetabl& s, ObservedCohort cohort) {
    Trace(s, "InputDataForBootstrap");
    s.clear_read_tables();
    s.Cxj.clear();
    // With ReadBefore, the Orig tables filled by the earlier ReadObservedCohort call are left as
    // they are.
    if (cohort == ObservedCohort::ReadHere) ReadObservedCohort(s);
}

void ReadObservedCohort(lifetabl& s) {
    DataFileFields f(s.files.open_input(files::DataFile, s.DataFile));
    const int n = ReadDataFileHeader(s, f);
    expect_analysed_header(s, n);
    s.NOriginal = n;
    s.BootSampleSize = n;
    // The cohort as read, from nothing: the totals are sums over this read only.
    s.OrigSerialNo.clear();
    s.OrigSex.clear();
    s.OrigDuration.clear();
    s.OrigDailyConsumption.clear();
    s.OrigStageConsumption.clear();
    s.OrigTxj.clear();
    s.OrigStayStart.clear();
    s.OrigStayDays.clear();
    s.OrigStayColumn.clear();
    s.OrigTotalConsumption = 0;
    s.OrigMaxAgeWithData = 0;

    for (int i = 1; i <= n; ++i) {
        const double serial = f.number(i);
        const std::string sex = f.text(i);
        s.OrigSerialNo(i) = serial_cell(serial);
        s.OrigSex(i) = sex;
        // The serial number and sex code are stored before the check, so a refused record still
        // leaves them in the Orig tables.
        if (serial != i || !is_sex_code(sex)) throw data_errors::individual_number(i);
        const RecordDurations durations =
            read_durations(f, i, s.NumStages, sex, ZeroDuration::Accepted, data_errors::individual_number);
        for (int j = 1; j <= durations.stages; ++j)
            s.OrigDuration(i, j) = durations.d[static_cast<std::size_t>(j)];
        read_blocks_into_original(s, f, i, sex, durations);
        expect_analysed_record(s, f, i);
    }
    f.expect_end(n);
    s.files.close(files::DataFile);
}

void InputDataForJackknife(lifetabl& s, platform::FormState& form1) {
    Trace(s, "InputDataForJackknife");
    s.clear_read_tables();

    DataFileFields f(s.files.open_input(files::DataFile, s.DataFile));
    const int n = ReadDataFileHeader(s, f);
    expect_analysed_header(s, n);
    s.JackN = n;
    // The file is closed here because the out_of_range exception leaves before the close at the
    // end.
    if (s.JackIndex < 1 || s.JackIndex > n) {
        s.files.close(files::DataFile);
        throw std::out_of_range("the individual to leave out (" + std::to_string(s.JackIndex) +
                                ") is not one of 1.." + std::to_string(n));
    }
    // LoopI is the store's own counter, so the record readers see it; after the loop it holds n +
    // 1.
    for (s.LoopI = 1; s.LoopI <= n; ++s.LoopI) {
        if (s.LoopI < s.JackIndex)
            InputOmitJack1(s, form1);
        else if (s.LoopI == s.JackIndex)
            InputOmitJack2(s);
        else
            InputOmitJack3(s);
    }
    f.expect_end(n);
    // JackN keeps the full count n, while NumIndividuals counts the reduced cohort.
    s.NumIndividuals = n - 1;
    s.files.close(files::DataFile);
}

void InputOmitJack1(lifetabl& s, platform::FormState& form1) {
    Trace(s, "InputOmitJack1");
    try {
        read_jack_record(s, static_cast<int>(s.LoopI), JackRecord::Kept);
    } catch (const DataError& e) {
        if (e.title() == data_errors::JackknifeTitle)
            form1.print(std::string(data_errors::JackknifeSentence));
        throw;
    }
}

void InputOmitJack2(lifetabl& s) {
    Trace(s, "InputOmitJack2");
    read_jack_record(s, static_cast<int>(s.LoopI), JackRecord::LeftOut);
}

void InputOmitJack3(lifetabl& s) {
    Trace(s, "InputOmitJack3");
    // Records after the left-out one move down one slot: with JackIndex 3, record 4 goes into slot
    // 3.
    read_jack_record(s, static_cast<int>(s.LoopI) - 1, JackRecord::Kept);
}
