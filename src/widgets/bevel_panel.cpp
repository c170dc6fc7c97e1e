// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/bevel_panel.h"

#include "widgets/form_look.h"

#include <QApplication>
#include <QPainter>

namespace tarvik::widgets {
namespace {

// Paints panels with a two-pixel tile edge on chosen sides and a thin separator line. Both widgets
// take their colours from edgeColours at each painting, so a change of palette shows at the next
// repaint. BevelPanel keeps only the set of bevelled sides; clientRect and paintEvent read the
// same set, so contents placed inside clientRect stay clear of the lines.
struct EdgeColours {
    QColor shadow, light;
};

// Grey and white on a light desktop; on a dark one a shade darker and lighter than the
// surface, where white would be a glaring line.
EdgeColours edgeColours(const QWidget& widget) {
    if (!isDarkScheme(QApplication::palette()))
        return {QColor(160, 160, 160), Qt::white};
    // Taken from the widget's own palette and not the application's, so the edge fits the panel's
    // actual surface.
    const QColor surface = widget.palette().color(QPalette::Window);
    return {surface.darker(170), surface.lighter(150)};
}

} // namespace

BevelPanel::BevelPanel(const QColor& colour, Qt::Edges edges, QWidget* parent)
    : QWidget(parent), edges_(edges) {
    fillBackground(*this, colour);
}

QRect BevelPanel::clientRect() const {
    // Only bevelled sides take room: a panel of 484x40 with just a top edge has the inside (0, 2,
    // 484, 38).
    const auto edge = [this](Qt::Edge e) { return edges_.testFlag(e) ? EdgeWidth : 0; };
    return rect().adjusted(edge(Qt::LeftEdge), edge(Qt::TopEdge), -edge(Qt::RightEdge),
                           -edge(Qt::BottomEdge));
}

// A tile edge: a shadow line outside and a light line inside it.
void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    const auto [shadow, light] = edgeColours(*this);
    const auto line = [&painter](const QColor& colour, QLine l) {
        painter.setPen(colour);
        painter.drawLine(l);
    };
    if (edges_.testFlag(Qt::TopEdge)) {
        line(shadow, QLine(r.left(), r.top(), r.right(), r.top()));
        line(light, QLine(r.left(), r.top() + 1, r.right(), r.top() + 1));
    }
    if (edges_.testFlag(Qt::BottomEdge)) {
        line(light, QLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1));
        line(shadow, QLine(r.left(), r.bottom(), r.right(), r.bottom()));
    }
    // The upright lines are drawn after the level ones, so at a corner where two edges meet they
    // cover the ends of those.
    if (edges_.testFlag(Qt::LeftEdge)) {
        line(shadow, QLine(r.left(), r.top(), r.left(), r.bottom()));
        line(light, QLine(r.left() + 1, r.top(), r.left() + 1, r.bottom()));
    }
    if (edges_.testFlag(Qt::RightEdge)) {
        line(light, QLine(r.right() - 1, r.top(), r.right() - 1, r.bottom()));
        line(shadow, QLine(r.right(), r.top(), r.right(), r.bottom()));
    }
}

BevelLine::BevelLine(QWidget* parent) : QWidget(parent) {
    // The two lines take columns 0 and 1; the third column stays as background.
    setFixedWidth(LineWidth);
    // Mouse events go to the widget underneath, as if the line were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const auto [shadow, light] = edgeColours(*this);
    painter.setPen(shadow);
    painter.drawLine(0, 0, 0, height() - 1);
    painter.setPen(light);
    painter.drawLine(1, 0, 1, height() - 1);
}

} // namespace tarvik::widgets
