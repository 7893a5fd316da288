#include "cohort/data_errors.h"

#include "store/tables.h"
#include "textout/number_text.h"

namespace data_errors {

namespace {

const std::string LF = "\n";

DataError error(const std::string& text) {
    return DataError(std::string(Title), text);
}

std::string n(double v) {
    return plain_form(v);
}

// "Check data of individual no. i" & LF & question
DataError of_individual(int i, const std::string& question) {
    return error("Check data of individual no. " + n(i) + LF + question);
}

// A fault of the header: its sentence, then the request to correct the data.
DataError of_header(const std::string& sentence) {
    return error(sentence + LF + std::string(PleaseCorrect));
}

}  // namespace

std::string shown_field(const std::string& field) {
    constexpr std::size_t longest = 40;
    if (field.empty()) return "an empty field";
    if (field.size() <= longest) return "\"" + field + "\"";
    return "\"" + field.substr(0, longest) + "...\"";
}

DataError individual_number(int i) {
    return error("Check data of individual no. " + n(i - 1) + " or " + n(i) + LF +
                 std::string(PleaseCorrect));
}

DataError zero_duration(int i) {
    return of_individual(i, "Stage duration =0?");
}

DataError jackknife_record(int i) {
    return DataError(std::string(JackknifeTitle),
                     std::string(JackknifeSentence) + " Individual no." + n(i) + "or" + n(i + 1) + ".");
}

DataError n_type_with_adult(int i) {
    return error("Individual no." + n(i) + " is type N with adult stage. It is incorrect." + LF +
                 std::string(PleaseCorrect));
}

DataError f_or_m_without_adult(int i) {
    return error("Individual no." + n(i) + " is type F or M without adult stage. It is incorrect." + LF +
                 std::string(PleaseCorrect));
}

DataError negative_value(int i, double age_index) {
    return error("Individual no." + n(i) + ", age" + n(age_index) + ". Predation rate <0. It is incorrect." +
                 LF + std::string(PleaseCorrect));
}

DataError death_stage(int i) {
    return error("Error in individual no. " + n(i) + "." + LF + std::string(PleaseCorrect));
}

DataError too_many_values(int i) {
    return of_individual(i, "Too many predation data?");
}

DataError header_ends_early() {
    return of_header("The data file ends before its header is complete.");
}

DataError record_ends_early(int i) {
    return of_individual(i, "The data file ends before this record is complete.");
}

DataError header_not_a_number(std::string_view what, const std::string& field) {
    return of_header("A text where " + std::string(what) + " is expected: " + shown_field(field));
}

DataError record_not_a_number(int i, const std::string& field) {
    return of_individual(i, "A text where a number is expected: " + shown_field(field));
}

DataError individuals_out_of_range(double v) {
    return of_header("The number of individuals (" + n(v) + ") must be a whole number from 1 to " +
                     n(cap::Individual) + ".");
}

DataError sex_lines_out_of_range(double v) {
    return of_header("The number of sex lines (" + n(v) + ") must be a whole number from 1 to " +
                     n(cap::SexLine) + ".");
}

DataError stages_out_of_range(double v) {
    return of_header("The number of stages (" + n(v) + ") must be a whole number from 2 to 12.");
}

DataError header_text_with_quote(const std::string& text) {
    return of_header("A text of the header holds a double quote: " + text);
}

DataError special_group_not_a_stage(const std::string& name) {
    return of_header("The special stage group names \"" + name +
                     "\", which is not a stage of the first sex line.");
}

DataError duration_not_whole(int i) {
    return of_individual(i, "Stage duration not a whole number?");
}

DataError life_too_long(int i) {
    return of_individual(i, "Life span >604?");
}

DataError too_many_values_in_stage(int i) {
    return of_individual(i, "More than 304 predation data in one stage?");
}

DataError data_after_last_record(int last) {
    return of_individual(last, "More data after the last individual?");
}

}  // namespace data_errors
