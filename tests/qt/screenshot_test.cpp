// Pictures of the main window for the documentation. Skipped unless
// PRADAMO_SCREENSHOT_DIR names a folder; regenerate with
//   PRADAMO_SCREENSHOT_DIR=$PWD/docs build/tests_qt --gtest_filter='Screenshot.*'
#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdlib>
#include <string>

#include "qt/qt_host.h"
#include "qt_test_app.h"

namespace {

TEST(Screenshot, MainWindow) {
    const char* dir = std::getenv("PRADAMO_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    ASSERT_NE(main, nullptr);
    host.app().tick();  // the clock
    host.sync_all();
    QApplication::processEvents();
    EXPECT_TRUE(main->grab().save(QString::fromLocal8Bit(dir) + "/main-window.png"));
}

}  // namespace
