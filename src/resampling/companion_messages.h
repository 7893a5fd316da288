#pragma once
// The messages that refuse the companion life-table program's files: its
// SASD files no. 10 and 10A, and its bootstrap file no. 11. The readers word
// every fault with these functions, and docs/data-file.md quotes each box as
// it shows (tests/cohort/refusal_messages_documented_test.cpp builds the
// messages with these functions and finds them there).
//
// A fault names the field it was reading (`field`: "the cohort size N") and
// has no full stop; the box around it adds the line, the file and what
// happened.
#include <string>

// SASD files no. 10 and 10A: the box "Error in SASD file".
namespace sasd_messages {

inline constexpr const char* kTitle = "Error in SASD file";

// "Line LINE of the SASD file PATH:", the fault and a full stop, then that
// nothing has changed.
std::string refusal(long line, const std::string& path, const std::string& fault);
// A file that cannot be opened for reading (no permission to read it, or
// removed since it was chosen).
std::string cannot_open(const std::string& path);

// The names of the fields whose bounds a fault states.
inline constexpr const char* kLambda = "the finite rate of increase (lambda)";
std::string cell(int x, int j);  // a(x,j) of age x and stage j

std::string ends_where(const std::string& field);
std::string not_a_number(const std::string& field, const std::string& text);
std::string not_plain_text();
std::string field_too_long(const std::string& field, const std::string& text);
// lambda (above 0) and a(x,j) (at least 0), both below 1E+15.
std::string out_of_bounds(const std::string& field, double v, bool zero_allowed);
// The a(x,j) block sums to `sum`, outside 0.99 to 1.01.
std::string block_sum(double sum);
// An age from `low` to `high`.
std::string out_of_range(const std::string& field, double v, double low, double high);
std::string record_count(double records, int cohort_size);
std::string serial_out_of_range(int record, double serial, int cohort_size);
std::string serial_twice(int serial, int record);
std::string age_line_out_of_order(int x, double age, int max_age);

}  // namespace sasd_messages

// File no. 11: the box "Bootstrap file no. 11" (kCompanionFileTitle).
namespace file11_messages {

// "Line LINE of the bootstrap file no. 11 PATH:", the fault and a full stop,
// an empty line, then that nothing was changed and which file to choose.
std::string refusal(const std::string& path, long line, const std::string& fault);
// A file that cannot be read at all: `why` names it and what failed ("cannot
// open PATH: Permission denied", or that it is not a regular file); an empty
// line, then that nothing was changed.
std::string not_read(const std::string& why);

// A field named in lower case ("the sample size"); a fault that begins with
// it gives it a capital.
std::string ends_before(const std::string& field);
std::string not_a_number(const std::string& field, const std::string& text);
std::string not_whole(const std::string& field, long first, long last, double v);
std::string not_plain_text();
std::string field_too_long(const std::string& text);
std::string sample_size_differs(int size, int cohort_size);
std::string lambda_not_positive(int sample, double lambda);
std::string r0_of_all_zero();
// The values checked after the fields (companion_limits).
std::string r0_out_of_range(int sample, double r0);
std::string lambda_too_large(int sample, double lambda);
// `last_age`: the last age of the sample's replicate, in days.
std::string lambda_too_small(int sample, double lambda, double last_age);
std::string r0_of_all_out_of_range(double r0);
std::string statistic_too_large(const std::string& statistic, double v);

}  // namespace file11_messages
