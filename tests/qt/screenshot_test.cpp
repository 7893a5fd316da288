// Pictures of the windows for the documentation (README.md shows the main
// window after a Basic Run and after a bootstrap). Skipped unless PRADAMO_SCREENSHOT_DIR names a
// folder; regenerate the pictures in docs/ with
//   export QT_QPA_PLATFORM=offscreen PRADAMO_SCREENSHOT_DIR=$PWD/docs
//   build-test/tests/tests_qt --gtest_filter='Screenshot.*'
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

// The window as the user sees it while working in it: the active window, its
// focus framed (offscreen no window manager activates the window clicked in,
// nor hands the activation back from a closed box).
void save(QtHost& host, const std::string& name, const std::string& form = "Form1") {
    host.app().tick();  // the clock
    host.sync_all();
    FormWindow* window = host.window(form);
    window->activateWindow();
    EXPECT_TRUE(wait_until([&] { return window->isActiveWindow(); }, 10)) << name;
    // What a redrawn chart replaced goes at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(
        window->grab().save(QString::fromLocal8Bit(screenshot_dir()) + "/" + QString::fromStdString(name)));
}

TEST(Screenshot, MainWindow) {
    if (!screenshot_dir()) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    QtHost host;
    host.start();
    save(host, "main-window.png");
}

// A copy of the bundled example cohort in a folder of a plain, short name,
// since the path box shows where the data file is; removed afterwards.
class ExampleCopy {
   public:
    ExampleCopy() : folder_(std::filesystem::temp_directory_path() / "pradamo") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::copy_file(std::string(PRADAMO_TEST_DATA) + "/../../examples/example.txt", path());
    }
    ~ExampleCopy() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string path() const { return (folder_ / "example.txt").string(); }

   private:
    std::filesystem::path folder_;
};

// The window after a Basic Run of the bundled example cohort: the result
// boxes and the c(x,j) curves (Basic Run itself draws them or the stage bars,
// at random).
TEST(Screenshot, MainWindowAfterBasicRun) {
    if (!screenshot_dir()) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    const ExampleCopy example;
    QtHost host;
    host.start();
    ASSERT_TRUE(open_and_run_basic(host, example.path()));
    user_click(host.window("Form1")->control_widget("Command15"));
    save(host, "main-window-after-basic-run.png");
}

// The window after a bootstrap of 20000 replicates of the example cohort:
// the start and end times and the frequency chart of the replicates' C0.
TEST(Screenshot, MainWindowAfterBootstrap) {
    if (!screenshot_dir()) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    const ExampleCopy example;
    QtHost host;
    host.start();
    ASSERT_TRUE(open_and_run_basic(host, example.path()));
    DialogScript script({press(QMessageBox::No), type_answer("2"), type_answer("20000"), type_answer("20"),
                         press(QMessageBox::Ok)});
    user_click(host.window("Form1")->control_widget("cmdBootstrap"));
    ASSERT_TRUE(script.done()) << failures_text(script);
    ASSERT_EQ(host.app().store().ResamplingDone, "yes");
    save(host, "main-window-after-bootstrap.png");
}

// Secondary windows after a Basic Run of the bundled example cohort: the
// answered quiz, the large chart, the result tabs on the page the window
// opens on and the dedication window.
TEST(Screenshot, SecondaryWindows) {
    if (!screenshot_dir()) GTEST_SKIP() << "PRADAMO_SCREENSHOT_DIR is not set";
    qt_test_app();
    const ExampleCopy example;
    QtHost host;
    host.start();
    ASSERT_TRUE(open_and_run_basic(host, example.path()));
    App& app = host.app();

    app.set_text("frmTest4", "txtAnswer", "100");
    app.click("frmTest4", "Command1");
    save(host, "after-run-quiz.png", "frmTest4");
    app.click("frmTest4", "cmdContinue");

    app.click("Form1", "Command4");
    save(host, "large-chart.png", "grafform");
    app.click("grafform", "Command4");
    app.click("Form1", "Command27");
    save(host, "result-tabs.png", "ResultFm");
    app.click("ResultFm", "Command1");

    app.click("Form1", "Command1");
    app.click("copyrigh", "Command1");
    save(host, "dedication.png", "Vater");
}

}  // namespace
