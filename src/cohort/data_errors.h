#pragma once
// The messages of faults in a raw data file, each a DataError titled
// "Error in data file". Individuals are named by their record number; numbers
// are written as plain digits; the lines of a text are joined by one line feed.
#include <string>
#include <string_view>

#include "cohort/data_error.h"

class FieldFault;

namespace data_errors {

inline constexpr std::string_view Title = "Error in data file";
inline constexpr std::string_view PleaseCorrect = "Please correct your data and rerun this program.";

// A serial number other than i, a sex code other than "F", "M", "N", or an
// N record that reaches the adult stage (the readers).
DataError individual_number(int i);
DataError zero_duration(int i);
// The jackknife readers' one message for a record out of step (a sex code
// other than "F", "M", "N", or an N record that reaches the adult stage),
// titled "Error in data file!".
inline constexpr std::string_view JackknifeTitle = "Error in data file!";
inline constexpr std::string_view JackknifeSentence = "Error in data file, please correct it!";
DataError jackknife_record(int i);
// The checker's own messages.
DataError n_type_with_adult(int i);
DataError f_or_m_without_adult(int i);
DataError negative_value(int i, double age_index);
DataError death_stage(int i);
DataError too_many_values(int i);

// Faults of the file's form and limits.
DataError header_ends_early();
DataError record_ends_early(int i);
// `what` names the header number, e.g. "the number of individuals".
DataError header_not_a_number(std::string_view what, const std::string& field);
DataError record_not_a_number(int i, const std::string& field);
DataError individuals_out_of_range(double n);
DataError sex_lines_out_of_range(double s);
DataError stages_out_of_range(double m);
DataError header_text_with_quote(const std::string& text);
DataError special_group_not_a_stage(const std::string& name);
DataError special_group_with_tab();
// Sex line g not on a line of its own: its fields separated by tabs; code and
// `names` names on its line; more than m names on its line.
DataError sex_line_with_tabs(int g);
DataError sex_line_stage_count(int g, int names, int m);
DataError sex_line_too_many_stages(int g, int m);
// A record's sex code that no sex line names; `lines` lists the sex lines.
DataError sex_code_without_sex_line(int i, const std::string& code, const std::string& lines);
// A number of a record of magnitude data_limits::MaxMagnitude or more.
DataError number_too_large(int i, double v);
DataError duration_not_whole(int i);
DataError life_too_long(int i);
DataError too_many_values_in_stage(int i);
DataError data_after_last_record(int n);
// Fields the reader refuses: longer than the limit, a NUL byte (no plain text
// file holds one), a number beyond the range of double.
DataError header_field_too_long(const std::string& start);
DataError record_field_too_long(int i, const std::string& start);
DataError header_not_plain_text();
DataError record_not_plain_text(int i);
DataError header_number_out_of_range(std::string_view what, const std::string& field);
DataError record_number_out_of_range(int i, const std::string& field);

// The resampling readers: a data file that no longer holds the cohort the
// Basic Run analysed.
DataError cohort_size_changed(int n, int analysed);
DataError cohort_header_changed();
DataError cohort_record_changed(int i);

// Faults of a bootstrap-sample record (the one-sample side path), each
// ending with the request to choose another record.
DataError sample_record_fault(const FieldFault& e);
DataError sample_record_not_whole(double v);
DataError sample_record_size(int listed, int n);
DataError sample_record_member(int k, int member, int n);
DataError sample_record_text_with_quote(const std::string& text);
// `sentence` says that the file chosen as the record is not a regular file.
DataError sample_record_not_regular(const std::string& sentence);

// The sentences of two faults the field reader refuses, worded alike for
// every file (the data file and the companion program's files):
// `subject` names the file ("The data file") or the field ("A field of the
// header"); no full stop at the end.
// "SUBJECT is not a plain text file: it holds a NUL byte (character 0), as a
// file saved as UTF-16 does"
std::string not_plain_text_sentence(std::string_view subject);
// "SUBJECT is longer than 65536 bytes: "START...""
std::string field_too_long_sentence(std::string_view subject, const std::string& start);

// A text of the file as shown inside a message: at most 40 bytes (never
// half a character), "..." after a text cut short.
std::string excerpt(const std::string& text);
// A field as shown inside a message: its excerpt in double quotes; "an empty
// field" when empty.
std::string shown_field(const std::string& field);

}  // namespace data_errors
