// A plain Qt Widgets window with nothing in it: the yardstick for the launcher's start
// and memory, and an ordinary window that the panel lists as a task.
//
//   tarvik_bare_window [WIDTHxHEIGHT]      (default 246x210, a new user's launcher)

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QSize size(246, 210);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const auto match =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(arguments.at(1));
        if (!match.hasMatch())
            return 2;
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(size);
    window.show();
    return application.exec();
}
