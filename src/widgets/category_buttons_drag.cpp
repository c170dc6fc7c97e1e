// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/category_buttons_drag.h"

#include <QApplication>
#include <QKeyEvent>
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

CategoryButtonsDrag::CategoryButtonsDrag(CategoryButtons& panel)
    : QObject(&panel), panel_(panel), viewport_(panel.viewport()) {
    panel.viewport()->installEventFilter(this);
    panel.installEventFilter(this); // the keys go to the panel
}

// Events still come while the panel is being destroyed, when it is no longer a scroll area:
// its viewport is known from before.
bool CategoryButtonsDrag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        return escape(*event);
    if (watched != viewport_)
        return false;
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
    if (dragging_) {
        if (!(event.buttons() & Qt::LeftButton)) {
            stop(); // its release went elsewhere: no drop
            return false;
        }
        panel_.setDropMark(targetAt(event.position().toPoint()));
        return true;
    }
    if (!pressedButton_.isValid() || !(event.buttons() & Qt::LeftButton) ||
        (event.position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    dragging_ = true;
    panel_.endPress(); // the release is the drop, not a click
    panel_.viewport()->setCursor(Qt::ClosedHandCursor);
    panel_.setDropMark(targetAt(event.position().toPoint()));
    return true;
}

bool CategoryButtonsDrag::released(const QMouseEvent& event) {
    if (!dragging_) {
        pressedButton_ = {};
        return false;
    }
    const PanelItem dragged = pressedButton_;
    const PanelItem target =
        event.button() == Qt::LeftButton ? targetAt(event.position().toPoint()) : PanelItem{};
    stop();
    if (target.isButton())
        emit droppedBefore(dragged, target);
    else if (target.isValid())
        emit droppedOnCategory(dragged, target.category);
    return true;
}

// Escape ends a drag as if it never started: the release that follows finds no press, so it
// neither drops nor clicks. While a drag lasts, Escape is its own and no shortcut's.
bool CategoryButtonsDrag::escape(QEvent& event) {
    if (!dragging_ || static_cast<const QKeyEvent&>(event).key() != Qt::Key_Escape)
        return false;
    event.accept();
    if (event.type() == QEvent::KeyPress)
        stop();
    return true;
}

// What a release at the place would do: a button to drop before, a category ({category}) to
// drop at the end of, or nothing (over the dragged button itself or outside every column).
PanelItem CategoryButtonsDrag::targetAt(const QPoint& at) const {
    const PanelItem under = panel_.itemAt(at);
    if (under.isButton() && panel_.viewport()->rect().contains(at))
        return under == pressedButton_ ? PanelItem{} : under;
    const int category = panel_.categoryAt(at);
    return category >= 0 ? PanelItem{category} : PanelItem{};
}

void CategoryButtonsDrag::stop() {
    dragging_ = false;
    pressedButton_ = {};
    panel_.viewport()->unsetCursor();
    panel_.setDropMark({});
    panel_.endPress();
}

} // namespace tarvik::widgets
