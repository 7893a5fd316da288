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

bool parse_number(std::string_view text, double& value) {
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
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        int exponent_digits = 0;
        while (i < n && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    if (i != n) return false;
    // from_chars takes no leading "+".
    std::string_view body = text[0] == '+' ? text.substr(1) : text;
    double v = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

void FieldReader::skip_blanks() {
    while (is_blank(peek())) get();
}

void FieldReader::skip_line_end() {
    if (get() == '\r' && peek() == '\n') get();
}

void FieldReader::end_field() {
    skip_blanks();
    const int c = peek();
    if (c == ',') {
        get();
        if (is_line_end(peek())) skip_line_end();
    } else if (is_line_end(c)) {
        skip_line_end();
    }
    // Otherwise the end of the file, or the next field after a number that
    // ended at a blank.
}

TextField FieldReader::quoted() {
    TextField f;
    f.quoted = true;
    std::string raw(1, static_cast<char>(get()));  // the opening quote
    bool closed = false;
    for (int c = peek(); c >= 0 && !is_line_end(c); c = peek()) {
        get();
        raw.push_back(static_cast<char>(c));
        if (c == '"') {
            closed = true;
            break;
        }
        f.text.push_back(static_cast<char>(c));
    }
    if (closed) {
        std::string blanks;
        while (is_blank(peek())) blanks.push_back(static_cast<char>(get()));
        const int c = peek();
        if (c < 0 || c == ',' || is_line_end(c)) {
            end_field();
            return f;
        }
        // More characters after the closing quote: the field as it stands.
        raw += blanks;
        for (int d = peek(); d >= 0 && d != ',' && !is_line_end(d); d = peek())
            raw.push_back(static_cast<char>(get()));
    }
    drop_trailing_blanks(raw);
    f.text = raw;
    f.stray_quote = true;
    end_field();
    return f;
}

double FieldReader::number() {
    for (int c = peek(); is_blank(c) || is_line_end(c); c = peek()) get();
    start_field();
    const int c = peek();
    if (c < 0) throw FieldFault(FieldFault::Kind::EndOfFile, "");
    std::string token;
    if (c == '"') {
        const TextField f = quoted();
        double v = 0;
        if (f.stray_quote || !parse_number(trim_blanks(f.text), v))
            throw FieldFault(FieldFault::Kind::NotANumber, f.stray_quote ? f.text : "\"" + f.text + "\"");
        return v;
    }
    for (int d = peek(); d >= 0 && d != ',' && !is_line_end(d) && !is_blank(d); d = peek())
        token.push_back(static_cast<char>(get()));
    double v = 0;
    if (!parse_number(token, v)) throw FieldFault(FieldFault::Kind::NotANumber, token);
    end_field();
    return v;
}

TextField FieldReader::text() {
    skip_blanks();
    start_field();
    const int c = peek();
    if (c < 0) throw FieldFault(FieldFault::Kind::EndOfFile, "");
    if (c == '"') return quoted();
    TextField f;
    for (int d = peek(); d >= 0 && d != ',' && !is_line_end(d); d = peek()) {
        get();
        f.text.push_back(static_cast<char>(d));
        if (d == '"') f.stray_quote = true;
    }
    drop_trailing_blanks(f.text);
    end_field();
    return f;
}

Value FieldReader::text_or_number() {
    TextField f = text();
    double v = 0;
    if (!f.quoted && !f.stray_quote && parse_number(f.text, v)) return Value(v);
    return Value(std::move(f.text));
}

bool FieldReader::only_separators_left() {
    for (int c = get(); c >= 0; c = get())
        if (!is_blank(c) && !is_line_end(c) && c != ',') return false;
    return true;
}
