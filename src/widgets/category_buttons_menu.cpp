// SPDX-License-Identifier: GPL-3.0-or-later
// A button's own menu: the panel says which button it is for and where it opens.

#include "widgets/category_buttons.h"

#include <QContextMenuEvent>

namespace tarvik::widgets {

// From the keyboard the menu is for the focused button and opens below it.
void CategoryButtons::contextMenuEvent(QContextMenuEvent* event) {
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const PanelItem item = fromKeyboard ? focus_ : itemAt(event->pos());
    if (!item.isButton() || !isShown(item)) {
        event->ignore();
        return;
    }
    const QPoint at = fromKeyboard ? itemRect(item).bottomLeft() : event->pos();
    event->accept();
    emit buttonMenuRequested(item.category, item.button, viewport()->mapToGlobal(at));
}

} // namespace tarvik::widgets
