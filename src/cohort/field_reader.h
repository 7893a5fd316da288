#pragma once
// The one field tokenizer of the program's data files: the raw consumption
// data file, the derived data files written by the program, and the companion
// life-table program's files.
//
// A file is a stream of fields, and how they are spread over lines does not
// matter:
// - a field ends at a comma or a line end (CR LF, LF or CR); a comma directly
//   followed by a line end ends one field, not two;
// - blanks (space, tab) before a field are skipped; a number also ends at a
//   blank, so numbers may stand separated by blanks alone, and blanks between
//   a number and its comma are skipped;
// - line ends before a number are skipped like blanks; where a text is
//   expected, an empty line is the empty text;
// - a field may stand in double quotes, which are not part of its value; a
//   quoted field may hold commas and ends on its own line; a quoted number
//   reads as a number;
// - a number may begin with "." or "-" (.5, -1, 2E+15); an empty field where a
//   number is expected is not a number;
// - an unquoted text loses its trailing blanks; bytes are kept as they are;
// - a character 26 (the end-of-file mark some old editors write) ends the
//   file: nothing after it is read.
// What no data file holds is refused, so that no file can make a reader run
// without end or fill the memory: a field longer than MaxFieldBytes (far
// beyond any real name or number), and a NUL byte (character 0), which no
// plain text file holds (a UTF-16 file holds one in every other byte).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "textout/file_table.h"
#include "textout/value.h"

// A text field as read.
struct TextField {
    std::string text;
    bool quoted = false;
    // A double quote the grammar cannot hold: inside an unquoted text, a quote
    // left open at the line end, or more characters after the closing quote.
    // `text` then holds the field as it stands in the file.
    bool stray_quote = false;
};

// The longest field a data file may hold, in bytes.
inline constexpr std::size_t MaxFieldBytes = 65536;

// A field that does not fit: the file ended, a text stands where a number is
// expected, a number beyond the range of double (1e-400, 1e400), a field
// longer than MaxFieldBytes, or a NUL byte. The caller knows where it was
// reading and words the message.
class FieldFault : public std::runtime_error {
   public:
    enum class Kind { EndOfFile, NotANumber, OutOfRange, TooLong, NotPlainText };
    FieldFault(Kind kind, std::string field)
        : std::runtime_error(describe(kind, field)), kind_(kind), field_(std::move(field)) {}
    Kind kind() const { return kind_; }
    // The field as it stands ("" for an empty field, the end of the file and
    // a NUL byte; the first bytes of a field too long).
    const std::string& field() const { return field_; }

   private:
    static std::string describe(Kind kind, const std::string& field);
    Kind kind_;
    std::string field_;
};

class FieldReader {
   public:
    // Reads on from where `in` stands, counting lines from its line. At the
    // start of a file a UTF-8 byte-order mark (EF BB BF, which some editors
    // put before the text) is skipped: it is no part of the first field.
    explicit FieldReader(InputFile& in)
        : in_(in), line_(static_cast<int>(in.line())), field_line_(line_), previous_(in.position().last) {
        skip_byte_order_mark();
    }

    // The next field as a number. Throws FieldFault.
    double number();
    // The next field as a text. Throws FieldFault (EndOfFile only).
    TextField text();
    // The next field as a text, kept as a number when it is unquoted and reads
    // as one (a general value).
    Value text_or_number();
    // Reads the rest of the file: true when nothing but blanks, commas and
    // line ends is left. Throws FieldFault (NotPlainText) at a NUL byte.
    bool only_separators_left();
    // The line (1 for the first) on which the field read last began, or on
    // which the reading stopped when that field faulted: where a message
    // about the field points the user to.
    int field_line() const { return field_line_; }
    // Whether the field read last ended its line (or the file).
    bool ended_line() const { return ended_line_; }

   private:
    // The file as the grammar sees it: a character 26 is its end.
    int peek() {
        const int c = in_.peek();
        return c == EndOfFileMark ? -1 : c;
    }
    // Counts line ends as it goes: CR LF, LF and CR each end one line.
    int get() {
        if (peek() < 0) return -1;
        const int c = in_.get();
        if (c == '\r' || (c == '\n' && previous_ != '\r')) ++line_;
        previous_ = c;
        return c;
    }
    void start_field() { field_line_ = line_; }
    void skip_byte_order_mark();
    // Adds byte c to a field; refuses a NUL byte and a field too long.
    void append(std::string& field, int c);
    static constexpr int EndOfFileMark = 26;
    void skip_blanks();
    void skip_line_end();
    // After a field's value: blanks, then one comma (with a line end directly
    // after it) or one line end.
    void end_field();
    // At an opening quote: reads the quoted field and what follows it up to
    // the separator.
    TextField quoted();

    InputFile& in_;
    int line_ = 1;
    int field_line_ = 1;
    int previous_ = -1;
    bool ended_line_ = false;
};

// Whether `text` is a number in the grammar of the data files, and its value.
// Blanks are not part of a number.
enum class NumberText { Number, NotANumber, OutOfRange };
NumberText read_number_text(std::string_view text, double& value);
// True for a number within the range of double.
inline bool parse_number(std::string_view text, double& value) {
    return read_number_text(text, value) == NumberText::Number;
}
