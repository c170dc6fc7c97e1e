// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' plain panels: a filled area with a sunken tile edge on some of its
// sides, and the thin vertical separator line of a tool row.

#include <QColor>
#include <QWidget>

namespace tarvik::widgets {

class BevelPanel : public QWidget {
    Q_OBJECT
public:
    // Width of the tile edge on each bevelled side.
    static constexpr int EdgeWidth = 2;

    BevelPanel(const QColor& colour, Qt::Edges edges, QWidget* parent = nullptr);

    Qt::Edges edges() const { return edges_; }
    // The inside of the panel, without its edges.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edges edges_;
};

// A vertical line at the left of a narrow widget, between groups of tool buttons.
class BevelLine : public QWidget {
    Q_OBJECT
public:
    static constexpr int LineWidth = 3;
    explicit BevelLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tarvik::widgets
