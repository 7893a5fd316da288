/*
 * Builds the DataError values raised for faults in the data file, in its read after the Basic Run
 * and in a bootstrap sample record. Most texts come from a few shapers: of_individual puts a
 * question below "Check data of individual no. i", and of_header puts a sentence above
 * PleaseCorrect. of_changed_file and of_sample_record add their own closing request. Every
 * DataError here except jackknife_record's carries Title, and excerpt and shown_field keep quoted
 * field text to about 40 bytes.
 */
#include "cohort/data_errors.h"

#include "cohort/data_file_fields.h"
#include "cohort/field_reader.h"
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

std::string excerpt(const std::string& text) {
    constexpr std::size_t longest = 40;
    if (text.size() <= longest) return text;
    // Worked case: in a 50-byte text whose byte 40 continues a two-byte character, end backs up to
    // 39, the lead byte. The text keeps bytes 0..38 plus "...", so no character is cut in two.
    std::size_t end = longest;
    // Not inside a UTF-8 character: back to its lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

std::string shown_field(const std::string& field) {
    // An empty field is named in words rather than shown as two quotes with nothing between.
    if (field.empty()) return "an empty field";
    return "\"" + excerpt(field) + "\"";
}

// Names two records, i-1 and i: for i = 5 the text reads "no. 4 or 5".
DataError individual_number(int i) {
    return error("Check data of individual no. " + n(i - 1) + " or " + n(i) + LF +
                 std::string(PleaseCorrect));
}

DataError zero_duration(int i) {
    return of_individual(i, "Stage duration =0?");
}

// The only error here under JackknifeTitle. It names i and i+1 after JackknifeSentence.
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

// age_index is the position in the individual's run of daily values, counted from 0 across all its
// stages, as the check pass passes it.
DataError negative_value(int i, double age_index) {
    return error("Individual no." + n(i) + ", age" + n(age_index) + ". Predation rate <0. It is incorrect." +
                 LF + std::string(PleaseCorrect));
}

// Used when the place after a death stage's last day holds something other than -1.
DataError death_stage(int i) {
    return error("Error in individual no. " + n(i) + "." + LF + std::string(PleaseCorrect));
}

// Raised when a living stage's values run past its duration into the place where the -1 belongs.
DataError too_many_values(int i) {
    return of_individual(i, "Too many predation data?");
}

DataError header_ends_early() {
    return of_header("The data file ends before its header is complete.");
}

DataError record_ends_early(int i) {
    return of_individual(i, "The data file ends before this record is complete.");
}

// `what` names the expected header item; the field follows in quotes or as "an empty field".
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
    // The bound 12 is written into the text, unlike the individual and sex-line limits taken from
    // cap.
    return of_header("The number of stages (" + n(v) + ") must be a whole number from 2 to 12.");
}

DataError header_text_with_quote(const std::string& text) {
    return of_header("A text of the header holds a double quote: " + excerpt(text));
}

DataError special_group_not_a_stage(const std::string& name) {
    return of_header("The special stage group names \"" + excerpt(name) +
                     "\", which is not a stage of the first sex line.");
}

DataError special_group_with_tab() {
    return of_header(
        "The line of the special stage group separates its two names with a tab; the fields of the header "
        "are "
        "separated by commas.");
}

DataError sex_line_with_tabs(int g) {
    return of_header("Sex line " + n(g) +
                     " separates its fields with tabs; the fields of the header are separated by commas.");
}

// Raised when a sex line's stage-name count differs from m; both counts are shown.
DataError sex_line_stage_count(int g, int names, int m) {
    return of_header("Sex line " + n(g) + " holds " + n(names) +
                     " stage names, but the number of stages is " + n(m) + ".");
}

DataError sex_line_too_many_stages(int g, int m) {
    return of_header("Sex line " + n(g) + " holds more than " + n(m) +
                     " stage names, but the number of stages is " + n(m) + ".");
}

// `lines` is the caller's list of sex-line codes, shown in parentheses so the user sees which
// codes the header does name.
DataError sex_code_without_sex_line(int i, const std::string& code, const std::string& lines) {
    return of_individual(
        i, "Sex code " + shown_field(code) + ", which no sex line of the header names (" + lines + ")?");
}

// Both numbers go through number_text rather than plain_form, so the limit and the value print in
// that form.
DataError number_too_large(int i, double v) {
    return of_individual(
        i, "A number of magnitude " + number_text(data_limits::MaxMagnitude) + " or more: " + number_text(v));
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

// Returns a sentence about `subject`, not a DataError. header_not_plain_text adds the full stop
// and the request to correct.
std::string not_plain_text_sentence(std::string_view subject) {
    return std::string(subject) +
           " is not a plain text file: it holds a NUL byte (character 0), as a file saved as UTF-16 does";
}

std::string field_too_long_sentence(std::string_view subject, const std::string& start) {
    // Shows only the start of the field that went past MaxFieldBytes, trimmed again by excerpt.
    return std::string(subject) + " is longer than " + n(MaxFieldBytes) + " bytes: " + shown_field(start);
}

DataError header_field_too_long(const std::string& start) {
    return of_header(field_too_long_sentence("A field of the header", start));
}

DataError record_field_too_long(int i, const std::string& start) {
    return of_individual(i, "A field longer than " + n(MaxFieldBytes) + " bytes: " + shown_field(start));
}

DataError header_not_plain_text() {
    return of_header(not_plain_text_sentence("The data file") + ".");
}

DataError record_not_plain_text(int i) {
    return of_individual(i, "The data file is not a plain text file: it holds a NUL byte (character 0).");
}

DataError header_number_out_of_range(std::string_view what, const std::string& field) {
    return of_header("A number out of range where " + std::string(what) +
                     " is expected: " + shown_field(field));
}

DataError record_number_out_of_range(int i, const std::string& field) {
    return of_individual(i, "A number out of range: " + shown_field(field));
}

namespace {

// Text for a file found different from the analysed cohort when read again; it ends by asking for
// a restart, not a correction.
DataError of_changed_file(const std::string& sentence) {
    return error("The data file has changed since the Basic Run: " + sentence + LF +
                 "Please start the program again to analyse the data file as it is now.");
}

}  // namespace

// now is the count read again; analysed is that of the cohort kept from the Basic Run.
DataError cohort_size_changed(int now, int analysed) {
    return of_changed_file("it now holds " + n(now) + " individuals, the cohort analysed " + n(analysed) +
                           ".");
}

DataError cohort_header_changed() {
    return of_changed_file(
        "its stages, sex lines or special stage group differ from those of the cohort analysed.");
}

DataError cohort_record_changed(int i) {
    return of_changed_file("individual no. " + n(i) + " differs from the one analysed.");
}

namespace {

DataError of_sample_record(const std::string& sentence) {
    return error(sentence + LF + "Please choose a bootstrap sample record of this cohort.");
}

}  // namespace

DataError sample_record_fault(const FieldFault& e) {
    // Each FieldFault kind maps to its own sentence. NotANumber breaks out to the text after the
    // switch, which also serves any kind the switch does not list.
    switch (e.kind()) {
        case FieldFault::Kind::EndOfFile:
            return of_sample_record("The bootstrap sample record ends before it is complete.");
        case FieldFault::Kind::OutOfRange:
            return of_sample_record("A number out of range in the bootstrap sample record: " +
                                    shown_field(e.field()));
        case FieldFault::Kind::TooLong:
            return of_sample_record("A field of the bootstrap sample record is longer than " +
                                    n(MaxFieldBytes) + " bytes: " + shown_field(e.field()));
        case FieldFault::Kind::NotPlainText:
            return of_sample_record(
                "The bootstrap sample record is not a plain text file: it holds a NUL byte (character 0).");
        case FieldFault::Kind::NotANumber:
            break;
    }
    return of_sample_record("A text where a number is expected in the bootstrap sample record: " +
                            shown_field(e.field()));
}

DataError sample_record_not_whole(double v) {
    return of_sample_record("The bootstrap sample record holds " + n(v) +
                            " where a whole number is expected.");
}

// listed is the member count the record gives and individuals the cohort size, both shown side by
// side.
DataError sample_record_size(int listed, int individuals) {
    return of_sample_record("The bootstrap sample record lists " + n(listed) +
                            " members, but the data file holds " + n(individuals) + " individuals.");
}

// k is the member's place in the record, and member is the individual it names, which lies outside
// 1..individuals.
DataError sample_record_member(int k, int member, int individuals) {
    return of_sample_record("Member no. " + n(k) + " of the bootstrap sample record is individual no. " +
                            n(member) + ", but the data file holds individuals no. 1 to " + n(individuals) +
                            ".");
}

DataError sample_record_text_with_quote(const std::string& text) {
    return of_sample_record(
        "A text of the bootstrap sample record holds a double quote, which the header of the data file "
        "written "
        "cannot hold: " +
        excerpt(text));
}

// Passes a caller's sentence through with the sample-record request appended.
DataError sample_record_not_regular(const std::string& sentence) {
    return of_sample_record(sentence);
}

}  // namespace data_errors
