// Every message that refuses a data file, a bootstrap sample record or one
// of the companion program's files (its SASD files, its file no. 11), and the
// boxes of a data file whose output names another run holds, is explained in
// docs/data-file.md, so that a message added to the code cannot reach the
// user without a line there.
//
// The messages come from the code's own message functions, called with
// sample arguments; the page shows them as the box does, with placeholders
// for what changes from file to file. To find a message on the page:
// - a sample number stands for one placeholder (placeholders(): individual
//   7001 is *i*, and so on); a text argument is the placeholder itself ("..."
//   for a field as the file holds it);
// - the lines of a message are joined by "<br>", a line break in the page's
//   tables;
// - a last line that ends several messages ("Please correct your data and
//   rerun this program.", for one) is stated once on the page, in double
//   quotes (a line break in it counts as a blank), above the table of those
//   messages, and left out of the table;
// - what is left is a whole cell of a table: "| message |".
// A box that frames each fault of a file the same way (the companion
// program's files: "Line L of the SASD file PATH:", the fault, what
// happened) is a Refusal with a frame, the code's own box function: the page
// states the lines of the frame once, each in double quotes, an empty line of
// it as "an empty line, then" before the quoted line that follows it; the
// cell holds the fault with what the frame adds on its line (a full stop).
// Every title is given on the page in double quotes.
//
// To add the messages of another file: write a function like
// sample_record_refusals() with the messages of that file, built from the
// functions or constants that word them (a message that is not a DataError
// goes in as Refusal{call, title, text}), and add it to all_refusals(); the
// page then needs a table that explains them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/open_data_file.h"
#include "cohort/data_errors.h"
#include "cohort/field_reader.h"
#include "resampling/companion_messages.h"
#include "resampling/companion_samples.h"
#include "textout/file_table.h"
#include "textout/number_text.h"

namespace {

// A box around a fault: the code's function that words the box, given the fault.
using Frame = std::function<std::string(const std::string& fault)>;

// A message as a box shows it, with the call that words it; with a frame,
// `text` is the fault alone.
struct Refusal {
    std::string call;  // e.g. "zero_duration(i)", for the failure message
    std::string title, text;
    Frame frame = nullptr;
};

Refusal from(std::string call, const DataError& e) {
    return {std::move(call), e.title(), e.text()};
}

// One message of data_errors.h, by its call with sample arguments.
#define DATA_ERROR(call) from(#call, data_errors::call)

// The sample numbers and the placeholders they stand for. No sample is part
// of another, nor of a number that a message holds by itself (355, 604, ...).
namespace sample {
constexpr int i = 7001;        // the individual (record) named
constexpr int x = 7103;        // an age index
constexpr int n = 7300;        // a count read from the file
constexpr int N = 7355;        // the number of individuals of the data file
constexpr int g = 7401;        // a sex line
constexpr int k = 7402;        // a member, or a count of names
constexpr int m = 7500;        // the number of stages
constexpr int j = 7600;        // an individual a sample record names, or a stage
constexpr int L = 7700;        // the line of a fault
constexpr int b = 7800;        // a sample of file no. 11
constexpr int a = 7900;        // an age, in days
constexpr int A = 7950;        // the last age of the cohort
constexpr double v = 7.25;     // a number that is not whole
constexpr double huge = 8e15;  // a number too large for a record
// A field as the file holds it, the sex codes of the header, the file chosen,
// and what a message names the field it was reading.
const std::string field = "...";
const std::string codes = "*codes*";
const std::string path = "*path*";
const std::string named = "*field*";
}  // namespace sample

const std::map<std::string, std::string>& placeholders() {
    using namespace sample;
    static const std::map<std::string, std::string> shown = {
        {number_text(i), "*i*"},    {number_text(i - 1), "*i-1*"}, {number_text(i + 1), "*i+1*"},
        {number_text(x), "*x*"},    {number_text(n), "*n*"},       {number_text(N), "*N*"},
        {number_text(g), "*g*"},    {number_text(k), "*k*"},       {number_text(m), "*m*"},
        {number_text(j), "*j*"},    {number_text(L), "*L*"},       {number_text(b), "*b*"},
        {number_text(a), "*a*"},    {number_text(A), "*A*"},       {number_text(v), "*v*"},
        {number_text(huge), "*v*"},
    };
    return shown;
}

std::vector<Refusal> data_file_refusals() {
    using namespace sample;
    return {
        // The header.
        DATA_ERROR(header_ends_early()),
        DATA_ERROR(header_not_a_number("the number of individuals", field)),
        DATA_ERROR(header_number_out_of_range("the number of individuals", field)),
        DATA_ERROR(header_field_too_long(field)),
        DATA_ERROR(header_not_plain_text()),
        DATA_ERROR(individuals_out_of_range(n)),
        DATA_ERROR(sex_lines_out_of_range(n)),
        DATA_ERROR(stages_out_of_range(n)),
        DATA_ERROR(header_text_with_quote(field)),
        DATA_ERROR(sex_line_with_tabs(g)),
        DATA_ERROR(sex_line_stage_count(g, k, m)),
        DATA_ERROR(sex_line_too_many_stages(g, m)),
        DATA_ERROR(special_group_not_a_stage(field)),
        DATA_ERROR(special_group_with_tab()),
        // The records.
        DATA_ERROR(individual_number(i)),
        DATA_ERROR(zero_duration(i)),
        DATA_ERROR(n_type_with_adult(i)),
        DATA_ERROR(f_or_m_without_adult(i)),
        DATA_ERROR(negative_value(i, x)),
        DATA_ERROR(death_stage(i)),
        DATA_ERROR(too_many_values(i)),
        DATA_ERROR(record_ends_early(i)),
        DATA_ERROR(record_not_a_number(i, field)),
        DATA_ERROR(record_number_out_of_range(i, field)),
        DATA_ERROR(record_field_too_long(i, field)),
        DATA_ERROR(record_not_plain_text(i)),
        DATA_ERROR(sex_code_without_sex_line(i, field, codes)),
        DATA_ERROR(number_too_large(i, huge)),
        DATA_ERROR(duration_not_whole(i)),
        DATA_ERROR(life_too_long(i)),
        DATA_ERROR(too_many_values_in_stage(i)),
        DATA_ERROR(data_after_last_record(N)),
        // The data file read again by the bootstrap and the jackknife.
        DATA_ERROR(cohort_size_changed(n, N)),
        DATA_ERROR(cohort_header_changed()),
        DATA_ERROR(cohort_record_changed(i)),
        DATA_ERROR(jackknife_record(i)),
    };
}

std::vector<Refusal> sample_record_refusals() {
    using namespace sample;
    std::vector<Refusal> refusals = {
        DATA_ERROR(sample_record_not_whole(v)),
        DATA_ERROR(sample_record_size(n, N)),
        DATA_ERROR(sample_record_member(k, j, N)),
        DATA_ERROR(sample_record_text_with_quote(field)),
    };
    // Every fault of a field: the reader words each kind its own way.
    const struct {
        FieldFault::Kind kind;
        const char* name;
        std::string field;
    } faults[] = {{FieldFault::Kind::EndOfFile, "EndOfFile", ""},
                  {FieldFault::Kind::NotANumber, "NotANumber", field},
                  {FieldFault::Kind::OutOfRange, "OutOfRange", field},
                  {FieldFault::Kind::TooLong, "TooLong", field},
                  {FieldFault::Kind::NotPlainText, "NotPlainText", ""}};
    for (const auto& f : faults)
        refusals.push_back(from(std::string("sample_record_fault(") + f.name + ")",
                                data_errors::sample_record_fault(FieldFault(f.kind, f.field))));
    return refusals;
}

// A file chosen for reading that is not a regular file, as every command
// refuses it, and as the bootstrap sample record's reader words it.
std::vector<Refusal> special_file_refusals() {
    const std::string not_regular = NotRegularFile("*path*", "a named pipe (FIFO)").what();
    return {
        Refusal{"NotRegularFile", "Open data file", not_regular},
        DATA_ERROR(sample_record_not_regular(not_regular)),
    };
}

// A data file that cannot be opened: a lock file or a temporary file
// chosen, a file that cannot be read, output names another run holds, a lock
// file that cannot be made or opened, a folder whose file system allows no
// lock, a file of the command that cannot be created. The lock file is named
// as the program names it, for a data file in *folder* whose name without its
// last four characters is *name* (which its key leaves as it is).
std::vector<Refusal> lock_refusals() {
    const std::string base = "*BASE*", lock = lock_file_of("*folder*/*name*");
    const char* title = "Open data file";
    return {
        Refusal{"lock_file_chosen_text", title, lock_file_chosen_text(sample::path)},
        Refusal{"temporary_file_chosen_text", title, temporary_file_chosen_text(sample::path)},
        Refusal{"data_file_unreadable_text", title, data_file_unreadable_text(sample::path, "*why*")},
        Refusal{"output_names_in_use_text", title, output_names_in_use_text(sample::path, base)},
        Refusal{"lock_name_taken_text", title, lock_name_taken_text(lock, "*something*")},
        Refusal{"lock_of_another_user_text", title, lock_of_another_user_text(lock)},
        Refusal{"lock_not_allowed_text", title, lock_not_allowed_text("*folder*", "*why*")},
        Refusal{"cannot_create_text", title, cannot_create_text(sample::path, "*why*")},
    };
}

// The SASD files no. 10 and 10A.
std::vector<Refusal> sasd_refusals() {
    using namespace sample;
    using namespace sasd_messages;
    const Frame box = [](const std::string& fault) { return refusal(L, path, fault); };
    const auto in_box = [&](std::string call, std::string fault) {
        return Refusal{"sasd_messages::" + call, kTitle, std::move(fault), box};
    };
    return {
        in_box("ends_where", ends_where(named)),
        in_box("not_a_number", not_a_number(named, field)),
        in_box("not_plain_text", not_plain_text()),
        in_box("field_too_long", field_too_long(named, field)),
        in_box("out_of_bounds(kLambda)", out_of_bounds(kLambda, v, false)),
        in_box("out_of_bounds(cell)", out_of_bounds(cell(x, j), v, true)),
        in_box("block_sum", block_sum(v)),
        in_box("out_of_range", out_of_range(named, v, 0, 604)),
        in_box("record_count", record_count(v, N)),
        in_box("serial_out_of_range", serial_out_of_range(k, v, N)),
        in_box("serial_twice", serial_twice(i, k)),
        in_box("age_line_out_of_order", age_line_out_of_order(x, v, A)),
        Refusal{"sasd_messages::cannot_open", kTitle, cannot_open(path)},
    };
}

// The companion program's bootstrap file no. 11.
std::vector<Refusal> file11_refusals() {
    using namespace sample;
    using namespace file11_messages;
    const Frame box = [](const std::string& fault) { return refusal(path, L, fault); };
    const auto in_box = [&](std::string call, std::string fault) {
        return Refusal{"file11_messages::" + call, kCompanionFileTitle, std::move(fault), box};
    };
    return {
        in_box("ends_before", ends_before(named)),
        in_box("not_a_number", not_a_number(named, field)),
        in_box("not_whole(samples)", not_whole("the number of bootstrap samples", 2, 100000, v)),
        in_box("not_whole(size)", not_whole("the sample size", 1, 355, v)),
        in_box("not_whole(member)",
               not_whole("member " + number_text(k) + " of sample " + number_text(b), 1, N, v)),
        in_box("not_plain_text", not_plain_text()),
        in_box("field_too_long", field_too_long(field)),
        in_box("sample_size_differs", sample_size_differs(n, N)),
        in_box("lambda_not_positive", lambda_not_positive(b, v)),
        in_box("r0_of_all_zero", r0_of_all_zero()),
        in_box("r0_out_of_range", r0_out_of_range(b, v)),
        in_box("lambda_too_large", lambda_too_large(b, huge)),
        in_box("lambda_too_small", lambda_too_small(b, v, a)),
        in_box("r0_of_all_out_of_range", r0_of_all_out_of_range(v)),
        in_box("statistic_too_large", statistic_too_large("the mean of R0", huge)),
        Refusal{"zero_r0_text", kZeroR0Title, zero_r0_text(b)},
        // A file that cannot be read at all, in a frame of its own.
        Refusal{"file11_messages::not_read", kCompanionFileTitle, FileError(path, "*why*").what(), not_read},
    };
}

std::vector<Refusal> all_refusals() {
    std::vector<Refusal> all = data_file_refusals();
    for (auto group :
         {sample_record_refusals, special_file_refusals, lock_refusals, sasd_refusals, file11_refusals})
        for (Refusal& r : group()) all.push_back(std::move(r));
    return all;
}

std::string read_page(const char* relative) {
    const std::filesystem::path path = std::filesystem::path(PRADAMO_TEST_DATA) / ".." / ".." / relative;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// The text with every sample number replaced by its placeholder, longest
// samples first.
std::string with_placeholders(std::string text) {
    std::vector<std::pair<std::string, std::string>> samples(placeholders().begin(), placeholders().end());
    std::sort(samples.begin(), samples.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [number, shown] : samples)
        for (std::size_t at = text.find(number); at != std::string::npos;
             at = text.find(number, at + shown.size()))
            text.replace(at, number.size(), shown);
    return text;
}

// The last lines that end more than one message.
std::set<std::string> shared_last_lines(const std::vector<Refusal>& refusals) {
    std::map<std::string, int> count;
    for (const Refusal& r : refusals) {
        const std::vector<std::string> lines = lines_of(r.text);
        if (lines.size() > 1) ++count[lines.back()];
    }
    std::set<std::string> shared;
    for (const auto& [line, times] : count)
        if (times > 1) shared.insert(line);
    return shared;
}

// The table cell the page shows the message in, and what the page states
// once above the table: a last line shared by several messages, or the lines
// of a frame, as the phrases that stand in the page's text.
struct OnThePage {
    std::string cell;
    std::vector<std::string> stated;
};

std::string in_quotes(const std::string& line) {
    return "\"" + line + "\"";
}

// The lines of a frame as the page states them: each in double quotes, an
// empty line as "an empty line, then" before the line after it.
std::vector<std::string> stated_lines(const std::vector<std::string>& lines) {
    std::vector<std::string> stated;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (!lines[l].empty())
            stated.push_back(in_quotes(lines[l]));
        else if (l + 1 < lines.size())
            stated.push_back("an empty line, then " + in_quotes(lines[++l]));
    }
    return stated;
}

OnThePage on_the_page(const Refusal& r, const std::set<std::string>& shared) {
    OnThePage shown;
    if (r.frame) {
        // The frame around a marker: its lines before the fault, the rest of
        // the fault's line, its lines after.
        const std::string marker = "\x01";
        const std::string box = with_placeholders(r.frame(marker));
        const std::size_t at = box.find(marker);
        std::vector<std::string> before = lines_of(box.substr(0, at));
        std::vector<std::string> after = lines_of(box.substr(at + marker.size()));
        shown.cell = with_placeholders(r.text) + after.front();
        before.pop_back();
        after.erase(after.begin());
        for (const auto& part : {before, after})
            for (std::string& phrase : stated_lines(part)) shown.stated.push_back(std::move(phrase));
        return shown;
    }
    std::vector<std::string> lines = lines_of(with_placeholders(r.text));
    if (lines.size() > 1 && shared.count(lines.back()) != 0) {
        shown.stated.push_back(in_quotes(lines.back()));
        lines.pop_back();
    }
    for (std::size_t l = 0; l < lines.size(); ++l) shown.cell += (l > 0 ? "<br>" : "") + lines[l];
    return shown;
}

// The page's text with every run of blanks and line ends as one blank, as a
// reader sees its paragraphs.
std::string as_read(const std::string& page) {
    std::string text;
    for (char c : page) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank)
            text += c;
        else if (text.empty() || text.back() != ' ')
            text += ' ';
    }
    return text;
}

bool documented(const std::string& page, const OnThePage& shown) {
    if (page.find("| " + shown.cell + " |") == std::string::npos) return false;
    const std::string read = as_read(page);
    for (const std::string& phrase : shown.stated)
        if (read.find(phrase) == std::string::npos) return false;
    return true;
}

std::string what_the_page_needs(const OnThePage& shown) {
    std::string needs = "the table cell\n| " + shown.cell + " |";
    for (const std::string& phrase : shown.stated) needs += "\nand, above its table, " + phrase;
    return needs;
}

TEST(RefusalMessages, EveryOneIsExplainedInTheDataFilePage) {
    const std::string page = read_page("docs/data-file.md");
    ASSERT_FALSE(page.empty());
    const std::vector<Refusal> refusals = all_refusals();
    const std::set<std::string> shared = shared_last_lines(refusals);
    std::set<std::string> titles;
    for (const Refusal& r : refusals) {
        const OnThePage shown = on_the_page(r, shared);
        EXPECT_TRUE(documented(page, shown))
            << r.call << " is not explained in docs/data-file.md; it needs " << what_the_page_needs(shown);
        titles.insert(r.title);
    }
    for (const std::string& title : titles)
        EXPECT_NE(page.find("\"" + title + "\""), std::string::npos) << "the title \"" << title << "\"";
}

// The lookup finds a message only as a whole cell, with its closing line
// stated: a message the page lacks, or holds only a part of, is missed.
TEST(RefusalMessages, TheLookupMissesWhatThePageDoesNotHold) {
    const std::string page = read_page("docs/data-file.md");
    const std::vector<Refusal> refusals = all_refusals();
    const std::set<std::string> shared = shared_last_lines(refusals);
    const OnThePage found = on_the_page(DATA_ERROR(zero_duration(sample::i)), shared);
    ASSERT_TRUE(documented(page, found));
    // Only its first line, which begins several cells of the page.
    EXPECT_FALSE(documented(page, {found.cell.substr(0, found.cell.find("<br>")), {}}));
    EXPECT_FALSE(documented(page, {"A message no page holds", {}}));
    // A cell of the page with a closing line the page never states.
    EXPECT_FALSE(documented(page, {found.cell, {in_quotes("A closing line no page holds.")}}));

    // A fault in its frame: found with every line of the frame, its empty
    // line said as such; a frame with a line the page lacks is missed.
    Refusal framed = file11_refusals().front();
    const OnThePage in_frame = on_the_page(framed, shared);
    ASSERT_TRUE(documented(page, in_frame));
    ASSERT_EQ(in_frame.stated.size(), 2u);
    EXPECT_EQ(in_frame.stated.back().rfind("an empty line, then ", 0), 0u) << in_frame.stated.back();
    framed.frame = [](const std::string& fault) {
        return file11_messages::refusal(sample::path, sample::L, fault) + "\nA line no page holds.";
    };
    EXPECT_FALSE(documented(page, on_the_page(framed, shared)));
}

// A message function added to data_errors.h is added to the list above too,
// so the first test looks it up.
TEST(RefusalMessages, TheListHoldsEveryMessageOfTheDataErrors) {
    const std::string header = read_page("src/cohort/data_errors.h");
    std::set<std::string> declared;
    const std::regex declaration(R"(\nDataError (\w+)\()");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration);
         it != std::sregex_iterator(); ++it)
        declared.insert((*it)[1]);
    ASSERT_FALSE(declared.empty());
    std::set<std::string> listed;
    for (const Refusal& r : all_refusals()) listed.insert(r.call.substr(0, r.call.find('(')));
    for (const std::string& name : declared) EXPECT_EQ(listed.count(name), 1u) << name << " is not listed";
}

// So does a fault added to the companion program's files; the box (refusal)
// and the field names are no faults.
TEST(RefusalMessages, TheListHoldsEveryFaultOfTheCompanionFiles) {
    const std::string header = read_page("src/resampling/companion_messages.h");
    const std::size_t file11 = header.find("namespace file11_messages {");
    ASSERT_NE(file11, std::string::npos);
    std::set<std::string> declared;
    const std::regex declaration(R"(\nstd::string (\w+)\()");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (name == "refusal" || name == "cell") continue;
        const bool in_file11 = static_cast<std::size_t>(it->position()) > file11;
        declared.insert((in_file11 ? "file11_messages::" : "sasd_messages::") + name);
    }
    ASSERT_GT(declared.size(), 20u);
    std::set<std::string> listed;
    for (const Refusal& r : all_refusals()) listed.insert(r.call.substr(0, r.call.find('(')));
    for (const std::string& name : declared) EXPECT_EQ(listed.count(name), 1u) << name << " is not listed";
}

}  // namespace
