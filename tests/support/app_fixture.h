#pragma once
// The App headless on a manual clock, with dialogs that record every box and
// a machine that records what it was asked to print or save.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/platform.h"
#include "store/lifetabl.h"

class RecordingDialogs : public platform::Dialogs {
   public:
    int message(const std::string& text, int buttons, const std::string& title) override {
        shown.push_back(title + "|" + text);
        if (answers.empty()) return platform::safe_answer(buttons);
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // Queued inputs and paths; with none queued, Cancel.
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        if (inputs.empty()) return std::nullopt;
        auto typed = inputs.front();
        inputs.pop_front();
        return typed;
    }
    std::string open_file(const std::string& title, const std::string&) override {
        open_titles.push_back(title);
        if (opens.empty()) return "";
        std::string path = opens.front();
        opens.pop_front();
        return path;
    }
    std::vector<std::string> shown;
    std::deque<int> answers;  // with none queued, the safe answer
    std::deque<std::optional<std::string>> inputs;
    std::deque<std::string> opens;
    std::vector<std::string> open_titles;  // the title of every open-file dialog shown
};

class RecordingMachine : public platform::Machine {
   public:
    void beep() override { ++beeps; }
    bool has_printer() const override { return printer; }
    void print_form(const platform::FormState& f) override { printed.push_back(f.name); }
    // Records the window drawn; `pdf` is what it gives.
    std::optional<std::string> form_pdf(const platform::FormState& f) override {
        drawn.push_back(f.name);
        return pdf;
    }
    int screen_height_twips() const override { return 11520; }
    // Records each repaint; `during_repaint` lets a test act while a command runs.
    void repaint(const platform::FormState& f) override {
        repainted.push_back(f.name);
        if (during_repaint) during_repaint();
    }
    std::function<void()> during_repaint;
    std::vector<std::string> repainted;
    bool printer = false;
    std::optional<std::string> pdf = "%PDF-1.4 the window\n%%EOF\n";
    int beeps = 0;
    std::vector<std::string> printed, drawn;
};

// One run of the program, started.
struct AppSession {
    RecordingDialogs dialogs;
    platform::ManualClock clock{{2026, 12, 12, 9, 30, 0, 0}};
    platform::Random random;
    RecordingMachine machine;
    platform::Platform p{dialogs, clock, random, machine};
    std::unique_ptr<lifetabl> store = make_store();
    lifetabl& s = *store;
    App app{s, p};

    AppSession() { app.start(); }
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;
    platform::FormState& form(const std::string& name = "Form1") { return app.forms().get(name); }
    platform::Control& control(const std::string& name) { return form().at(name); }
    // Open data file on `data` (no flow record, time unit 1), then Basic Run.
    void open_and_run_basic(const std::string& data) {
        dialogs.answers = {platform::AnswerNo, platform::AnswerNo};
        dialogs.inputs = {std::string("1")};
        dialogs.opens = {data};
        app.click("Form1", "cmdOpenDataFile");
        app.click("Form1", "cmdBasicRun");
    }
    void tick(int n = 1) {
        for (int k = 0; k < n; ++k) {
            clock.advance_ms(500);
            app.tick();
        }
    }
};

struct AppFixture : ::testing::Test, AppSession {};
