#include "script/script_runner.h"

#include <sstream>

#include "app/app.h"
#include "platform/platform.h"
#include "store/lifetabl.h"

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

int run_script(std::istream& script, std::ostream& out, std::ostream& err) {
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

    std::string raw;
    try {
        while (std::getline(script, raw)) {
            ++line_no;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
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
