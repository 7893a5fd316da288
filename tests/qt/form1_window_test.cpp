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
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "qt/chart_view.h"
#include "qt/focus_mark.h"
#include "qt/qt_host.h"
#include "qt_test_app.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "textout/file_table.h"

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
        const QRect model(c.left / 15, c.top / 15, c.width / 15, c.height / 15);
        auto* label = qobject_cast<QLabel*>(w);
        if (label && (label->property("own focus policy").toInt() & Qt::TabFocus)) {
            // A label that takes the focus is larger by the room for the
            // focus frame, as far as its parent reaches, and shows its text
            // or picture where the model puts it (that room in from an edge
            // its parent cuts).
            const QRect parent = w->parentWidget()->rect();
            EXPECT_EQ(w->geometry(), model.adjusted(-FocusRoom, -FocusRoom, FocusRoom, FocusRoom) & parent)
                << name;
            EXPECT_EQ(label->contentsRect().translated(w->pos()),
                      model & parent.adjusted(FocusRoom, FocusRoom, -FocusRoom, -FocusRoom))
                << name;
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // A text box stands where the model places it, a little taller
            // only where its font's line needs it.
            EXPECT_EQ(w->pos(), model.topLeft()) << name;
            EXPECT_EQ(w->width(), model.width()) << name;
            EXPECT_GE(w->height(), model.height()) << name;
            EXPECT_LE(w->height(), std::max(model.height(), least_text_line_height(line))) << name;
        } else {
            EXPECT_EQ(w->geometry(), model) << name;
        }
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

// The picture of the window in a PDF that Print saved (the JPEG image Qt's
// PDF writer embeds); a null image when there is none.
QImage picture_in_pdf(const std::string& pdf) {
    const std::string head = "/Filter /DCTDecode\n>>\nstream\n";
    const std::size_t start = pdf.find(head);
    if (start == std::string::npos) return {};
    const std::size_t from = start + head.size();
    const std::size_t end = pdf.find("\nendstream", from);
    if (end == std::string::npos) return {};
    return QImage::fromData(QByteArray(pdf.data() + from, static_cast<qsizetype>(end - from)), "JPEG")
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels within `area` of `image` near the highlight colour, which
// marks the focus: a frame two pixels wide in it around a button covers
// hundreds.
int highlight_pixels(const QImage& image, const QRect& area) {
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    int near = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            near += std::abs(c.red() - highlight.red()) < 40 &&
                    std::abs(c.green() - highlight.green()) < 40 &&
                    std::abs(c.blue() - highlight.blue()) < 40;
        }
    return near;
}

// What Print left in `folder` besides the PDF file `pdf`: a temporary file
// (its name begins with a dot) or anything else.
std::vector<std::string> left_beside(const TempDir& folder, const std::string& pdf) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        if (entry.path().string() != pdf) left.push_back(entry.path().filename().string());
    return left;
}

// Without a printer, Print saves the window as a PDF file and says where,
// once the file has been closed whole. A PDF that cannot be written whole
// leaves the earlier one as it was, and nothing besides it, and the box says
// why and that the earlier one is kept: the file-size limit reached half way
// through the writes, or by the last bytes, which the writer holds until the
// checked close. The picture shows no mark of the focus, which the Print
// button has when it is pressed.
TEST(Form1Window, PrintWithoutAPrinterSavesAPdfOrKeepsTheEarlierOne) {
    qt_test_app();
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed";
    TempDir dir;
    const char* home_before = std::getenv("HOME");
    const std::string saved_home = home_before ? home_before : "";
    setenv("HOME", dir.path().c_str(), 1);

    QtHost host;
    host.start();
    FormWindow* main = host.window("Form1");
    // The window of `button`, active as a user's click makes it (offscreen,
    // no window manager hands the activation back when a box closes).
    auto activate = [](QWidget* button) {
        QWidget* window = button->window();
        window->activateWindow();
        return wait_until([window] { return window->isActiveWindow(); }, 10);
    };
    // The text of every box Print shows, each answered Ok.
    auto print = [&activate](QWidget* button, bool by_key) {
        std::vector<std::string> texts;
        EXPECT_TRUE(activate(button));
        auto answer = [&texts](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            texts.push_back(box->text().toStdString());
            user_click(box->button(QMessageBox::Ok));
        };
        const DialogScript boxes({answer, answer}, 5);
        if (by_key) {
            button->setFocus(Qt::TabFocusReason);
            user_key(button, Qt::Key_Space);
        } else {
            user_click(button);
        }
        return texts;
    };
    const std::string saved_as = "No printer was found. The window was saved as\n";
    const std::string not_saved = "No printer was found, and the window could not be saved as\n";
    const std::string kept =
        "\n(" + std::string(std::strerror(EFBIG)) + "). The PDF saved there before is kept.";

    // The main window, its Print button pressed by the keyboard.
    QWidget* print_main = main->control_widget("Command11");
    const std::string pdf = dir.file("pradamo_print_Form1.pdf");
    EXPECT_EQ(print(print_main, true), std::vector<std::string>{saved_as + pdf});
    const std::string saved = read_bytes(pdf);
    EXPECT_EQ(saved.substr(0, 5), "%PDF-");
    EXPECT_NE(saved.find("%%EOF", saved.size() - 8), std::string::npos);
    const QImage picture = picture_in_pdf(saved);
    ASSERT_EQ(picture.size(), main->surface()->size());
    const QRect around_print(print_main->mapTo(main->surface(), QPoint(-2, -2)),
                             print_main->size() + QSize(4, 4));
    EXPECT_LT(highlight_pixels(picture, around_print), 20);
    // The focus is back where it was, and marked on the screen.
    ASSERT_TRUE(activate(print_main));
    EXPECT_EQ(QApplication::focusWidget(), print_main);
    EXPECT_GT(highlight_pixels(main->grab().toImage(), around_print), 200);

    // A write that fails half way.
    constexpr rlim_t kHalfWay = 16 * 1024;
    ASSERT_GT(saved.size(), kHalfWay);
    {
        const FileSizeLimit limit(kHalfWay);
        EXPECT_EQ(print(print_main, false), std::vector<std::string>{not_saved + pdf + kept});
    }
    EXPECT_TRUE(read_bytes(pdf) == saved) << "the earlier PDF is not as it was";
    EXPECT_EQ(left_beside(dir, pdf), std::vector<std::string>{});

    // The close that fails: the window of the data file's description,
    // whose picture (unlike the main window's, with its clock) is the same
    // every time. Every write but the last bytes' reaches the file.
    user_click(print_main->window()->findChild<QWidget*>("Command24"));
    FormWindow* description = host.window("dataform");
    ASSERT_TRUE(description && description->isVisible());
    QWidget* print_description = description->control_widget("Command2");
    const std::string described = dir.file("pradamo_print_dataform.pdf");
    EXPECT_EQ(print(print_description, false), std::vector<std::string>{saved_as + described});
    const std::size_t first_size = read_bytes(described).size();
    EXPECT_EQ(print(print_description, false), std::vector<std::string>{saved_as + described});
    const std::string earlier = read_bytes(described);
    ASSERT_EQ(earlier.size(), first_size) << "the window's PDF is not of one size every time";
    const rlim_t last_byte = earlier.size() - 1;
    {
        // Only the close can fail under this limit, with these bytes.
        TempDir other;
        const FileSizeLimit limit(last_byte);
        FileTable files;
        EXPECT_NO_THROW(files.open_output(1, other.file("same.pdf")).write(earlier));
        ASSERT_THROW(files.close_output(1), FileError) << "the writer holds back none of the last bytes";
    }
    {
        const FileSizeLimit limit(last_byte);
        EXPECT_EQ(print(print_description, false), std::vector<std::string>{not_saved + described + kept});
    }
    EXPECT_TRUE(read_bytes(described) == earlier) << "the earlier PDF is not as it was";
    EXPECT_EQ(left_beside(dir, described), std::vector<std::string>{"pradamo_print_Form1.pdf"});
    EXPECT_FALSE(host.app().ended());

    if (home_before)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

}  // namespace
