#include "script/script_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "cohort/data_errors.h"
#include "platform/platform.h"
#include "store/lifetabl.h"
#include "textout/file_kinds.h"

std::string escape_newlines(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r')
            out += "\\n";
        else
            out += text[i];
    }
    return out;
}

int ScriptDialogs::message(const std::string& text, int buttons, const std::string& title) {
    const std::string shown = title + " | " + escape_newlines(text);
    if (answers.empty()) throw ScriptFault{"a box appeared with no queued answer: " + shown};
    const int answer = answers.front();
    answers.pop_front();
    if (!platform::answer_fits(buttons, answer))
        throw ScriptFault{std::string("the queued answer ") + platform::answer_name(answer) +
                          " is not a button of the box: " + shown};
    out_ << "box: " << shown << " | " << platform::answer_name(answer) << "\n";
    return answer;
}

std::optional<std::string> ScriptDialogs::input(const std::string& prompt, const std::string& title,
                                                const std::string&) {
    const std::string shown = title + " | " + escape_newlines(prompt);
    if (inputs.empty()) throw ScriptFault{"an input box appeared with no queued input: " + shown};
    auto answer = inputs.front();
    inputs.pop_front();
    out_ << "input: " << shown << " | " << (answer ? *answer : std::string("(cancel)")) << "\n";
    return answer;
}

std::string ScriptDialogs::open_file(const std::string& title, const std::string&) {
    if (opens.empty()) throw ScriptFault{"an open-file dialog appeared with no queued path: " + title};
    std::string path = opens.front();
    opens.pop_front();
    out_ << "open: " << title << " | " << (path.empty() ? std::string("(cancel)") : path) << "\n";
    return path;
}

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "FORM.CONTROL" -> {FORM, CONTROL}
std::pair<std::string, std::string> split_name(const std::string& arg) {
    const auto dot = arg.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == arg.size())
        throw ScriptFault{"expected FORM.CONTROL, got '" + arg + "'"};
    return {arg.substr(0, dot), arg.substr(dot + 1)};
}

// Closes the files a program that has not ended left open and returns the
// exit code: `code`, or 1 when a file fails to close (the last event flushed
// them, so that is rare, but it is still reported).
int close_files(lifetabl& s, std::ostream& err, int code) {
    try {
        s.files.close_all();
    } catch (const FileError& e) {
        err << "pradamo-script: " << e.what() << "\n";
        return code ? code : 1;
    }
    return code;
}

// A script that cannot be read as one: a NUL byte, a line too long, a
// failed read. Its message says why; the line is the reader's.
struct UnreadableScript {
    std::string message;
};

// The lines of a script, one at a time, each read into a buffer of a fixed
// size: a line never grows in memory beyond MaxScriptLineBytes and a line
// end, however long it is in the script.
class ScriptLines {
   public:
    explicit ScriptLines(std::istream& in) : in_(in), buffer_(MaxScriptLineBytes + 2) {}

    // The next line into `line`, without its line end (LF or CR LF); false at
    // the end of the script. Throws UnreadableScript.
    bool next(std::string& line) {
        // Room for the longest line and a CR; the LF is taken, not kept.
        in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        const std::streamsize got = in_.gcount();
        if (in_.bad()) {
            ++number_;
            throw UnreadableScript{"the line could not be read"};
        }
        if (got == 0 && in_.eof()) return false;
        ++number_;
        // Stopped by the end of the script, at a full buffer (failbit), or
        // at an LF, which counts in `got` but is not stored.
        const bool full = in_.fail() && !in_.eof();
        const std::size_t stored = static_cast<std::size_t>(full || in_.eof() ? got : got - 1);
        line.assign(buffer_.data(), stored);
        if (line.find('\0') != std::string::npos)
            throw UnreadableScript{data_errors::not_plain_text_sentence("the session")};
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (full || line.size() > MaxScriptLineBytes)
            throw UnreadableScript{data_errors::field_too_long_sentence("the line", line.substr(0, 64))};
        return true;
    }
    // The line (1, 2, ...) read last.
    long number() const { return number_; }

   private:
    std::istream& in_;
    std::vector<char> buffer_;
    long number_ = 0;
};

// The bytes of a file opened for reading, in blocks. A failed read throws,
// which the stream reading from it takes as a read error (badbit).
class DescriptorBuffer : public std::streambuf {
   public:
    explicit DescriptorBuffer(int fd) : fd_(fd), block_(64 * 1024) {}
    ~DescriptorBuffer() override { ::close(fd_); }
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

   protected:
    int_type underflow() override {
        if (gptr() == egptr()) {
            ssize_t n = 0;
            do {
                n = ::read(fd_, block_.data(), block_.size());
            } while (n < 0 && errno == EINTR);
            if (n < 0) throw std::system_error(errno, std::generic_category());
            if (n == 0) return traits_type::eof();
            setg(block_.data(), block_.data(), block_.data() + n);
        }
        return traits_type::to_int_type(*gptr());
    }
    // Only a move to a given offset: back to the first byte for the run
    // after the check.
    pos_type seekpos(pos_type at, std::ios_base::openmode) override {
        setg(block_.data(), block_.data(), block_.data());
        if (::lseek(fd_, static_cast<off_t>(at), SEEK_SET) < 0) return pos_type(off_type(-1));
        return at;
    }

   private:
    int fd_;
    std::vector<char> block_;
};

// The message of a script that cannot be read, naming it and the line.
void report_unreadable(std::ostream& err, const std::string& source, long line,
                       const UnreadableScript& fault) {
    err << "pradamo-script: " << source << ": line " << line << ": " << fault.message << "\n";
}

bool parse_count(const std::string& text, long long& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && out >= 0;
}

}  // namespace

int run_script(std::istream& script, std::ostream& out, std::ostream& err, const std::string& source) {
    ScriptDialogs dialogs(out);
    platform::ManualClock clock;
    platform::Random random;
    NullMachine machine;
    platform::Platform p{dialogs, clock, random, machine};
    auto store = make_store();
    App app(*store, p);

    int line_no = 0;
    bool started = false;
    bool reported_end = false;
    auto ensure_started = [&] {
        if (!started) {
            started = true;
            app.start();
        }
    };
    auto report_end = [&] {
        if (app.ended() && !reported_end) {
            reported_end = true;
            out << "program ended\n";
        }
    };

    ScriptLines lines(script);
    std::string raw;
    try {
        while (lines.next(raw)) {
            line_no = lines.number();
            const std::string line = trim(raw);
            if (line.empty() || line[0] == '#') continue;
            const auto space = line.find(' ');
            const std::string word = line.substr(0, space);
            // Text arguments are kept as typed after the single separating blank.
            const std::string lead = raw.substr(raw.find_first_not_of(" \t"));
            const std::string rest = space == std::string::npos ? "" : lead.substr(space + 1);
            const std::string arg = trim(rest);

            if (word == "answer") {
                if (arg == "Yes")
                    dialogs.answers.push_back(platform::AnswerYes);
                else if (arg == "No")
                    dialogs.answers.push_back(platform::AnswerNo);
                else if (arg == "Ok")
                    dialogs.answers.push_back(platform::AnswerOk);
                else if (arg == "Cancel")
                    dialogs.answers.push_back(platform::AnswerCancel);
                else
                    throw ScriptFault{"unknown answer '" + arg + "'"};
            } else if (word == "input") {
                dialogs.inputs.push_back(rest);
            } else if (word == "input-cancel" && arg.empty()) {
                dialogs.inputs.push_back(std::nullopt);
            } else if (word == "open") {
                if (arg.empty()) throw ScriptFault{"open needs a path (open-cancel for Cancel)"};
                // Kept as written: a relative path is taken from the current folder,
                // so sessions and their output do not depend on where they run.
                dialogs.opens.push_back(arg);
            } else if (word == "open-cancel" && arg.empty()) {
                dialogs.opens.push_back("");
            } else if (word == "seed") {
                long long n = 0;
                if (!parse_count(arg, n)) throw ScriptFault{"seed needs a whole number, got '" + arg + "'"};
                random.pin_seed(static_cast<std::uint64_t>(n));
            } else if (word == "clock") {
                platform::DateTime t;
                if (!platform::parse_iso(arg, t))
                    throw ScriptFault{"clock needs YYYY-MM-DDTHH:MM:SS, got '" + arg + "'"};
                clock.set(t);
            } else if (word == "tick") {
                long long n = 1;
                if (!arg.empty() && !parse_count(arg, n))
                    throw ScriptFault{"tick needs a count, got '" + arg + "'"};
                ensure_started();
                for (long long k = 0; k < n && !app.ended(); ++k) {
                    clock.advance_ms(500);
                    app.tick();
                }
            } else if (word == "click" || word == "dblclick" || word == "show") {
                const auto [form, control] = split_name(arg);
                ensure_started();
                if (word == "show") {
                    const platform::FormState& f = app.forms().get(form);
                    const platform::Control& c = f.at(control);
                    // A chart's text is its title.
                    const auto chart = f.charts.find(control);
                    const std::string& text = chart != f.charts.end() ? chart->second.title : c.caption;
                    out << "show: " << form << "." << control << " | " << escape_newlines(text) << " | "
                        << (c.enabled ? "enabled" : "disabled") << " | " << (c.visible ? "visible" : "hidden")
                        << "\n";
                } else {
                    if (app.ended()) throw ScriptFault{"the program has ended; cannot " + line};
                    app.forms().get(form).at(control);  // unknown names are faults
                    if (word == "click")
                        app.click(form, control);
                    else
                        app.double_click(form, control);
                }
            } else if (word == "type") {
                // The text is kept as typed after the blank that ends the name.
                const auto name_end = rest.find(' ');
                const auto [form, control] = split_name(trim(rest.substr(0, name_end)));
                const std::string text = name_end == std::string::npos ? "" : rest.substr(name_end + 1);
                ensure_started();
                if (app.ended()) throw ScriptFault{"the program has ended; cannot " + line};
                const platform::Control& box = app.forms().get(form).at(control);
                if (box.kind != platform::ControlKind::TextBox || !box.editable)
                    throw ScriptFault{form + "." + control + " takes no typing"};
                app.set_text(form, control, text);
            } else if (word == "closebox") {
                if (arg.empty()) throw ScriptFault{"closebox needs a window name"};
                ensure_started();
                if (app.ended()) throw ScriptFault{"the program has ended; cannot " + line};
                app.close_box(arg);
            } else {
                throw ScriptFault{"unknown script line '" + line + "'"};
            }
            report_end();
        }
        ensure_started();
        report_end();
        if (dialogs.left_over()) {
            std::ostringstream left;
            left << dialogs.answers.size() << " answer(s), " << dialogs.inputs.size() << " input(s), "
                 << dialogs.opens.size() << " path(s)";
            throw ScriptFault{"queued but never asked for: " + left.str()};
        }
    } catch (const UnreadableScript& f) {
        out.flush();
        report_unreadable(err, source, lines.number(), f);
        return close_files(*store, err, 2);
    } catch (const ScriptFault& f) {
        out.flush();
        err << "pradamo-script: line " << line_no << ": " << f.message << "\n";
        return close_files(*store, err, 2);
    } catch (const std::out_of_range& e) {
        out.flush();
        err << "pradamo-script: line " << line_no << ": " << e.what() << "\n";
        return close_files(*store, err, 2);
    }
    return close_files(*store, err, 0);
}

int run_script_file(const std::string& path, std::ostream& out, std::ostream& err) {
    int fd = -1;
    try {
        // Looked at before it is opened, and opened without waiting: a named
        // pipe, a device or a folder is refused at once.
        struct stat st;
        fd = open_regular(path, st);
    } catch (const FileError& e) {
        err << "pradamo-script: " << e.what() << "\n";
        return 2;
    }
    DescriptorBuffer buffer(fd);
    std::istream script(&buffer);
    // Every line is read once before the first one runs, in the memory of
    // one line, so that a file with a fault late in it changes nothing.
    ScriptLines lines(script);
    try {
        std::string line;
        while (lines.next(line)) {
        }
    } catch (const UnreadableScript& f) {
        report_unreadable(err, path, lines.number(), f);
        return 2;
    }
    script.clear();
    if (!script.seekg(0)) {
        err << "pradamo-script: cannot read " << path << ": " << std::strerror(errno) << "\n";
        return 2;
    }
    return run_script(script, out, err, path);
}
