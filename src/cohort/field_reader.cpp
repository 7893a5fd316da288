/*
 * Splits an InputFile into fields ended by a comma, a line end or the end of the file, and throws
 * each fault as a FieldFault. Every read skips leading blanks, and number() also skips line ends.
 * The field is taken up to its separator, then end_field consumes that separator and records
 * whether a line ended. Quoted fields go through quoted(), and numbers go through the strict
 * grammar of read_number_text.
 */
#include "cohort/field_reader.h"

#include <charconv>
#include <cmath>

namespace {

bool is_blank(int c) {
    return c == ' ' || c == '\t';
}
bool is_line_end(int c) {
    return c == '\r' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

void drop_trailing_blanks(std::string& t) {
    while (!t.empty() && is_blank(static_cast<unsigned char>(t.back()))) t.pop_back();
}

std::string_view trim_blanks(std::string_view t) {
    while (!t.empty() && is_blank(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && is_blank(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

}  // namespace

std::string FieldFault::describe(Kind kind, const std::string& field) {
    switch (kind) {
        case Kind::EndOfFile:
            return "the file ends early";
        case Kind::NotANumber:
            return "not a number: " + field;
        case Kind::OutOfRange:
            return "a number out of range: " + field;
        case Kind::TooLong:
            return "a field longer than " + std::to_string(MaxFieldBytes) + " bytes";
        case Kind::NotPlainText:
            return "a NUL byte: not a plain text file";
    }
    return "";
}

// Examples: "1.5E+3", ".5" and "5." pass; "E3" has no digit before the exponent, and "1e" has none
// after it.
NumberText read_number_text(std::string_view text, double& value) {
    // [+-] digits [. digits] [E [+-] digits], at least one digit before the exponent.
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    int digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return NumberText::NotANumber;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        int exponent_digits = 0;
        while (i < n && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return NumberText::NotANumber;
    }
    if (i != n) return NumberText::NotANumber;
    // from_chars takes no leading "+".
    std::string_view body = text[0] == '+' ? text.substr(1) : text;
    double v = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // Too large for a double, or so small that it would read as 0.
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(v)))
        return NumberText::OutOfRange;
    if (ec != std::errc() || end != body.data() + body.size()) return NumberText::NotANumber;
    value = v;
    return NumberText::Number;
}

void FieldReader::skip_byte_order_mark() {
    // Only at offset 0; on a partial match the file is put back to where it began.
    if (in_.position().offset != 0 || in_.peek() != 0xEF) return;
    const InputFile::Position start = in_.position();
    if (in_.get() == 0xEF && in_.get() == 0xBB && in_.get() == 0xBF) return;
    in_.seek(start);
}

void FieldReader::append(std::string& field, int c) {
    // NUL is checked before the length. A field too long keeps its first 64 bytes for the message.
    if (c == 0) throw FieldFault(FieldFault::Kind::NotPlainText, "");
    if (field.size() >= MaxFieldBytes) throw FieldFault(FieldFault::Kind::TooLong, field.substr(0, 64));
    field.push_back(static_cast<char>(c));
}

void FieldReader::skip_blanks() {
    while (is_blank(peek())) get();
}

void FieldReader::skip_line_end() {
    // A CR LF pair counts as one line end; a lone CR or LF also ends a line.
    if (get() == '\r' && peek() == '\n') get();
}

void FieldReader::end_field() {
    skip_blanks();
    const int c = peek();
    // ended_line_ starts true and is cleared only for a comma followed by more on the line
    // ("a,b"), or for a field that ended at a blank with more after it ("5 6"); "a,\n" and the end
    // of the file both count as ended.
    ended_line_ = true;
    if (c == ',') {
        get();
        if (is_line_end(peek()))
            skip_line_end();
        else
            ended_line_ = false;
    } else if (is_line_end(c)) {
        skip_line_end();
    } else {
        // The end of the file, or the next field after a number that ended
        // at a blank.
        ended_line_ = c < 0;
    }
}

TextField FieldReader::quoted() {
    TextField f;
    f.quoted = true;
    std::string raw(1, static_cast<char>(get()));  // the opening quote
    bool closed = false;
    // A line end before the closing quote leaves the field unclosed and turns it into a stray
    // quote.
    for (int c = peek(); c >= 0 && !is_line_end(c); c = peek()) {
        get();
        append(raw, c);
        if (c == '"') {
            closed = true;
            break;
        }
        f.text.push_back(static_cast<char>(c));
    }
    if (closed) {
        std::string blanks;
        while (is_blank(peek())) append(blanks, get());
        const int c = peek();
        // The field is well formed: its text without the quotes, with blanks before the separator
        // dropped.
        if (c < 0 || c == ',' || is_line_end(c)) {
            end_field();
            return f;
        }
        // More characters after the closing quote: the field as it stands.
        raw += blanks;
        // Example: "ab"c reads as the raw text "ab"c, marked stray_quote.
        for (int d = peek(); d >= 0 && d != ',' && !is_line_end(d); d = peek()) append(raw, get());
    }
    drop_trailing_blanks(raw);
    f.text = raw;
    f.stray_quote = true;
    end_field();
    return f;
}

namespace {

// The value of a number field; `shown` is the field as it stands.
double checked_number(std::string_view text, const std::string& shown) {
    double v = 0;
    switch (read_number_text(text, v)) {
        case NumberText::Number:
            return v;
        case NumberText::OutOfRange:
            throw FieldFault(FieldFault::Kind::OutOfRange, shown);
        case NumberText::NotANumber:
            break;
    }
    throw FieldFault(FieldFault::Kind::NotANumber, shown);
}

}  // namespace

double FieldReader::number() {
    // Numbers may stand on any line, since line ends are skipped before them.
    for (int c = peek(); is_blank(c) || is_line_end(c); c = peek()) get();
    start_field();
    const int c = peek();
    if (c < 0) throw FieldFault(FieldFault::Kind::EndOfFile, "");
    std::string token;
    if (c == '"') {
        const TextField f = quoted();
        if (f.stray_quote) throw FieldFault(FieldFault::Kind::NotANumber, f.text);
        // Blanks inside the quotes are trimmed; the message shows the field with its quotes.
        return checked_number(trim_blanks(f.text), "\"" + f.text + "\"");
    }
    // Whole numbers of up to 15 digits (member numbers, counts) are most of
    // what the files hold; their value is exact, as from_chars would give it.
    unsigned long long whole = 0;
    bool digits_only = true;
    for (int d = peek(); d >= 0 && d != ',' && !is_line_end(d) && !is_blank(d); d = peek()) {
        append(token, get());
        digits_only = digits_only && is_digit(static_cast<char>(d));
        whole = whole * 10 + static_cast<unsigned>(d - '0');
    }
    // Up to 15 digits stay below 2^53, so the value is exact and the accumulator cannot overflow.
    // whole is built for every byte but used only when all are digits.
    const double v = digits_only && !token.empty() && token.size() <= 15 ? static_cast<double>(whole)
                                                                         : checked_number(token, token);
    end_field();
    return v;
}

TextField FieldReader::text() {
    skip_blanks();
    start_field();
    const int c = peek();
    // At a line end the loop reads nothing, and the result is an empty field.
    if (c < 0) throw FieldFault(FieldFault::Kind::EndOfFile, "");
    if (c == '"') return quoted();
    TextField f;
    for (int d = peek(); d >= 0 && d != ',' && !is_line_end(d); d = peek()) {
        get();
        append(f.text, d);
        if (d == '"') f.stray_quote = true;
    }
    drop_trailing_blanks(f.text);
    end_field();
    return f;
}

Value FieldReader::text_or_number() {
    TextField f = text();
    double v = 0;
    // Only an unquoted field with no stray quote may become a number.
    if (!f.quoted && !f.stray_quote && parse_number(f.text, v)) return Value(v);
    return Value(std::move(f.text));
}

bool FieldReader::only_separators_left() {
    for (int c = get(); c >= 0; c = get()) {
        if (c == 0) throw FieldFault(FieldFault::Kind::NotPlainText, "");
        // The rest of the file is consumed; only blanks, commas and line ends may be left.
        if (!is_blank(c) && !is_line_end(c) && c != ',') return false;
    }
    return true;
}
