// The program as a user drives it: the real window with its host's event
// filter, offscreen, every answer given with the mouse and the keys (see
// user_input.h), on a copy of the bundled example in a temporary folder.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <filesystem>

#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/temp_dir.h"

namespace {

std::string copy_of_example(const TempDir& dir) {
    const std::string data = dir.file("example.txt");
    std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/../../examples/example.txt", data);
    return data;
}

QWidget* control(QtHost& host, const char* form, const char* name) {
    FormWindow* w = host.window(form);
    return w ? w->control_widget(name) : nullptr;
}

QString box_text(QtHost& host, const char* name) {
    auto* e = qobject_cast<QLineEdit*>(control(host, "Form1", name));
    return e ? e->text() : QString("(no box %1)").arg(name);
}

// The first session of a new user: Open data file, each question answered
// with a click or typed, the data file typed into the file dialog; then
// Basic Run and its six results.
TEST(UserSession, OpensTheExampleAndRunsTheBasicAnalysis) {
    qt_test_app();
    TempDir dir;
    const std::string data = copy_of_example(dir);
    QtHost host;
    host.start();

    DialogScript open_answers({
        press(QMessageBox::No),  // Do you need flow record?
        type_answer("1"),        // Each time unit =?
        type_path(data),         // the file dialog
        press(QMessageBox::No),  // Write predation data for specific bootstrap sample?
    });
    user_click(control(host, "Form1", "cmdOpenDataFile"));
    ASSERT_TRUE(wait_until([&] { return !host.app().busy(); }));
    EXPECT_TRUE(open_answers.done()) << failures_text(open_answers);
    ASSERT_EQ(host.app().store().DataFile, data);
    EXPECT_EQ(host.app().store().FlowRecord, "No");
    EXPECT_EQ(host.app().store().TimeUnit, 1);
    EXPECT_EQ(box_text(host, "txtDatafile"), QString::fromStdString(data));

    user_click(control(host, "Form1", "cmdBasicRun"));
    ASSERT_EQ(host.app().store().BasicRunDone, "yes");
    const struct {
        const char* box;
        const char* shown;
    } results[] = {
        {"txtC0", "108.3"},       {"txtMeanEffectivePredation", "108.3"},
        {"txtCohortSize", "20"},  {"txtEffectivePredator", "20"},
        {"txtFemaleAdults", "9"}, {"txtMaleAdults", "7"},
    };
    for (const auto& r : results) EXPECT_EQ(box_text(host, r.box), r.shown) << r.box;
    EXPECT_FALSE(host.app().ended());
}

}  // namespace
