#pragma once
// What every reader of the raw data file shares: its fields read through the
// one tokenizer, with faults of the file's form worded as data errors that
// name where they stand (the header or record i); the header; the stage
// durations with their limits.
//
// Limits of a data file, from the capacities of the store: 1..355
// individuals, 1..3 sex lines, 2..12 stages (the stage statistics use up to
// m + 3 stage slots, and the adult stage follows at least one pre-adult
// stage), whole stage durations, at most 304 daily values in a stage (its
// block holds them and the end marker -1), and at most 604 days of life (the
// end marker, one slot after the day after the last, must fit age index 605).
#include <cstdint>
#include <string>
#include <string_view>

#include "cohort/field_reader.h"

struct lifetabl;

namespace data_limits {
inline constexpr int MinStages = 2;
inline constexpr int MaxStages = 12;
inline constexpr int MaxValuesPerStage = 304;
inline constexpr int MaxLifeSpan = 604;
// Every number of a record (and the time unit) stays below this magnitude,
// so that no sum or product of them overflows and every output shows it in
// plain digits.
inline constexpr double MaxMagnitude = 1e15;
// The smallest time unit: its reciprocal is MaxMagnitude, so that a daily
// rate (a consumption of up to 304 values below MaxMagnitude, divided by a
// duration of at least one time unit) stays below about 1E+32 and its
// square, in a variance, far below the largest double. A smaller unit gave
// Infinity and NaN in the daily-rate tables.
inline constexpr double MinTimeUnit = 1e-15;
}  // namespace data_limits

class DataFileFields {
   public:
    explicit DataFileFields(InputFile& in) : r_(in) {}

    // The project line: a general value, a number when unquoted and one.
    Value header_value();
    // A text of the header; one holding a double quote is refused, since the
    // derived data files could not write it back.
    std::string header_text();
    // A number of the header; `what` names it in the message.
    double header_number(std::string_view what);
    // Whether the header text read last ended its line.
    bool text_ended_line() const { return r_.ended_line(); }
    // The fields of record i. A number of magnitude MaxMagnitude or more is
    // refused.
    double number(int i);
    std::string text(int i);
    // After the last record `last`: anything but blanks, commas and line ends
    // is refused.
    void expect_end(int last);
    // A digest of the fields of record i read so far through number(i) and
    // text(i): equal for equal records, in every reader (0 when none was
    // read). Numbers count by value: 5, 5.0 and "5" are the same field.
    std::uint64_t record_digest(int i) const { return i == digest_record_ ? digest_ : 0; }

   private:
    void fold(int i, const void* bytes, std::size_t size);
    FieldReader r_;
    int digest_record_ = 0;
    std::uint64_t digest_ = 0;
};

// Reads the header into the cohort cells (Project, UserName, Treatment,
// SexCount, NumStages, SexName, StageName, SpecialGroup), checking the limits
// and names as it goes; returns N, which each reader stores where it keeps it.
// The fields of a sex line may stand on any lines; but when the special group
// then names no stage, and a sex line did not hold its code and m names on a
// line of its own (a name too many or too few, tabs between the names), that
// sex line is named instead, since it shifted every field after it.
int ReadDataFileHeader(lifetabl& s, DataFileFields& f);

// The next stage duration of record i. `life` adds up the absolute durations
// of the record so far; a duration that is not whole or makes the life longer
// than 604 time units is refused.
double ReadDuration(DataFileFields& f, int i, double& life);

bool is_sex_code(const std::string& code);

// The sex line g whose code is `code`, or 0.
int SexLineOf(const lifetabl& s, const std::string& code);

// Whether v is a whole number from lo to hi.
bool is_whole_in(double v, double lo, double hi);

// A digest of the header as read: m, the sex lines, the special group.
std::uint64_t header_digest(const lifetabl& s);

// The cohort the resampling readers compare with (AnalysedCohort): raises
// the data error of a data file that no longer holds it. Nothing is compared
// before a Basic Run has read the file. `n` is the N just read.
void expect_analysed_header(const lifetabl& s, int n);
void expect_analysed_record(const lifetabl& s, const DataFileFields& f, int i);

// MaxAgeWithData is only ever raised.
void raise_max_age_with_data(lifetabl& s, double x);
