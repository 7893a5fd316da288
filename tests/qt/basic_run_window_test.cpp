// Open data file and Basic Run through the real widgets, offscreen: the
// questions are answered in the real Qt dialogs, then the result boxes and
// the small chart are read off the window.
#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QChart>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <filesystem>

#include "qt/chart_view.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/cohort_generator.h"
#include "support/temp_dir.h"

namespace {

// The characters of a line edit drawn whole inside its text area, as the
// user sees them: the text area is where an empty box of the same size puts
// its cursor, as wide again on the right; the characters are placed by the
// box's own cursor positions (its scroll as last painted).
QString visible_text(QLineEdit* e) {
    QLineEdit empty(e->parentWidget());
    empty.setFont(e->font());
    empty.setGeometry(e->geometry());
    empty.grab();
    const int left = empty.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
              right = e->width() - left;
    e->grab();  // painting sets the scroll
    const int cursor = e->cursorPosition();
    auto x = [e](int i) {
        e->setCursorPosition(i);
        return e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    QString shown;
    for (int i = 0; i < e->text().size(); ++i)
        if (x(i) >= left && x(i + 1) <= right) shown += e->text()[i];
    e->setCursorPosition(cursor);
    return shown;
}

TEST(BasicRunWindow, OpenDataFileAndBasicRunThroughTheWidgets) {
    qt_test_app();
    TempDir dir;
    const std::string data = dir.file("cohort.txt");
    std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", data);

    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    ASSERT_NE(main, nullptr);

    DialogScript script(open_data_file_answers(data));
    user_click(main->control_widget("cmdOpenDataFile"));
    EXPECT_TRUE(script.done()) << failures_text(script);
    ASSERT_EQ(host.app().store().DataFile, data);

    auto* basic_run = qobject_cast<QPushButton*>(main->control_widget("cmdBasicRun"));
    ASSERT_TRUE(basic_run->isEnabled());
    user_click(basic_run);
    ASSERT_FALSE(host.app().ended());

    const lifetabl& s = host.app().store();
    auto box = [&](const char* name) { return qobject_cast<QLineEdit*>(main->control_widget(name))->text(); };
    EXPECT_EQ(box("txtCohortSize"), QString::number(s.NumIndividuals));
    EXPECT_EQ(box("txtFemaleAdults"), QString::number(s.NumF));
    EXPECT_EQ(box("txtMaleAdults"), QString::number(s.NumM));
    EXPECT_FALSE(box("txtC0").isEmpty());
    EXPECT_EQ(box("txtC0").toDouble(), std::nearbyint(s.OriginalC0 * 10000) / 10000);

    // The small chart shows the first view: c(x,j) curves or the stage bars.
    auto* chart = qobject_cast<ChartView*>(main->control_widget("MSChart1"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisibleTo(main));
    EXPECT_FALSE(chart->chart()->series().isEmpty());
    const platform::ChartModel& model = host.app().forms().get("Form1").charts.at("MSChart1");
    if (s.SmallChartNo == 2)
        EXPECT_EQ(chart->chart()->series().size(), 1);  // one bar series
    else
        EXPECT_EQ(chart->chart()->series().size(), model.columns / 2);  // one curve per x,y column pair

    // The quiz opened beside the main window.
    FormWindow* quiz = host.window("frmTest4");
    ASSERT_NE(quiz, nullptr);
    EXPECT_TRUE(quiz->isVisible());
    EXPECT_TRUE(main->isVisible());
}

}  // namespace

namespace {

const char* const kResultBoxes[] = {"txtC0",           "txtMeanEffectivePredation",
                                    "txtCohortSize",   "txtEffectivePredator",
                                    "txtFemaleAdults", "txtMaleAdults"};

// The result boxes after a Basic Run of the largest cohort the reader takes
// show their numbers whole, from the first digit; so does the longest number
// a box is made for.
TEST(BasicRunWindow, ResultBoxesShowTheirWholeNumbers) {
    qt_test_app();
    TempDir dir;
    const std::string data = dir.file("largest.txt");
    write_bytes(data, cohort_fixture::data_file_text(
                          cohort_fixture::generate_cohort(7, cohort_fixture::largest_cohort_options())));
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    DialogScript script(open_data_file_answers(data));
    user_click(main->control_widget("cmdOpenDataFile"));
    EXPECT_TRUE(script.done()) << failures_text(script);
    user_click(main->control_widget("cmdBasicRun"));
    ASSERT_EQ(host.app().store().BasicRunDone, "yes");
    EXPECT_EQ(host.app().store().NumIndividuals, 355);
    host.app().forms().get("frmTest4").visible = false;  // the quiz stands aside
    host.sync_all();

    auto box = [&](const char* name) { return qobject_cast<QLineEdit*>(main->control_widget(name)); };
    for (const char* name : kResultBoxes) {
        QLineEdit* e = box(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_FALSE(e->text().isEmpty()) << name;
        EXPECT_EQ(e->cursorPosition(), 0) << name;
        EXPECT_EQ(visible_text(e), e->text()) << name;
    }
    EXPECT_GE(box("txtC0")->text().size(), 8);  // hundreds with four decimals

    platform::FormState& f = host.app().forms().get("Form1");
    for (const char* name : kResultBoxes) f.at(name).caption = "-123456.7891";
    host.sync_all();
    for (const char* name : kResultBoxes) EXPECT_EQ(visible_text(box(name)), "-123456.7891") << name;

    // A box too narrow for its number loses digits at the end, never at the start.
    f.at("txtC0").width = 840;
    f.at("txtC0").caption = "559.4986";
    host.sync_all();
    const QString shown = visible_text(box("txtC0"));
    EXPECT_LT(shown.size(), 8);
    EXPECT_TRUE(QString("559.4986").startsWith(shown)) << shown.toStdString();
}

}  // namespace
