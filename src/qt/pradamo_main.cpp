// pradamo: the program with its Qt window.
#include <QApplication>
#include <clocale>

#include "qt/focus_mark.h"
#include "qt/qt_host.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Number text never depends on the locale; keep the C library's in "C".
    std::setlocale(LC_ALL, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    install_focus_marks();
    QtHost host;
    host.start();
    return QApplication::exec();
}
