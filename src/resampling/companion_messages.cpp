/*
 * Builds the refusal texts shown when the SASD file or the bootstrap file no. 11 cannot be read or
 * fails a check. Each reader composes a fault phrase from the small builders, such as a field, its
 * text or value and the allowed range. It then wraps the phrase with refusal, which adds the file
 * path, the line number and the sentence that nothing was changed; not_read wraps a reason that
 * has no line. Values in phrases go through plain_form and limits through number_text. The
 * plain-text and field-length phrases come from data_errors, so both readers word them the same
 * way.
 */
#include "resampling/companion_messages.h"

#include "cohort/data_errors.h"
#include "cohort/data_file_fields.h"
#include "resampling/companion_samples.h"
#include "textout/number_text.h"

namespace {

std::string n(double v) {
    return plain_form(v);
}

}  // namespace

namespace sasd_messages {

// The fault is a lowercase phrase from the builders below. Here it starts a line of its own and is
// closed by the full stop and the final sentence.
std::string refusal(long line, const std::string& path, const std::string& fault) {
    return "Line " + n(static_cast<double>(line)) + " of the SASD file " + path + ":\n" + fault +
           ".\nThe file was not read; nothing has changed.";
}

std::string cannot_open(const std::string& path) {
    return "The file\n" + path + "\ncannot be opened.\nNothing has changed.";
}

std::string cell(int x, int j) {
    return "a(x,j) of age " + n(x) + " and stage " + n(j);
}

std::string ends_where(const std::string& field) {
    return "the file ends where " + field + " should follow";
}

std::string not_a_number(const std::string& field, const std::string& text) {
    return field + " is not a number: " + data_errors::shown_field(text);
}

std::string not_plain_text() {
    return data_errors::not_plain_text_sentence("the SASD file");
}

std::string field_too_long(const std::string& field, const std::string& text) {
    return data_errors::field_too_long_sentence(field, text);
}

std::string out_of_bounds(const std::string& field, double v, bool zero_allowed) {
    // zero_allowed chooses between "at least 0" and "above 0" as the lower bound. The upper bound
    // is always data_limits::MaxMagnitude.
    return field + " reads " + n(v) + "; it must be " + (zero_allowed ? "at least 0" : "above 0") +
           " and below " + number_text(data_limits::MaxMagnitude);
}

std::string block_sum(double sum) {
    // The sum is rounded to 6 decimals so that the message does not show floating-point noise.
    return "the a(x,j) block sums to " + n(round_decimals(sum, 6)) +
           "; a(x,j) are the proportions of the stable age-stage distribution, which sum to 1 (from 0.99 to "
           "1.01)";
}

std::string out_of_range(const std::string& field, double v, double low, double high) {
    return field + " reads " + n(v) + "; it must lie from " + n(low) + " to " + n(high);
}

std::string record_count(double records, int cohort_size) {
    return "the number of individual records reads " + n(records) + "; it must be a whole number from 0 to " +
           n(cohort_size);
}

std::string serial_out_of_range(int record, double serial, int cohort_size) {
    return "the serial number of record " + n(record) + " reads " + n(serial) +
           "; serial numbers are the cohort's individuals 1 to " + n(cohort_size);
}

std::string serial_twice(int serial, int record) {
    return "serial number " + n(serial) + " stands on a second record (record " + n(record) + ")";
}

std::string age_line_out_of_order(int x, double age, int max_age) {
    return "the age line of age " + n(x) + " reads age " + n(age) + "; the age lines number the ages 0 to " +
           n(max_age) + " of the cohort in order";
}

}  // namespace sasd_messages

namespace file11_messages {

namespace {

std::string capitalised(std::string text) {
    // Only an ASCII lowercase first letter changes. Any other first character, and an empty text,
    // pass through unchanged.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string shown(const std::string& text) {
    if (text.empty()) return "an empty field";
    // A text longer than 40 characters is cut to its first 40 followed by "...". A 45-character
    // field therefore shows 40 characters, the dots and the surrounding quotes.
    return "\"" + (text.size() > 40 ? text.substr(0, 40) + "..." : text) + "\"";
}

std::string sample(int b) {
    return "sample " + n(b);
}

const std::string& r0_range() {
    // Built once, on the first call, and shared by both R0 range messages.
    static const std::string range =
        "an R0 must be of magnitude from 1E-15 to below " + number_text(data_limits::MaxMagnitude);
    return range;
}

}  // namespace

std::string refusal(const std::string& path, long line, const std::string& fault) {
    // Unlike the SASD refusal, this one adds a blank line and tells the user which file no. 11 to
    // choose.
    return "Line " + n(static_cast<double>(line)) + " of the bootstrap file no. 11 " + path + ":\n" + fault +
           ".\n\nThe bootstrap was not run; nothing was changed. Choose the file no. 11 that the life table "
           "program wrote for this cohort.";
}

std::string not_read(const std::string& why) {
    return why + "\n\nThe bootstrap was not run; nothing was changed.";
}

std::string ends_before(const std::string& field) {
    return "the file ends before " + field;
}

std::string not_a_number(const std::string& field, const std::string& text) {
    return capitalised(field) + " should be a number, not " + shown(text);
}

std::string not_whole(const std::string& field, long first, long last, double v) {
    return capitalised(field) + " should be a whole number from " + n(static_cast<double>(first)) + " to " +
           n(static_cast<double>(last)) + ", not " + n(v);
}

std::string not_plain_text() {
    return data_errors::not_plain_text_sentence("The file");
}

std::string field_too_long(const std::string& text) {
    return data_errors::field_too_long_sentence("A field", text);
}

std::string sample_size_differs(int size, int cohort_size) {
    return "the samples hold " + n(size) + " individuals each, but the data file holds " + n(cohort_size);
}

std::string lambda_not_positive(int b, double lambda) {
    return "the finite rate of increase (lambda) of " + sample(b) + " should be above 0, not " + n(lambda);
}

std::string r0_of_all_zero() {
    return "the R0 of all individuals is 0, so the transformation rate Qp = C0/R0 cannot be computed";
}

std::string r0_out_of_range(int b, double r0) {
    return "the R0 of " + sample(b) + " is " + number_text(r0) + "; " + r0_range() +
           ", so that Qp = C0/R0 stays a number";
}

std::string lambda_too_large(int b, double lambda) {
    return "the finite rate of increase (lambda) of " + sample(b) + " should be below " +
           number_text(data_limits::MaxMagnitude) + ", not " + number_text(lambda);
}

std::string lambda_too_small(int b, double lambda, double last_age) {
    // last_age is the oldest age among the sample's members. The phrase explains that
    // (1/lambda)^age would pass companion_limits::MaxStableGrowth by that age.
    return "the finite rate of increase (lambda) of " + sample(b) + " is " + number_text(lambda) +
           ", too small for the ages of its members: their stable age-stage distribution would grow as "
           "(1/lambda)^age up to age " +
           n(last_age) + ", past " + number_text(companion_limits::MaxStableGrowth);
}

std::string r0_of_all_out_of_range(double r0) {
    return "the R0 of all individuals is " + number_text(r0) + "; " + r0_range() +
           ", so that Qp = C0/R0 stays a number";
}

std::string statistic_too_large(const std::string& statistic, double v) {
    return capitalised(statistic) + " should be of magnitude below " +
           number_text(data_limits::MaxMagnitude) + ", not " + number_text(v);
}

}  // namespace file11_messages
