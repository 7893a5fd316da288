// Pictures of the main window for the documentation. Skipped unless
// PRADAMO_SCREENSHOT_DIR names a folder; regenerate with
//   PRADAMO_SCREENSHOT_DIR=$PWD/docs build/tests/tests_qt --gtest_filter='Screenshot.*'
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/temp_dir.h"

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

// The window after a Basic Run of the bundled example cohort: the result
// boxes and the first small chart.
TEST(Screenshot, MainWindowAfterBasicRun) {
    if (!screenshot_dir()) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    TempDir dir;
    const std::string data = dir.file("example-data.txt");
    std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/../../examples/example-data.txt", data);
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    DialogScript script(open_data_file_answers(data));
    qobject_cast<QPushButton*>(main->control_widget("cmdOpenDataFile"))->click();
    qobject_cast<QPushButton*>(main->control_widget("cmdBasicRun"))->click();
    ASSERT_EQ(host.app().store().BasicRunDone, "yes");
    save(host, "main-window-after-basic-run.png");
}

}  // namespace
