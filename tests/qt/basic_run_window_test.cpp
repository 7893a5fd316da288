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
#include "support/temp_dir.h"

namespace {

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
    qobject_cast<QPushButton*>(main->control_widget("cmdOpenDataFile"))->click();
    EXPECT_TRUE(script.done());
    ASSERT_EQ(host.app().store().DataFile, data);

    auto* basic_run = qobject_cast<QPushButton*>(main->control_widget("cmdBasicRun"));
    ASSERT_TRUE(basic_run->isEnabled());
    basic_run->click();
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
