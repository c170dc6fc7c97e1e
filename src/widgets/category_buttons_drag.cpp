#include "widgets/category_buttons_drag.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace tarvik::widgets {

int CategoryButtons::categoryAt(const QPoint& viewportPos) const {
    return viewportPos.y() < 0 ? -1 : columnAt(qint64{viewportPos.x()} + scrollOffset().x());
}

void CategoryButtons::endPress() {
    const PanelItem pressed = pressed_;
    pressed_ = {};
    repaintItem(pressed);
    setHot({});
}

CategoryButtonsDrag::CategoryButtonsDrag(CategoryButtons& panel) : QObject(&panel), panel_(panel) {
    panel.viewport()->setAcceptDrops(true);
    panel.viewport()->installEventFilter(this);
}

// The panel is named by the process and its address: a drag from another run, or another
// panel, is no move of one of these buttons.
QMimeData* CategoryButtonsDrag::mimeDataFor(PanelItem button) const {
    auto* data = new QMimeData;
    data->setData(MimeType, QStringLiteral("%1 %2 %3 %4")
                                .arg(QApplication::applicationPid())
                                .arg(reinterpret_cast<quintptr>(&panel_))
                                .arg(button.category)
                                .arg(button.button)
                                .toLatin1());
    return data;
}

PanelItem CategoryButtonsDrag::draggedBy(const QMimeData* data) const {
    if (!data || !data->hasFormat(MimeType))
        return {};
    const QList<QByteArray> parts = data->data(MimeType).split(' ');
    if (parts.size() != 4 || parts[0].toLongLong() != QApplication::applicationPid() ||
        parts[1].toULongLong() != reinterpret_cast<quintptr>(&panel_))
        return {};
    const PanelItem item{parts[2].toInt(), parts[3].toInt()};
    return item.isButton() && item.button < panel_.buttonCount(item.category) ? item : PanelItem{};
}

bool CategoryButtonsDrag::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed(static_cast<const QMouseEvent&>(*event));
        return false;
    case QEvent::MouseMove:
        return moved(static_cast<const QMouseEvent&>(*event));
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDragMoveEvent&>(*event);
        if (!draggedBy(drag.mimeData()).isValid())
            return false; // a drop from outside is the panel's own business
        drag.setDropAction(Qt::MoveAction);
        drag.accept();
        return true;
    }
    case QEvent::Drop:
        return dropped(static_cast<const QDropEvent&>(*event));
    default:
        return false;
    }
}

void CategoryButtonsDrag::pressed(const QMouseEvent& event) {
    const PanelItem item = panel_.itemAt(event.position().toPoint());
    pressedButton_ = event.button() == Qt::LeftButton && item.isButton() ? item : PanelItem{};
    pressedAt_ = event.position().toPoint();
}

// Only a move farther than the desktop's drag distance starts a drag, so a click still
// launches; a press on a caption never drags, so it still collapses and expands.
bool CategoryButtonsDrag::moved(const QMouseEvent& event) {
    if (!pressedButton_.isValid() || !(event.buttons() & Qt::LeftButton) ||
        (event.position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    const PanelItem button = pressedButton_;
    pressedButton_ = {};
    auto* drag = new QDrag(&panel_);
    drag->setMimeData(mimeDataFor(button));
    const QRect box = panel_.itemRect(button);
    drag->setPixmap(panel_.viewport()->grab(box));
    drag->setHotSpot(pressedAt_ - box.topLeft());
    drag->exec(Qt::MoveAction);
    panel_.endPress();
    return true;
}

bool CategoryButtonsDrag::dropped(const QDropEvent& event) {
    const PanelItem dragged = draggedBy(event.mimeData());
    if (!dragged.isValid())
        return false;
    const QPoint at = event.position().toPoint();
    const PanelItem target = panel_.itemAt(at);
    if (target.isButton()) {
        if (!(target == dragged))
            emit droppedBefore(dragged, target);
    } else if (const int category = panel_.categoryAt(at); category >= 0) {
        emit droppedOnCategory(dragged, category);
    }
    const_cast<QDropEvent&>(event).acceptProposedAction();
    return true;
}

} // namespace tarvik::widgets
