// pradamo: the program with its Qt window.
#include <QApplication>
#include <clocale>
#include <csignal>

#include "qt/focus_mark.h"
#include "qt/qt_host.h"

int main(int argc, char** argv) {
    // A file grown past the size limit (`ulimit -f`) fails its write with
    // "File too large", which the program reports in its box and survives,
    // instead of being killed half way by the signal the limit raises.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication application(argc, argv);
    // Number text never depends on the locale; keep the C library's in "C".
    std::setlocale(LC_ALL, "C");
    QApplication::setQuitOnLastWindowClosed(false);
    install_focus_marks();
    QtHost host;
    host.start();
    return QApplication::exec();
}
