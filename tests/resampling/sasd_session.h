#pragma once
// A started program that has opened one of our cohorts and run Basic Run
// through its buttons, with SASD files of that cohort written beside it.
#include <string>

#include "support/app_fixture.h"
#include "support/cohort_builder.h"
#include "support/sasd_files.h"
#include "support/temp_dir.h"

struct SasdSession : AppSession {
    TempDir dir;
    cohort_fixture::Cohort cohort;
    std::string data;

    // `flow`: the record of program flow is asked for.
    explicit SasdSession(const cohort_fixture::Cohort& c, const std::string& name = "cohort.txt",
                         bool flow = false)
        : cohort(c) {
        data = dir.file(name);
        write_bytes(data, cohort_fixture::data_file_text(cohort));
        dialogs.answers = {flow ? platform::AnswerYes : platform::AnswerNo, platform::AnswerNo};
        dialogs.inputs = {cohort_fixture_time_unit()};
        dialogs.opens = {data};
        app.click("Form1", "cmdOpenDataFile");
        app.click("Form1", "cmdBasicRun");
        dialogs.shown.clear();
    }

    // Writes `text` as the file `name` beside the data file; returns its path.
    std::string file(const std::string& name, const std::string& text) const {
        const std::string path = dir.file(name);
        write_bytes(path, text);
        return path;
    }
    // A click on Command6 (file no. 10) or Command17 (no. 10A) choosing `path`
    // ("" cancels the dialog).
    void read10(const std::string& path) { click_with("Command6", path); }
    void read10a(const std::string& path) { click_with("Command17", path); }

    // The bytes of the output file BaseName & suffix ("" when it is missing).
    std::string output(const std::string& suffix) const { return read_bytes(s.BaseName + suffix); }

   private:
    std::string cohort_fixture_time_unit() const { return cohort.time_unit == 1 ? "1" : ".5"; }
    void click_with(const std::string& button, const std::string& path) {
        dialogs.opens = {path};
        app.click("Form1", button);
    }
};
