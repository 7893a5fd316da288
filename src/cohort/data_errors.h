#pragma once
// The messages of faults in a raw data file, each a DataError titled
// "Error in data file". Individuals are named by their record number; numbers
// are written as plain digits; the lines of a text are joined by one line feed.
#include <string>
#include <string_view>

#include "cohort/data_error.h"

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
DataError duration_not_whole(int i);
DataError life_too_long(int i);
DataError too_many_values_in_stage(int i);
DataError data_after_last_record(int n);

// A field as shown inside a message: in double quotes, shortened when long;
// "an empty field" when empty.
std::string shown_field(const std::string& field);

}  // namespace data_errors
