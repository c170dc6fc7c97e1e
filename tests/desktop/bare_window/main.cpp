// A plain Qt Widgets window with nothing in it: the yardstick for the launcher's start
// and memory, and an ordinary window that the panel lists as a task.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(246, 210);
    window.show();
    return application.exec();
}
