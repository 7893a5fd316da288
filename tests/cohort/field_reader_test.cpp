// The field tokenizer on small inputs: each case reads a sequence of fields
// (n = number, t = text, v = text or number) and lists what each read gave,
// stopping at the first fault.
#include "cohort/field_reader.h"

#include <gtest/gtest.h>

#include "cohort_fixtures.h"
#include "textout/number_text.h"

namespace {

// number: its text; text: [text] with q when quoted and ! for a stray quote;
// a general value holding a number: #number; faults: EOF, NaN(field),
// Range(field), Long(its first bytes) or NUL. With `lines`, each read shows
// instead the line its field began on, and a fault "fault@" the line the
// reading stopped on.
std::string read_all(const std::string& bytes, const std::string& reads, bool lines = false) {
    // Each call writes `bytes` to a fresh temporary file and reads it from the start, so cases
    // never share reader state.
    TempDir dir;
    const std::string path = dir.file("fields.txt");
    write_bytes(path, bytes);
    // Declared before the reader, so C++ destroys the table after the reader built from its
    // `open_input` result.
    FileTable table;
    FieldReader r(table.open_input(2, path));
    // Holds one entry per attempted read, joined by "|". With "1,,2" and "nnn" it ends as
    // "1|NaN()": the fault is the last entry.
    std::string out;
    for (char op : reads) {
        // The separator comes before the read is tried, so a fault gets one too, as in "1|EOF".
        if (!out.empty()) out += "|";
        try {
            std::string shown;
            if (op == 'n') {
                // `number_text` sets the shown form, e.g. 18446744073709551617 appears as
                // 1.84467440737096E+19 and 4.9e-324 as 5E-324.
                shown = number_text(r.number());
            } else if (op == 't') {
                const TextField f = r.text();
                // The flags are appended in the order q then !, so a quote left open at the line
                // end shows as `["open, still]q!`.
                shown = "[" + f.text + "]" + (f.quoted ? "q" : "") + (f.stray_quote ? "!" : "");
            } else {
                const Value v = r.text_or_number();
                // "#" marks a value the reader took as a number. With "12,\" 12 \"" the first
                // shows as #12, the second as the text [ 12 ].
                shown = v.is_number ? "#" + number_text(v.number) : "[" + v.text + "]";
            }
            // `field_line` is asked after the read returns, so it names the line the field began
            // on. "1 2 3\r\n4" gives 1|1|1|2.
            out += lines ? std::to_string(r.field_line()) : shown;
        } catch (const FieldFault& e) {
            if (lines) {
                out += "fault@" + std::to_string(r.field_line());
                // Line mode ends here, without the fault's kind.
                break;
            }
            switch (e.kind()) {
                case FieldFault::Kind::EndOfFile:
                    out += "EOF";
                    break;
                case FieldFault::Kind::NotANumber:
                    out += "NaN(" + e.field() + ")";
                    break;
                case FieldFault::Kind::OutOfRange:
                    out += "Range(" + e.field() + ")";
                    break;
                case FieldFault::Kind::TooLong:
                    // Only the first eight bytes are kept, to keep the expected strings short. A
                    // quoted field keeps its opening quote among them, as in `Long("qqqqqqq)`.
                    out += "Long(" + e.field().substr(0, 8) + ")";
                    break;
                case FieldFault::Kind::NotPlainText:
                    out += "NUL";
                    break;
            }
            // Reading stops at the first fault, so later ops in `reads` are never tried.
            break;
        }
    }
    // Each entry is either a value or a fault token, so a case lists exactly the reads made up to
    // and including the first fault.
    return out;
}

// One row: `name` labels failures, `bytes` is the file's content, `reads` holds one op letter per
// field, and `expected` is the joined result. A null `expected` means the result is built in the
// test.
struct Case {
    const char* name;
    std::string bytes;
    const char* reads;
    const char* expected;
};

// The expected strings use the notation of `read_all`. Rows that hold NUL bytes build their bytes
// with an explicit length, since a literal would stop at the first NUL.
const Case cases[] = {
    {"every line end ends a field", "1,2\r\n3\n4\r5", "nnnnnn", "1|2|3|4|5|EOF"},
    {"blanks around numbers", "  12  ,  -3  \r\n  .5", "nnn", "12|-3|.5"},
    {"a number ends at a blank", "1 2  3,4", "nnnn", "1|2|3|4"},
    {"tabs are blanks", "\t5\t,\t6", "nn", "5|6"},
    {"line ends before a number are skipped", "\r\n\r\n\n\r7", "n", "7"},
    {"an empty field is not a number", "1,,2", "nnn", "1|NaN()"},
    {"a comma then a line end ends one field", "1,\r\n2,\n3,\r4", "nnnn", "1|2|3|4"},
    {"whole numbers short and long", "007,999999999999999,18446744073709551617", "nnn",
     "7|999999999999999|1.84467440737096E+19"},
    {"exponent forms", "2E+15,1.5E-16,1e3,5.", "nnnn", "2E+15|1.5E-16|1000|5"},
    {"a quoted number", "\"5\",\" -2.5 \"", "nn", "5|-2.5"},
    {"texts where numbers are expected", "12abc", "n", "NaN(12abc)"},
    {"a lone minus", "-,1", "n", "NaN(-)"},
    {"a lone point", ".", "n", "NaN(.)"},
    {"two points", "1.2.3", "n", "NaN(1.2.3)"},
    {"an exponent without digits", "1e", "n", "NaN(1e)"},
    {"words that strtod would take", "inf,nan,0x10", "n", "NaN(inf)"},
    {"a number beyond double", "1e999", "n", "Range(1e999)"},
    {"a number that would read as 0", "1e-400", "n", "Range(1e-400)"},
    {"a quoted number beyond double", "\"-1E400\"", "n", "Range(\"-1E400\")"},
    {"the smallest numbers of double", "4.9e-324,-2.2e-308", "nn", "5E-324|-2.2E-308"},
    {"a text beyond double stays a text", "1e999,x", "v", "[1e999]"},
    {"a quoted text where a number is expected", "\"x\"", "n", "NaN(\"x\")"},
    {"more after a quoted number", "\"5\"x,1", "n", "NaN(\"5\"x)"},
    {"the file ends before a number", "1,  \r\n", "nn", "1|EOF"},
    {"the file ends before a text", "a,", "tt", "[a]|EOF"},
    {"texts end at commas and line ends", "Egg,Larva\r\nPupa", "ttt", "[Egg]|[Larva]|[Pupa]"},
    {"an empty field is the empty text", "a,,b", "ttt", "[a]|[]|[b]"},
    {"an empty line is the empty text", "a\r\n\r\nb", "ttt", "[a]|[]|[b]"},
    {"LF CR is two line ends", "a\n\rb", "ttt", "[a]|[]|[b]"},
    {"a comma then a line end ends one text", "a,\r\nb,\nc,\rd", "tttt", "[a]|[b]|[c]|[d]"},
    {"a comma, a blank, a line end: an empty text", "a, \r\nb", "ttt", "[a]|[]|[b]"},
    {"blanks around an unquoted text are dropped", "  Egg  ,Larva \r\nx", "ttt", "[Egg]|[Larva]|[x]"},
    {"blanks inside a text stay", "Project A 1,x", "tt", "[Project A 1]|[x]"},
    {"a quoted text keeps commas and blanks", "\" x, y \",z", "tt", "[ x, y ]q|[z]"},
    {"blanks after a closing quote", "\"a\"  ,b", "tt", "[a]q|[b]"},
    {"a quote inside an unquoted text", "ab\"c,d", "tt", "[ab\"c]!|[d]"},
    {"a quote left open at the line end", "\"open, still\r\nx", "tt", "[\"open, still]q!|[x]"},
    {"more after a closing quote", "\"a\" b,c", "tt", "[\"a\" b]q!|[c]"},
    {"bytes are kept", "\xe9t\xe9,\x01z", "tt", "[\xe9t\xe9]|[\x01z]"},
    // Editors on some systems begin a UTF-8 file with a byte-order mark; it
    // belongs to no field. Elsewhere, or cut short, its bytes are text.
    {"a UTF-8 byte-order mark before the first number",
     "\xef\xbb\xbf"
     "2.5,x",
     "nt", "2.5|[x]"},
    {"a UTF-8 byte-order mark before the first text", "\xef\xbb\xbf\"P\",x", "tt", "[P]q|[x]"},
    {"a byte-order mark after the start is kept",
     "a,\xef\xbb\xbf"
     "b",
     "tt",
     "[a]|[\xef\xbb\xbf"
     "b]"},
    {"the start of a byte-order mark is kept", "\xef\xbbx,y", "tt", "[\xef\xbbx]|[y]"},
    // The end-of-file mark of old editors ends the file wherever it stands.
    {"character 26 ends the file", "1,2\r\n\x1a", "nnn", "1|2|EOF"},
    {"character 26 ends a number", "1,-1\x1a", "nnn", "1|-1|EOF"},
    {"nothing after character 26 is read", "a\x1a,b\r\nc", "tt", "[a]|EOF"},
    // No plain text file holds a NUL byte; a UTF-16 file holds one in every other byte.
    {"a UTF-16 file", std::string("\xff\xfeP\0r\0o\0", 8), "v", "NUL"},
    {"a NUL byte in a number", std::string("5\0,6", 4), "nn", "NUL"},
    {"a NUL byte in a quoted text", std::string("\"a\0\"", 4), "t", "NUL"},
    {"a NUL byte after a quoted text", std::string("\"a\"\0", 4), "t", "NUL"},
    // Fields are bounded: MaxFieldBytes is read, one byte more is refused.
    {"the longest text", std::string(MaxFieldBytes, 'x') + ",y", "tt", nullptr},
    {"a text too long", std::string(MaxFieldBytes + 1, 'x') + ",y", "t", "Long(xxxxxxxx)"},
    {"a number too long", std::string(MaxFieldBytes + 1, '7'), "n", "Long(77777777)"},
    {"a quoted text too long", "\"" + std::string(MaxFieldBytes, 'q') + "\"", "t", "Long(\"qqqqqqq)"},
    {"a quote left open too long", "\"" + std::string(MaxFieldBytes + 5, 'q'), "t", "Long(\"qqqqqqq)"},
    {"too long after a closing quote", "\"a\"" + std::string(MaxFieldBytes, 'b'), "t", "Long(\"a\"bbbbb)"},
    {"an unquoted number stays a number", "12,\" 12 \", 12.50 ,12 34,Project A", "vvvvv",
     "#12|[ 12 ]|#12.5|[12 34]|[Project A]"},
};

// Runs every row of the table in one test; the row's name identifies a failing case.
TEST(FieldReader, ReadsEveryCase) {
    for (const Case& c : cases) {
        // A string of MaxFieldBytes letters is too long to write as a literal, so that row's
        // result is built here.
        if (c.expected)
            EXPECT_EQ(read_all(c.bytes, c.reads), c.expected) << c.name;
        else  // the longest text: read whole
            EXPECT_EQ(read_all(c.bytes, c.reads), "[" + std::string(MaxFieldBytes, 'x') + "]|[y]") << c.name;
    }
}

// After one number has been read, `only_separators_left` reports whether the rest holds nothing
// but commas, blanks, tabs, line ends or an end-of-file mark. A quoted empty field ("") counts as
// content, and anything after character 26 is ignored.
TEST(FieldReader, OnlySeparatorsLeft) {
    TempDir dir;
    const std::string path = dir.file("rest.txt");
    for (const auto& [bytes, expected] : std::vector<std::pair<std::string, bool>>{{"-1", true},
                                                                                   {"-1 , ,\r\n\n\r\t", true},
                                                                                   {"-1\r\n7", false},
                                                                                   {"-1,\r\n\"\"", false},
                                                                                   {"-1\r\n\x1a", true},
                                                                                   {"-1\x1a\r\n7", true}}) {
        // The same path is rewritten on each pass. A new table and reader on each pass open it
        // from the start.
        write_bytes(path, bytes);
        FileTable table;
        FieldReader r(table.open_input(2, path));
        // Moves the reader past the leading -1, so the check sees only what follows it.
        r.number();
        EXPECT_EQ(r.only_separators_left(), expected) << bytes;
    }
    // The length 6 keeps both NUL bytes, which a plain literal would drop.
    write_bytes(path, std::string("-1\r\n\0\0", 6));
    FileTable table;
    FieldReader r(table.open_input(2, path));
    r.number();
    // A NUL after the number is a fault, not a false answer: the check throws FieldFault, as the
    // reads do.
    EXPECT_THROW(r.only_separators_left(), FieldFault);
}

// Uses the same row layout, but `read_all` runs in line mode, so `expected` lists one line number
// per field. CR LF, a lone LF and a lone CR each count as one line end.
TEST(FieldReader, NamesTheLineOfEachField) {
    const Case cases[] = {
        {"CR LF, LF and CR each end one line", "1,2\r\n3\n4\r5", "nnnnn", "1|1|2|3|4"},
        {"a comma then a line end", "1,\r\n2", "nn", "1|2"},
        {"empty lines before a number are counted", "1\r\n\r\n\r\n7", "nn", "1|4"},
        {"an empty line read as a text is its own line", "a\r\n\r\nb", "ttt", "1|2|3"},
        {"a quoted field holding a comma", "\"a,b\",c\r\nd", "ttt", "1|1|2"},
        {"a text where a number is expected", "1\r\nx", "nn", "1|fault@2"},
        {"the end of the file after the last line end", "1\r\n", "nn", "1|fault@2"},
        {"numbers apart by blanks on one line", "1 2 3\r\n4", "nnnn", "1|1|1|2"},
    };
    // Line mode shows no values, so these rows check only where each field began and where a fault
    // stopped reading.
    for (const Case& c : cases) EXPECT_EQ(read_all(c.bytes, c.reads, true), c.expected) << c.name;
}

}  // namespace
