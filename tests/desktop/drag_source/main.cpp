// SPDX-License-Identifier: GPL-3.0-or-later
// A window that drags files and addresses, as a file manager does, for the drop tests.
// A left-button drag that starts in it carries the items given on the command line (a
// path or an address each) as a uri-list; the action the drop was taken as is printed.
//
//   tarvik_drag_source ITEM...

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextStream>
#include <QUrl>
#include <QWidget>

namespace {

QUrl itemUrl(const QString& item) {
    return item.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(item) : QUrl(item);
}

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> items) : items_(std::move(items)) {
        setWindowTitle(QStringLiteral("Drag source"));
        resize(200, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { pressedAt_ = event->position().toPoint(); }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton) ||
            (event->position().toPoint() - pressedAt_).manhattanLength() <
                QApplication::startDragDistance())
            return;
        auto* data = new QMimeData;
        data->setUrls(items_);
        auto* drag = new QDrag(this); // owned by this window
        drag->setMimeData(data);
        const Qt::DropAction action =
            drag->exec(Qt::CopyAction | Qt::LinkAction | Qt::MoveAction, Qt::MoveAction);
        QTextStream(stdout) << "dropped as " << static_cast<int>(action) << Qt::endl;
    }

private:
    QList<QUrl> items_;
    QPoint pressedAt_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QList<QUrl> items;
    for (const QString& item : QApplication::arguments().mid(1))
        items.append(itemUrl(item));
    DragSource window(items);
    window.move(100, 100);
    window.show();
    return application.exec();
}
