#include "qt/qt_dialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>

#include "platform/form_state.h"

QString to_qt(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string from_qt(const QString& text) {
    const QByteArray b = text.toLatin1();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

namespace {

// The width a dialog needs for its whole title in the title bar: the title
// in a bold font, with room for the icon and the buttons beside it. The
// window manager cuts a title that is wider than its window.
int title_width(const QString& title, const QWidget& dialog) {
    QFont font = dialog.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 160;
}

// An input box of fixed size, as a message box is: with nothing to resize,
// a window manager puts no resize handle under it. The box lays itself out
// when it is shown, before the window manager sees it.
class FixedSizeInputDialog : public QInputDialog {
   public:
    using QInputDialog::QInputDialog;

   protected:
    void showEvent(QShowEvent* e) override {
        QInputDialog::showEvent(e);
        if (QLayout* box = layout()) {
            box->setSizeConstraint(QLayout::SetFixedSize);
            box->activate();
        }
    }
};

}  // namespace

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

NormalCursor::NormalCursor() {
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() != Qt::ArrowCursor) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        pushed_ = true;
    }
}

NormalCursor::~NormalCursor() {
    if (pushed_) QApplication::restoreOverrideCursor();
}

int QtDialogs::message(const std::string& text, int buttons, const std::string& title) {
    if (before_modal_) before_modal_();
    const NormalCursor waiting_for_the_user;
    QMessageBox box(parent_);
    box.setWindowTitle(to_qt(title));
    box.setText(to_qt(text));
    switch (buttons) {
        case platform::ButtonsOkCancel: {
            box.addButton(QMessageBox::Ok);
            auto* cancel = box.addButton(QMessageBox::Cancel);
            box.setEscapeButton(cancel);
            break;
        }
        case platform::ButtonsYesNo: {
            box.addButton(QMessageBox::Yes);
            auto* no = box.addButton(QMessageBox::No);
            box.setEscapeButton(no);
            break;
        }
        default: {
            auto* ok = box.addButton(QMessageBox::Ok);
            box.setEscapeButton(ok);
            break;
        }
    }
    // A message box sizes itself to its text; a spacer across its grid makes
    // it as wide as its title as well.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(title_width(box.windowTitle(), box), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton which = clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
    switch (which) {
        case QMessageBox::Ok:
            return platform::AnswerOk;
        case QMessageBox::Cancel:
            return platform::AnswerCancel;
        case QMessageBox::Yes:
            return platform::AnswerYes;
        case QMessageBox::No:
            return platform::AnswerNo;
        default:
            return platform::safe_answer(buttons);
    }
}

std::optional<std::string> QtDialogs::input(const std::string& prompt, const std::string& title,
                                            const std::string& default_text) {
    if (before_modal_) before_modal_();
    const NormalCursor waiting_for_the_user;
    FixedSizeInputDialog dialog(parent_);
    dialog.setWindowTitle(to_qt(title));
    dialog.setLabelText(to_qt(prompt));
    dialog.setTextValue(to_qt(default_text));
    // Underlined letters, as Yes and No have in the message boxes: Alt+O
    // and Alt+C answer, where the bare captions would let Alt+C type a "c".
    dialog.setOkButtonText("&OK");
    dialog.setCancelButtonText("&Cancel");
    // The dialog's layout keeps it at the size of its parts: the answer line
    // is made as wide as the title.
    if (auto* line = dialog.findChild<QLineEdit*>())
        line->setMinimumWidth(title_width(dialog.windowTitle(), dialog));

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return from_qt(dialog.textValue());
}

std::string QtDialogs::open_file(const std::string& title, const std::string& filter) {
    if (before_modal_) before_modal_();
    const NormalCursor waiting_for_the_user;
    // Qt's own dialog rather than the desktop's: it shows the focus as the
    // program's windows do (focus_mark.h), and takes the same keys everywhere.
    const QString chosen =
        QFileDialog::getOpenFileName(parent_, to_qt(title), QString::fromLocal8Bit(start_folder().c_str()),
                                     to_qt(filter), nullptr, QFileDialog::DontUseNativeDialog);
    return chosen.isEmpty() ? std::string() : chosen.toLocal8Bit().toStdString();
}

platform::DateTime QtClock::now() const {
    const QDateTime t = QDateTime::currentDateTime();
    return {t.date().year(),   t.date().month(),  t.date().day(), t.time().hour(),
            t.time().minute(), t.time().second(), t.time().msec()};
}

void QtMachine::beep() {
    QApplication::beep();
}

namespace {

// The focus belongs on the screen, not on paper: while a window's picture is
// taken, none of its controls has the focus, so that nothing marks it (the
// window's own frame, the style's, the focused button drawn as the default
// one); it comes back after.
class FocusSetAside {
   public:
    explicit FocusSetAside(QWidget* window) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != window->window()) return;
        focused_ = focused;
        focused->clearFocus();
    }
    ~FocusSetAside() {
        if (focused_) focused_->setFocus(Qt::OtherFocusReason);
    }
    FocusSetAside(const FocusSetAside&) = delete;
    FocusSetAside& operator=(const FocusSetAside&) = delete;

   private:
    QPointer<QWidget> focused_;
};

// The window's picture, as it looks with the focus nowhere.
QPixmap picture_of(QWidget* window) {
    const FocusSetAside aside(window);
    return window->grab();
}

// Draws the window's image onto the page, as large as the page allows.
bool paint_window(QWidget* window, QPagedPaintDevice& page_device) {
    QPainter painter;
    if (!painter.begin(&page_device)) return false;
    const QPixmap image = picture_of(window);
    const QRect page = painter.viewport();
    QSize size = image.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    return painter.end();
}

}  // namespace

bool QtMachine::has_printer() const {
    return !QPrinterInfo::defaultPrinter().isNull();
}

void QtMachine::print_form(const platform::FormState& form) {
    QWidget* w = widget_of ? widget_of(form.name) : nullptr;
    if (!w) return;
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    paint_window(w, printer);
}

// Drawn in memory: Qt's PDF writer does not tell when a write to a file
// fails, so the file is written by the caller, whose writer checks every
// byte and keeps an earlier file whole when the new one cannot be.
std::optional<std::string> QtMachine::form_pdf(const platform::FormState& form) {
    QWidget* w = widget_of ? widget_of(form.name) : nullptr;
    if (!w) return std::nullopt;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageOrientation(QPageLayout::Landscape);
        drawn = paint_window(w, writer);
    }
    if (!drawn || buffer.data().isEmpty()) return std::nullopt;
    return std::string(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
}

void QtMachine::repaint(const platform::FormState& form) {
    if (repaint_form) repaint_form(form.name);
}

int QtMachine::screen_height_twips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 11520;
    return static_cast<int>(screen->geometry().height() * 1440.0 / screen->logicalDotsPerInchY());
}
