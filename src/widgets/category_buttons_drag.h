#pragma once
// Drag to reorder: a button of the panel dragged and dropped before another button, or onto a
// category's column or collapsed strip. The drag carries a type of its own, so that a drop of
// files or addresses from outside is never taken for it, and names the panel it came from.

#include "widgets/category_buttons.h"

#include <QObject>
#include <QPoint>
#include <QString>

class QDropEvent;
class QMimeData;
class QMouseEvent;

namespace tarvik::widgets {

class CategoryButtonsDrag : public QObject {
    Q_OBJECT
public:
    static inline const QString MimeType = QStringLiteral("application/x-tarvik-panel-button");

    // Watches the panel's viewport; a child of the panel.
    explicit CategoryButtonsDrag(CategoryButtons& panel);

    // What a drag of this button carries.
    QMimeData* mimeDataFor(PanelItem button) const;

signals:
    // Neither is sent for a drop onto the dragged button itself or outside every column.
    void droppedBefore(tarvik::widgets::PanelItem dragged, tarvik::widgets::PanelItem before);
    void droppedOnCategory(tarvik::widgets::PanelItem dragged, int category);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressed(const QMouseEvent& event);
    bool moved(const QMouseEvent& event);
    PanelItem draggedBy(const QMimeData* data) const;
    bool dropped(const QDropEvent& event);

    CategoryButtons& panel_;
    PanelItem pressedButton_;
    QPoint pressedAt_;
};

} // namespace tarvik::widgets
