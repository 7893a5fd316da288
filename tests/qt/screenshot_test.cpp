// Pictures of the main window for the documentation. Skipped unless
// PRADAMO_SCREENSHOT_DIR names a folder; regenerate with
//   PRADAMO_SCREENSHOT_DIR=$PWD/docs build/tests/tests_qt --gtest_filter='Screenshot.*'
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cohort/input_data_a.h"
#include "lifetable/age_stage_table.h"
#include "lifetable/net_consumption.h"
#include "lifetable/stage_statistics.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

namespace {

const char* screenshot_dir() {
    return std::getenv("PRADAMO_SCREENSHOT_DIR");
}

void save(QtHost& host, const std::string& name) {
    host.app().tick();  // the clock
    host.sync_all();
    // What a redrawn chart replaced goes at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(host.window("Form1")->grab().save(QString::fromLocal8Bit(screenshot_dir()) + "/" +
                                                  QString::fromStdString(name)));
}

TEST(Screenshot, MainWindow) {
    if (!screenshot_dir()) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    QtHost host;
    host.start();
    save(host, "main-window.png");
}

// The window with the s(x,j) chart of our small example cohort, once the
// life-table steps have run on it.
TEST(Screenshot, MainWindowWithAChart) {
    if (!screenshot_dir()) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    TempDir dir;
    QtHost host;
    host.start();
    lifetabl& s = host.app().store();
    s.DataFile = dir.file("cohort.txt");
    std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/cohort_small.txt", s.DataFile);
    s.files.open_output(files::Report, dir.file("report.txt"));
    InputDataA(s);
    life01(s);
    life03(s);
    life04(s);
    s.files.close_all();
    host.app().click("Form1", "Image2");
    host.app().click("Form1", "Command16");
    save(host, "main-window-chart.png");
}

}  // namespace
