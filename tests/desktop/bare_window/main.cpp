// SPDX-License-Identifier: GPL-3.0-or-later
// A plain Qt Widgets window with nothing in it: the yardstick for the launcher's start
// and memory, and an ordinary window that the panel lists as a task. With --label it shows
// one line of text, which costs what the toolkit's fonts cost to set up and draw.
//
//   tarvik_bare_window [--label] [WIDTHxHEIGHT]      (default 246x210, a new user's launcher)

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QSize size(246, 210);
    QStringList arguments = QApplication::arguments().mid(1);
    const bool label = arguments.removeAll(QStringLiteral("--label")) > 0;
    if (!arguments.isEmpty()) {
        const auto match =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(arguments.first());
        if (!match.hasMatch())
            return 2;
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(size);
    if (label) {
        auto* text = new QLabel(QStringLiteral("Software"), &window); // owned by the window
        text->move(10, 10);
    }
    window.show();
    return application.exec();
}
