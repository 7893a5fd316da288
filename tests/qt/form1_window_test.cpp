// The real main window built from its model, offscreen.
#include <gtest/gtest.h>

#include <QChart>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest/QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qt/chart_view.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"

namespace {

QString q(const std::string& s) {
    return QString::fromLatin1(s.c_str());
}

// Every control of the model has its widget, with the model's caption, tool
// tip and states.
void expect_window_matches_model(FormWindow& window, platform::FormState& f) {
    for (const std::string& name : f.order) {
        const platform::Control& c = f.at(name);
        QWidget* w = window.control_widget(name);
        if (c.kind == platform::ControlKind::Timer) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->isEnabled(), c.enabled) << name;
        EXPECT_EQ(w->isVisibleTo(w->parentWidget()), c.visible) << name;
        EXPECT_EQ(w->toolTip(), q(c.tooltip)) << name;
        EXPECT_EQ(w->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15)) << name;
        QString shown = q(c.caption);
        if (auto* b = qobject_cast<QPushButton*>(w)) shown = b->text();
        if (auto* l = qobject_cast<QLabel*>(w); l && c.picture.empty()) shown = l->text();
        if (auto* e = qobject_cast<QLineEdit*>(w)) shown = e->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) shown = g->title();
        EXPECT_EQ(shown, q(c.caption)) << name;
    }
}

TEST(Form1Window, BuiltFromTheModel) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    ASSERT_NE(main, nullptr);
    platform::FormState& f = host.app().forms().get("Form1");
    expect_window_matches_model(*main, f);

    auto* basic_run = qobject_cast<QPushButton*>(main->control_widget("cmdBasicRun"));
    ASSERT_NE(basic_run, nullptr);
    EXPECT_EQ(basic_run->text(), "Basic Run");
    EXPECT_FALSE(basic_run->isEnabled());
    EXPECT_EQ(basic_run->toolTip(), "Run basic predation/consumption rate analysis");
    auto* bootstrap = qobject_cast<QPushButton*>(main->control_widget("cmdBootstrap"));
    ASSERT_NE(bootstrap, nullptr);
    EXPECT_EQ(bootstrap->toolTip(),
              "If you want to use the same bootstrap samples, please select file no. 11 in your life table "
              "folder.");
    auto* greeting = qobject_cast<QLabel*>(main->control_widget("Label13"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->text(), "How do you do?");
    EXPECT_TRUE(greeting->isVisible());
    auto* splash = qobject_cast<QLabel*>(main->control_widget("Image2"));
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->pixmap().isNull());
    EXPECT_EQ(splash->parentWidget(), main->control_widget("Frame3"));
    auto* quiz = qobject_cast<QPushButton*>(main->control_widget("Command26"));
    ASSERT_NE(quiz, nullptr);
    EXPECT_FALSE(quiz->icon().isNull());

    // A click on the splash picture, through the widgets: the model and the
    // widgets change together.
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_FALSE(f.at("Image2").visible);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(main->control_widget("Label14")->isVisible());
    expect_window_matches_model(*main, f);

    // The timer's clock reaches the label.
    host.app().tick();
    host.sync_all();
    EXPECT_FALSE(qobject_cast<QLabel*>(main->control_widget("Label6"))->text().isEmpty());
}

TEST(Form1Window, SecondaryWindowsTakeThePlaceOfTheMainWindow) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    user_click(main->control_widget("Command25"));
    EXPECT_FALSE(main->isVisible());
    FormWindow* refs = host.window("Referenc");
    ASSERT_NE(refs, nullptr);
    EXPECT_TRUE(refs->isVisible());
    EXPECT_EQ(refs->windowTitle(), "References");

    refs->close();  // the close box: back to the main window, the window discarded
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(host.app().forms().get("Referenc").loaded);
    EXPECT_FALSE(host.app().ended());
}

TEST(Form1Window, ChartsShowTheirModelsAndPassClicksOn) {
    qt_test_app();
    QtHost host;
    host.start();
    platform::FormState& f = host.app().forms().get("Form1");
    platform::ChartModel& m = f.charts["MSChart1"];
    m.type = platform::ChartType::XYScatter2D;
    m.resize(2, 2);
    m.cell(1, 1) = 0;
    m.cell(1, 2) = 1;
    m.cell(2, 1) = 1;
    m.cell(2, 2) = 0;
    f.at("MSChart1").visible = true;
    int clicks = 0;
    host.app().bind("Form1", "MSChart1", EventKind::Click, [&clicks](AppContext&) { ++clicks; });
    host.sync_all();

    auto* chart = qobject_cast<ChartView*>(host.window("Form1")->control_widget("MSChart1"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    ASSERT_EQ(chart->chart()->series().size(), 1);
    QTest::mouseClick(chart->viewport(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// Whether `label` shows its whole text: laid out in its box as it draws it,
// the text needs no more room than the box has.
bool shows_whole_text(QLabel* label) {
    const QRect room = label->contentsRect();
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The bootstrap's labels, with their longest captions, show them whole (two
// lines each, none wrapped or cut) and stand clear of every other control.
TEST(Form1Window, BootstrapLabelsShowTheirWholeCaptions) {
    qt_test_app();
    QtHost host;
    host.start();
    platform::FormState& f = host.app().forms().get("Form1");
    const struct {
        const char* name;
        const char* caption;
    } cases[] = {
        {"Label9", "Bootstrap is running.  Please wait!\n100000"},
        {"lblBootBegin", "Bootstrap begins at:\n12/28/2026 12:59:59 PM"},
        {"lblBootEnd", "Bootstrap ended at:\n12/28/2026 12:59:59 PM"},
    };
    for (const auto& c : cases) {
        f.at(c.name).caption = c.caption;
        f.at(c.name).visible = true;
    }
    host.sync_all();
    FormWindow* main = host.window("Form1");
    for (const auto& c : cases) {
        auto* label = qobject_cast<QLabel*>(main->control_widget(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_TRUE(shows_whole_text(label)) << c.name << " " << label->width() << "x" << label->height();
        for (const std::string& other : f.order) {
            const platform::Control& o = f.at(other);
            if (other == c.name || !o.parent.empty() || o.kind == platform::ControlKind::Timer) continue;
            EXPECT_FALSE(main->control_widget(other)->geometry().intersects(label->geometry()))
                << c.name << " overlaps " << other;
        }
    }
}

// A warning printed onto the window shows in front of the controls.
TEST(Form1Window, PrintedLinesShowInFront) {
    qt_test_app();
    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    QWidget* lines = main->findChild<QWidget*>("printed lines");
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(lines->isVisible());
    // Dark text pixels in the top-left corner, where the lines start.
    auto dark_pixels = [main] {
        const QImage image = main->grab().toImage();
        int dark = 0;
        for (int y = 4; y < 4 + main->fontMetrics().height(); ++y)
            for (int x = 8; x < 60; ++x) dark += qGray(image.pixel(x, y)) < 100;
        return dark;
    };
    EXPECT_EQ(dark_pixels(), 0);
    host.app().forms().get("Form1").print("Error!!!!");
    host.sync_all();
    EXPECT_TRUE(lines->isVisible());
    EXPECT_EQ(main->surface()->children().last(), lines);  // over every control
    EXPECT_GT(dark_pixels(), 10);
}

// Without a printer, Print saves the window as a PDF file and says where. A
// PDF that cannot be written whole (the file-size limit reached half way)
// leaves the earlier one as it was, and the box says so and why.
TEST(Form1Window, PrintWithoutAPrinterSavesAPdfOrKeepsTheEarlierOne) {
    qt_test_app();
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    TempDir dir;
    const char* home_before = std::getenv("HOME");
    const std::string saved_home = home_before ? home_before : "";
    setenv("HOME", dir.path().c_str(), 1);

    QtHost host;
    host.start();
    auto print = [&host] {
        QString text;
        when_modal([&text](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            text = box->text();
            user_click(box->button(QMessageBox::Ok));
        });
        user_click(host.window("Form1")->control_widget("Command11"));
        return text;
    };
    const std::string pdf = dir.file("pradamo_print_Form1.pdf");
    EXPECT_EQ(print(), q("No printer was found. The window was saved as\n" + pdf));
    const std::string saved = read_bytes(pdf);
    EXPECT_EQ(saved.substr(0, 5), "%PDF-");
    EXPECT_NE(saved.find("%%EOF", saved.size() - 8), std::string::npos);

    constexpr rlim_t kLimit = 16 * 1024;
    ASSERT_GT(saved.size(), kLimit);
    QString text;
    {
        const FileSizeLimit limit(kLimit);
        text = print();
    }
    EXPECT_EQ(text, q("No printer was found, and the window could not be saved as\n" + pdf +
                      "\n\ncannot write to " + pdf + ": " + std::strerror(EFBIG)));
    EXPECT_TRUE(read_bytes(pdf) == saved) << "the earlier PDF is not as it was";
    std::vector<std::string> left;  // what Print left in the folder
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("pradamo_print", 0) == 0)
            left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"pradamo_print_Form1.pdf"});
    EXPECT_FALSE(host.app().ended());

    if (home_before)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
