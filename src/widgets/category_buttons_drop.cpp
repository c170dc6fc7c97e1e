// SPDX-License-Identifier: GPL-3.0-or-later
// Drops from other programs onto the category panel: files, folders and addresses dropped
// on a category's column or strip are handed on with that category.

#include "widgets/category_buttons.h"

#include "model/launcher/launch_target.h"

#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace tarvik::widgets {
namespace {

const QString UriList = QStringLiteral("text/uri-list");

// A dropped text line: an absolute path or an address with a scheme of two letters or more
// (one letter is a drive); anything else an invalid address.
QUrl itemOfText(const QString& line) {
    if (QDir::isAbsolutePath(line))
        return QUrl::fromLocalFile(line);
    const QUrl url(line, QUrl::StrictMode);
    return !model::AddressScheme(line.toStdString()).empty() && url.isValid() ? url : QUrl();
}

// A uri-list's addresses; its comment lines ("#") are no items.
QList<QUrl> uriListItems(const QByteArray& list) {
    QList<QUrl> items;
    for (const QByteArray& line : list.split('\n')) {
        if (const QByteArray trimmed = line.trimmed(); !trimmed.isEmpty() && trimmed[0] != '#')
            items.append(QUrl::fromEncoded(trimmed));
    }
    return items;
}

QList<QUrl> droppedItems(const QMimeData& data) {
    if (data.hasFormat(UriList))
        return uriListItems(data.data(UriList));
    if (data.hasUrls())
        return data.urls();
    QList<QUrl> items;
    for (const QString& line : data.text().split(QLatin1Char('\n'))) {
        if (const QString trimmed = line.trimmed(); !trimmed.isEmpty())
            items.append(itemOfText(trimmed));
    }
    return items;
}

bool offersItems(const QMimeData* data) {
    return data && (data->hasUrls() || data->hasFormat(UriList) || data->hasText());
}

// Watches the panel's viewport for drags from other programs; drags that start in this
// program are left to the panel. A drop is taken as a link or a copy, never as a move, so
// the program that dragged keeps its files. The panel frames the category a drop would land
// in; it paints the frame itself, since a widget shown under the pointer made the dragging
// program cancel its drops.
class PanelDropTarget : public QObject {
public:
    explicit PanelDropTarget(CategoryButtons* panel) : QObject(panel), panel_(panel) {
        panel->viewport()->setAcceptDrops(true);
        panel->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return dragOver(static_cast<QDragMoveEvent*>(event));
        case QEvent::DragLeave:
            panel_->setDropMark({});
            return false;
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool ours(const QDropEvent* event) {
        return event->source() == nullptr && offersItems(event->mimeData());
    }

    static bool takeAsLinkOrCopy(QDropEvent* event) {
        if (event->possibleActions() & Qt::LinkAction)
            event->setDropAction(Qt::LinkAction);
        else if (event->possibleActions() & Qt::CopyAction)
            event->setDropAction(Qt::CopyAction);
        else
            return false;
        return true;
    }

    // The category that takes the drop, accepted; -1 (ignored) over no category.
    int acceptOverCategory(QDropEvent* event) {
        const int category = panel_->categoryAt(event->position().toPoint());
        if (category < 0 || !takeAsLinkOrCopy(event)) {
            event->ignore();
            return -1;
        }
        event->accept();
        return category;
    }

    bool dragOver(QDragMoveEvent* event) {
        if (!ours(event))
            return false;
        const int category = acceptOverCategory(event);
        panel_->setDropMark(category >= 0 ? PanelItem{category} : PanelItem{});
        return true;
    }

    bool drop(QDropEvent* event) {
        if (!ours(event))
            return false;
        panel_->setDropMark({});
        const int category = acceptOverCategory(event);
        if (category < 0)
            return true;
        const QList<QUrl> items = droppedItems(*event->mimeData());
        QTimer::singleShot(0, panel_, [panel = panel_, category, items] {
            emit panel->itemsDropped(category, items);
        });
        return true;
    }

    CategoryButtons* panel_;
};

} // namespace

void CategoryButtons::acceptExternalDrops() {
    new PanelDropTarget(this); // owned by the panel
}

QRect CategoryButtons::categoryRect(int category) const {
    if (category < 0 || category >= categoryCount())
        return {};
    ensureLayout();
    return columnArea(category).intersected(viewport()->rect());
}

} // namespace tarvik::widgets
