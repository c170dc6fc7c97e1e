// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drag to reorder: a button of the panel pressed, moved farther than the desktop's drag
// distance and released before another button, or over a category's column or collapsed
// strip. The panel follows the pointer itself rather than through the system's drag and drop,
// so such a move is never confused with files or addresses dropped from outside, and it
// needs nothing of the window's place on the screen. While it lasts the panel marks where the
// button would land; Escape ends it without a move.

#include "widgets/category_buttons.h"

#include <QObject>
#include <QPoint>

class QMouseEvent;

namespace tarvik::widgets {

class CategoryButtonsDrag : public QObject {
    Q_OBJECT
public:
    // Watches the panel and its viewport; a child of the panel.
    explicit CategoryButtonsDrag(CategoryButtons& panel);

    bool dragging() const { return dragging_; }

signals:
    // Neither is sent for a release over the dragged button itself or outside every column.
    void droppedBefore(tarvik::widgets::PanelItem dragged, tarvik::widgets::PanelItem before);
    void droppedOnCategory(tarvik::widgets::PanelItem dragged, int category);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressed(const QMouseEvent& event);
    bool moved(const QMouseEvent& event);
    bool released(const QMouseEvent& event);
    bool escape(QEvent& event);
    PanelItem targetAt(const QPoint& at) const;
    void stop();

    CategoryButtons& panel_;
    const QObject* viewport_;
    PanelItem pressedButton_;
    QPoint pressedAt_;
    bool dragging_ = false;
};

} // namespace tarvik::widgets
