#include "widgets/category_buttons_drag.h"

#include <QApplication>
#include <QMouseEvent>

namespace tarvik::widgets {

int CategoryButtons::categoryAt(const QPoint& viewportPos) const {
    if (!viewport()->rect().contains(viewportPos))
        return -1;
    return columnAt(qint64{viewportPos.x()} + scrollOffset().x());
}

void CategoryButtons::endPress() {
    const PanelItem pressed = pressed_;
    pressed_ = {};
    repaintItem(pressed);
    setHot({});
}

CategoryButtonsDrag::CategoryButtonsDrag(CategoryButtons& panel) : QObject(&panel), panel_(panel) {
    panel.viewport()->installEventFilter(this);
}

bool CategoryButtonsDrag::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        pressed(static_cast<const QMouseEvent&>(*event));
        return false;
    case QEvent::MouseMove:
        return moved(static_cast<const QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return released(static_cast<const QMouseEvent&>(*event));
    default:
        return false;
    }
}

void CategoryButtonsDrag::pressed(const QMouseEvent& event) {
    if (dragging_)
        stop();
    const PanelItem item = panel_.itemAt(event.position().toPoint());
    pressedButton_ = event.button() == Qt::LeftButton && item.isButton() ? item : PanelItem{};
    pressedAt_ = event.position().toPoint();
}

// Only a move farther than the desktop's drag distance starts a drag, so a click still
// launches; a press on a caption never drags, so it still collapses and expands.
bool CategoryButtonsDrag::moved(const QMouseEvent& event) {
    if (dragging_)
        return true;
    if (!pressedButton_.isValid() || !(event.buttons() & Qt::LeftButton) ||
        (event.position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    dragging_ = true;
    panel_.endPress(); // the release is the drop, not a click
    panel_.viewport()->setCursor(Qt::ClosedHandCursor);
    return true;
}

bool CategoryButtonsDrag::released(const QMouseEvent& event) {
    if (!dragging_) {
        pressedButton_ = {};
        return false;
    }
    const PanelItem dragged = pressedButton_;
    stop();
    if (event.button() == Qt::LeftButton)
        drop(dragged, event.position().toPoint());
    return true;
}

void CategoryButtonsDrag::drop(PanelItem dragged, const QPoint& at) {
    const PanelItem target = panel_.itemAt(at);
    if (target.isButton() && panel_.viewport()->rect().contains(at)) {
        if (!(target == dragged))
            emit droppedBefore(dragged, target);
    } else if (const int category = panel_.categoryAt(at); category >= 0) {
        emit droppedOnCategory(dragged, category);
    }
}

void CategoryButtonsDrag::stop() {
    dragging_ = false;
    pressedButton_ = {};
    panel_.viewport()->unsetCursor();
    panel_.endPress();
}

} // namespace tarvik::widgets
