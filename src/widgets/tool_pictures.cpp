// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/tool_pictures.h"

#include "model/pictures/bitmap.h"
#include "model/pictures/pictures.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QRadialGradient>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace tarvik::widgets {
namespace {

// Draws the built-in icons and the tool pictures from vector shapes. Built-in icons are painted
// once, at the fixed entry size, on opaque white. A tool picture is requested through an icon
// engine or directly from toolImage(), which keeps one transparent image per picture, pixel size
// and ratio; paintToolPicture() maps the 32-unit grid onto the target and paintTool() picks the
// drawing function. Those functions leave pen, brush and sometimes the transform changed, so each
// sets what it needs and paintToolPicture() restores the rest. The image cache is a static map
// without a lock, so toolImage() is for one thread.
const QColor Outline(60, 60, 70);
const QColor Green(46, 158, 62);
const QColor DarkGreen(24, 110, 36);
const QColor Red(214, 58, 58);
const QColor DarkRed(150, 30, 30);
const QColor Blue(38, 110, 200);
const QColor DarkBlue(20, 60, 130);

// Round caps reach half the width past both ends of a line, which the coordinates below have to
// leave room for.
QPen pen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled arrow head at tip, pointing away from base.
void arrowHead(QPainter& painter, QPointF base, QPointF tip, qreal size, const QColor& colour) {
    // Only the direction of base matters, not its distance. From (0, 0) to (20, 0) with size 10
    // the corners are (20, 0), (10, 6) and (10, -6).
    const QPointF direction = tip - base;
    const qreal length = std::hypot(direction.x(), direction.y());
    // Equal points give no direction, and the division below would be by zero.
    if (length <= 0)
        return;
    const QPointF unit = direction / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF back = tip - unit * size;
    const QPolygonF head{tip, back + normal * size * 0.6, back - normal * size * 0.6};
    painter.setPen(pen(colour, 1));
    painter.setBrush(colour);
    painter.drawPolygon(head);
}

// A straight arrow from base to tip: a shaft and a head.
void arrow(QPainter& painter, QPointF base, QPointF tip, qreal width, qreal head,
           const QColor& colour) {
    const QPointF direction = tip - base;
    const qreal length = std::hypot(direction.x(), direction.y());
    painter.setPen(pen(colour, width));
    // The shaft stops short of the tip so that its round end stays hidden under the head. With a
    // head of 7.5 and a width of 2.6 it ends 5.25 before the tip, and its cap reaches to 3.95,
    // where the head is still wider than the shaft.
    painter.drawLine(base, tip - direction / length * head * 0.7);
    arrowHead(painter, base, tip, head, colour);
}

// A broad block arrow pointing up or down, centred on x, between top and bottom.
void blockArrow(QPainter& painter, qreal x, qreal top, qreal bottom, qreal width, bool up,
                const QColor& fill, const QColor& edge) {
    // Only tip, base and neck depend on the direction, so one outline serves both. For width 15
    // between 4 and 22, pointing down, the shaft is 6.75 wide, the head 11.25 long and the neck at
    // 22 - 11.25 = 10.75. The height has to exceed 0.75 of the width, or the neck would pass the
    // base.
    const qreal shaft = width * 0.45;
    const qreal headLength = width * 0.75;
    const qreal tip = up ? top : bottom;
    const qreal base = up ? bottom : top;
    const qreal neck = up ? top + headLength : bottom - headLength;
    const QPolygonF shape{
        {x, tip},
        {x + width / 2, neck},
        {x + shaft / 2, neck},
        {x + shaft / 2, base},
        {x - shaft / 2, base},
        {x - shaft / 2, neck},
        {x - width / 2, neck},
    };
    QLinearGradient gradient(x - width / 2, 0, x + width / 2, 0);
    gradient.setColorAt(0, fill.lighter(130));
    gradient.setColorAt(1, fill);
    painter.setPen(pen(edge, 1));
    painter.setBrush(gradient);
    painter.drawPolygon(shape);
}

// Built-in icons ----------------------------------------------------------------------------

void blueTile(QPainter& painter) {
    QLinearGradient gradient(0, 0, 0, 25);
    gradient.setColorAt(0, QColor(125, 190, 245));
    gradient.setColorAt(1, QColor(70, 150, 225));
    painter.setPen(pen(QColor(45, 115, 190), 1));
    painter.setBrush(gradient);
    // The half-unit offset centres the one-unit pen on the outermost pixels: the edge covers 0 to
    // 1 and 24 to 25, so it is neither blurred nor clipped on a 25 x 25 image.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 24, 24), 3.5, 3.5);
}

void curvedArrowIcon(QPainter& painter) {
    QPainterPath path;
    path.moveTo(6, 20);
    path.cubicTo(5, 10, 14, 6, 19, 12.5);
    painter.setPen(pen(Qt::white, 2.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // The first point only sets the direction, (4.5, 6.5), close to the curve's own direction
    // where it ends, (5, 6.5). The curve stops at (19, 12.5), inside the head, so no gap shows.
    arrowHead(painter, QPointF(16.5, 9.5), QPointF(21, 16), 6.5, Qt::white);
}

void applicationIcon(QPainter& painter) {
    painter.setPen(pen(Qt::white, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(5, 6, 15, 13), 1, 1);
    painter.fillRect(QRectF(5, 6, 15, 3.5), Qt::white);
    painter.fillRect(QRectF(8, 12, 4, 4), Qt::white);
    painter.fillRect(QRectF(13.5, 12, 4, 1.5), Qt::white);
    painter.fillRect(QRectF(13.5, 14.5, 4, 1.5), Qt::white);
}

void folderIcon(QPainter& painter) {
    QPainterPath path;
    path.moveTo(4.5, 8);
    path.lineTo(10, 8);
    path.lineTo(11.5, 9.5);
    path.lineTo(20.5, 9.5);
    path.lineTo(20.5, 19);
    path.lineTo(4.5, 19);
    path.closeSubpath();
    painter.setPen(pen(Qt::white, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.drawLine(QPointF(4.5, 11.5), QPointF(20.5, 11.5));
}

void documentIcon(QPainter& painter) {
    QPainterPath page;
    page.moveTo(7, 4.5);
    page.lineTo(15, 4.5);
    page.lineTo(19, 8.5);
    page.lineTo(19, 20.5);
    page.lineTo(7, 20.5);
    page.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    // This is the lower colour of the blue tile, so the lines look like gaps in the white page.
    painter.setPen(pen(QColor(70, 150, 225), 1.2));
    for (qreal y : {10.5, 13.5, 16.5})
        painter.drawLine(QPointF(9.5, y), QPointF(16.5, y));
    painter.setPen(pen(QColor(45, 115, 190), 1));
    painter.drawPolyline(QPolygonF{{15, 4.5}, {15, 8.5}, {19, 8.5}});
}

void globeIcon(QPainter& painter) {
    const QPointF centre(12.5, 12.5);
    painter.setPen(pen(Qt::white, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 8, 8);
    painter.drawEllipse(centre, 3.5, 8);
    painter.drawLine(QPointF(4.5, 12.5), QPointF(20.5, 12.5));
    painter.setPen(pen(Qt::white, 1));
    // At y 8.5 and 16.5 the circle spans about 5.6 to 19.4, so lines from 6 to 19 stay within it.
    painter.drawLine(QPointF(6, 8.5), QPointF(19, 8.5));
    painter.drawLine(QPointF(6, 16.5), QPointF(19, 16.5));
}

void memoryStickIcon(QPainter& painter) {
    painter.setPen(pen(Qt::white, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(10, 4, 5, 5));
    painter.fillRect(QRectF(11, 5.5, 1.2, 1.5), Qt::white);
    painter.fillRect(QRectF(12.8, 5.5, 1.2, 1.5), Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(8, 9, 9, 12.5), 2, 2);
    // Again the tile's lower colour, which makes the dot look like a hole through the white body.
    painter.setBrush(QColor(70, 150, 225));
    painter.drawEllipse(QPointF(12.5, 17.5), 1.4, 1.4);
}

void gridIcon(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Squares of 4 at steps of 5 leave gaps of 1. They run from 5.5 to 19.5, which leaves 5.5 free
    // on both sides of the 25-unit tile.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.drawRect(QRectF(5.5 + column * 5, 5.5 + row * 5, 4, 4));
}

void plainTile(QPainter& painter) {
    painter.setPen(pen(QColor(75, 90, 35), 1));
    painter.setBrush(QColor(226, 240, 170));
    painter.drawRect(QRectF(0.5, 0.5, 24, 24));
}

void paintBuiltIn(QPainter& painter, int index) {
    // With these indexes gone, and the range already checked by builtInIcon(), the default case
    // below is reached by 6 alone.
    if (index >= 7) {
        plainTile(painter);
        return;
    }
    blueTile(painter);
    switch (index) {
    case 0:
        curvedArrowIcon(painter);
        break;
    case 1:
        applicationIcon(painter);
        break;
    case 2:
        folderIcon(painter);
        break;
    case 3:
        documentIcon(painter);
        break;
    case 4:
        globeIcon(painter);
        break;
    case 5:
        memoryStickIcon(painter);
        break;
    default:
        gridIcon(painter);
        break;
    }
}

// Tool pictures, on a 32 x 32 grid ---------------------------------------------------------

void rocket(QPainter& painter) {
    // Turns the grid about its centre, so that the rocket can be drawn upright below and still
    // come out pointing to the top right. The turn is not undone here; the restore() in
    // paintToolPicture() does that.
    painter.translate(16, 16);
    painter.rotate(45);
    painter.translate(-16, -16);
    // Flame first, so the body covers its root.
    QRadialGradient flame(16, 27, 6);
    flame.setColorAt(0, QColor(255, 240, 120));
    flame.setColorAt(1, QColor(250, 120, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(flame);
    QPainterPath fire;
    fire.moveTo(12.5, 24);
    // A quadratic curve goes only halfway towards its control point, so the flame ends at y 29,
    // not 34.
    fire.quadTo(16, 34, 19.5, 24);
    painter.drawPath(fire);
    // Fins.
    painter.setPen(pen(DarkRed, 0.8));
    painter.setBrush(Red);
    painter.drawPolygon(QPolygonF{{11, 17}, {7, 24}, {11.5, 23}});
    painter.drawPolygon(QPolygonF{{21, 17}, {25, 24}, {20.5, 23}});
    // Body.
    QPainterPath body;
    body.moveTo(16, 2);
    body.cubicTo(22, 7, 22, 17, 20.5, 24);
    body.lineTo(11.5, 24);
    body.cubicTo(10, 17, 10, 7, 16, 2);
    QLinearGradient metal(10, 0, 22, 0);
    metal.setColorAt(0, QColor(250, 250, 252));
    metal.setColorAt(1, QColor(190, 195, 205));
    painter.setPen(pen(Outline, 1));
    painter.setBrush(metal);
    painter.drawPath(body);
    // Nose cone.
    QPainterPath nose;
    nose.moveTo(16, 2);
    nose.cubicTo(18.6, 4.2, 19.8, 6.4, 20.3, 8);
    nose.lineTo(11.7, 8);
    nose.cubicTo(12.2, 6.4, 13.4, 4.2, 16, 2);
    painter.setPen(pen(DarkRed, 0.8));
    painter.setBrush(Red);
    painter.drawPath(nose);
    // Window.
    painter.setPen(pen(Outline, 1));
    painter.setBrush(QColor(80, 160, 235));
    painter.drawEllipse(QPointF(16, 13), 2.6, 2.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 180));
    // The highlight is 0.8 up and left of the window's centre in the upright drawing; after the
    // turn by 45 degrees it sits straight above it.
    painter.drawEllipse(QPointF(15.2, 12.2), 0.9, 0.9);
}

void spannerAndScrewdriver(QPainter& painter) {
    // Screwdriver, from the top left to its handle at the bottom right.
    painter.setPen(pen(QColor(110, 115, 125), 2.2));
    painter.drawLine(QPointF(5, 5), QPointF(17, 17));
    painter.setPen(pen(QColor(60, 60, 70), 2.6));
    painter.drawLine(QPointF(4, 4), QPointF(6, 6));
    // The handle is drawn lying flat around its own centre and then turned. The transform has to
    // be undone before the spanner, whose coordinates are on the plain grid.
    painter.save();
    painter.translate(22.5, 22.5);
    painter.rotate(45);
    QLinearGradient handle(0, -3.5, 0, 3.5);
    handle.setColorAt(0, QColor(255, 200, 60));
    handle.setColorAt(1, QColor(220, 120, 20));
    painter.setPen(pen(QColor(150, 80, 10), 1));
    painter.setBrush(handle);
    painter.drawRoundedRect(QRectF(-7, -3.5, 14, 7), 3, 3);
    painter.restore();
    // Spanner, from the bottom left to its open jaw at the top right.
    QPainterPath shaft;
    shaft.moveTo(6, 26);
    shaft.lineTo(20, 12);
    // The shaft is turned from a line into an area, so that it can be joined with the head and
    // cut, and gets one outline around the whole shape.
    QPainterPathStroker stroker;
    stroker.setWidth(4.5);
    stroker.setCapStyle(Qt::RoundCap);
    QPainterPath spanner = stroker.createStroke(shaft);
    QPainterPath head;
    head.addEllipse(QPointF(22.5, 9.5), 6.5, 6.5);
    QPainterPath jaw;
    jaw.addRect(QRectF(-2, -8, 4.2, 9));
    // The jaw is a slot in coordinates of its own, from 8 above the head's centre to 1 below it.
    // The head's radius is 6.5, so the slot breaks through the rim, and the turn by 45 degrees
    // opens it to the top right.
    spanner =
        spanner.united(head).subtracted(QTransform().translate(22.5, 9.5).rotate(45).map(jaw));
    QLinearGradient steel(0, 0, 32, 32);
    steel.setColorAt(0, QColor(235, 238, 242));
    steel.setColorAt(1, QColor(150, 158, 170));
    painter.setPen(pen(Outline, 1));
    painter.setBrush(steel);
    painter.drawPath(spanner.simplified());
}

void fourArrows(QPainter& painter, bool outwards) {
    const QPointF centre(16, 16);
    const qreal near = 4.5;
    const qreal far = 13;
    // Each corner holds the signs of a diagonal: (1, -1) gives the inner point (20.5, 11.5) and
    // the outer point (29, 3). Swapping the two points is all that turns an outward arrow inward.
    for (const QPointF corner : {QPointF(-1, -1), QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1)}) {
        const QPointF inner = centre + corner * near;
        const QPointF outer = centre + corner * far;
        if (outwards)
            arrow(painter, inner, outer, 2.6, 7.5, Blue);
        else
            arrow(painter, outer, inner, 2.6, 7.5, Blue);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(DarkBlue);
    painter.drawEllipse(centre, 1.6, 1.6);
}

void minimiseArrow(QPainter& painter) {
    blockArrow(painter, 16, 4, 22, 15, false, Blue, DarkBlue);
    painter.setPen(pen(DarkBlue, 3));
    // The pen of width 3 covers y 25.5 to 28.5, which keeps the bar clear of the arrow's tip at
    // 22.
    painter.drawLine(QPointF(7, 27), QPointF(25, 27));
}

void tick(QPainter& painter) {
    // The same line is drawn twice, 6 wide and then 4 wide, which leaves a dark rim of 1 on either
    // side.
    painter.setPen(pen(DarkGreen, 6));
    painter.drawPolyline(QPolygonF{{6, 16.5}, {13, 23.5}, {26, 8.5}});
    painter.setPen(pen(Green, 4));
    painter.drawPolyline(QPolygonF{{6, 16.5}, {13, 23.5}, {26, 8.5}});
}

void cross(QPainter& painter) {
    // Both dark strokes come before both red ones. Finishing one stroke at a time would draw the
    // second stroke's dark rim across the first where they meet.
    for (const auto& [colour, width] : {std::pair{DarkRed, 6.0}, std::pair{Red, 4.0}}) {
        painter.setPen(pen(colour, width));
        painter.drawLine(QPointF(8, 8), QPointF(24, 24));
        painter.drawLine(QPointF(24, 8), QPointF(8, 24));
    }
}

void pencil(QPainter& painter) {
    // Unlike in the rocket, the origin stays at the centre. The pencil lies along the x axis, from
    // its point near -14 to its rubber at 14, and the turn puts the point at the bottom left.
    painter.translate(16, 16);
    painter.rotate(-45);
    const qreal half = 3.6;
    painter.setPen(pen(Outline, 0.9));
    painter.setBrush(QColor(240, 150, 170));
    painter.drawRoundedRect(QRectF(9, -half, 5, 2 * half), 1.5, 1.5);
    painter.setBrush(QColor(190, 195, 205));
    painter.drawRect(QRectF(7, -half, 2.5, 2 * half));
    QLinearGradient wood(0, -half, 0, half);
    wood.setColorAt(0, QColor(255, 220, 90));
    wood.setColorAt(1, QColor(235, 170, 30));
    painter.setBrush(wood);
    painter.drawRect(QRectF(-8, -half, 15, 2 * half));
    painter.setBrush(QColor(245, 215, 170));
    painter.drawPolygon(QPolygonF{{-8, -half}, {-14, 0}, {-8, half}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 50, 55));
    // The cone narrows from 3.6 at x -8 to nothing at -14, so at -12 it is 3.6 * 2 / 6 = 1.2
    // either side of the axis: the lead's corners lie exactly on its edges.
    painter.drawPolygon(QPolygonF{{-12, -1.2}, {-14.3, 0}, {-12, 1.2}});
}

void plusSign(QPainter& painter, const QColor& fill, const QColor& edge) {
    QPainterPath shape;
    // Under the default odd-even rule the square where the two bars cross would count as outside
    // and stay empty.
    shape.setFillRule(Qt::WindingFill);
    shape.addRect(QRectF(12.5, 5, 7, 22));
    shape.addRect(QRectF(5, 12.5, 22, 7));
    painter.setPen(pen(edge, 1));
    painter.setBrush(fill);
    // Simplifying merges the bars into one outline; otherwise the pen would also trace their edges
    // inside the crossing.
    painter.drawPath(shape.simplified());
}

void minusSign(QPainter& painter) {
    painter.setPen(pen(DarkRed, 1));
    painter.setBrush(Red);
    painter.drawRect(QRectF(5, 12.5, 22, 7));
}

void discStack(QPainter& painter) {
    QLinearGradient side(3, 0, 21, 0);
    side.setColorAt(0, QColor(120, 130, 150));
    side.setColorAt(0.5, QColor(200, 208, 220));
    side.setColorAt(1, QColor(110, 120, 140));
    // The lowest disc comes first, so that each one above covers the back of the one below it.
    for (qreal top : {21.0, 15.0, 9.0}) {
        QPainterPath disc;
        disc.moveTo(3, top);
        disc.lineTo(3, top + 3.5);
        // Angles run anticlockwise from three o'clock. This arc goes from the left along the
        // bottom to the right, and the one after it returns along the front of the top ellipse, so
        // the path encloses just the visible side of the disc.
        disc.arcTo(QRectF(3, top + 0.5, 18, 6), 180, 180);
        disc.lineTo(21, top);
        disc.arcTo(QRectF(3, top - 3, 18, 6), 0, -180);
        painter.setPen(pen(Outline, 0.9));
        painter.setBrush(side);
        painter.drawPath(disc);
        painter.setBrush(QColor(225, 230, 240));
        painter.drawEllipse(QRectF(3, top - 3, 18, 6));
        painter.setBrush(QColor(150, 160, 180));
        painter.drawEllipse(QPointF(12, top), 2, 0.8);
    }
}

void discsWithArrow(QPainter& painter, bool up) {
    discStack(painter);
    // The arrow spans x 19.5 to 30.5 and overlaps the discs, which end at 21, so it has to be
    // drawn after them.
    blockArrow(painter, 25, 4, 28, 11, up, Green, DarkGreen);
}

void folder(QPainter& painter) {
    const QColor edge(170, 120, 20);
    painter.setPen(pen(edge, 1));
    painter.setBrush(QColor(240, 190, 70));
    QPainterPath back;
    back.moveTo(3, 7);
    back.lineTo(12, 7);
    back.lineTo(14.5, 9.5);
    back.lineTo(28, 9.5);
    back.lineTo(28, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    painter.drawPath(back);
    QLinearGradient front(0, 12, 0, 26);
    front.setColorAt(0, QColor(255, 225, 120));
    front.setColorAt(1, QColor(245, 195, 70));
    painter.setBrush(front);
    // The front shares both bottom corners with the back but leans right to x 31 at the top, which
    // makes the folder look open.
    painter.drawPolygon(QPolygonF{{3, 26}, {6.5, 13}, {31, 13}, {28, 26}});
}

void paintTool(QPainter& painter, ToolPicture picture) {
    // There is no default case: a value without one paints nothing, and its image stays
    // transparent.
    switch (picture) {
    case ToolPicture::Emblem:
        rocket(painter);
        break;
    case ToolPicture::Tools:
        spannerAndScrewdriver(painter);
        break;
    case ToolPicture::ExpandAll:
        fourArrows(painter, true);
        break;
    case ToolPicture::CollapseAll:
        fourArrows(painter, false);
        break;
    case ToolPicture::Minimise:
        minimiseArrow(painter);
        break;
    case ToolPicture::Tick:
        tick(painter);
        break;
    case ToolPicture::Cross:
        cross(painter);
        break;
    case ToolPicture::Pen:
        pencil(painter);
        break;
    case ToolPicture::Plus:
        plusSign(painter, Green, DarkGreen);
        break;
    case ToolPicture::Minus:
        minusSign(painter);
        break;
    case ToolPicture::ArrowUp:
        blockArrow(painter, 16, 3, 29, 22, true, Green, DarkGreen);
        break;
    case ToolPicture::ArrowDown:
        blockArrow(painter, 16, 3, 29, 22, false, Green, DarkGreen);
        break;
    case ToolPicture::SaveToDisc:
        discsWithArrow(painter, false);
        break;
    case ToolPicture::LoadFromDisc:
        discsWithArrow(painter, true);
        break;
    case ToolPicture::Folder:
        folder(painter);
        break;
    }
}

QImage greyedOut(QImage image) {
    // Grey and alpha are changed independently below, which needs plain ARGB; in the premultiplied
    // format the pictures come in, no channel may exceed its alpha.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Squeezes the brightness into the upper half, so black becomes 128 and white stays
            // 255. Opaque pixels drop to alpha 127 and transparent ones stay transparent.
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return image;
}

// Renders at whatever size is asked for, so its icons are not tied to a set of stored sizes. Only
// the normal picture comes from the cache; the disabled look is worked out again on each request.
class ToolIconEngine final : public QIconEngine {
public:
    explicit ToolIconEngine(ToolPicture picture) : picture_(picture) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // On a screen with a ratio of 2, a 32-unit picture is rendered with 64 pixels and stays
        // sharp. A painter without a device counts as 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(rect, render(rect.size(), mode, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return QPixmap::fromImage(render(size, mode, 1.0));
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        return QPixmap::fromImage(render(size, mode, scale));
    }
    QIconEngine* clone() const override { return new ToolIconEngine(picture_); }
    QString key() const override { return QStringLiteral("tarvik-tool-picture"); }

private:
    QImage render(const QSize& size, QIcon::Mode mode, qreal ratio) const {
        const QImage image = toolImage(picture_, std::min(size.width(), size.height()), ratio);
        return mode == QIcon::Disabled ? greyedOut(image) : image;
    }

    ToolPicture picture_;
};

} // namespace

QImage builtInIcon(int index) {
    if (index < 0 || index >= model::BuiltInImageCount)
        return {};
    QImage image(model::PictureSide, model::PictureSide, QImage::Format_RGB32);
    // A new QImage holds arbitrary pixels, and the rounded tile leaves the corners uncovered.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBuiltIn(painter, index);
    return image;
}

// Every reload starts its image list with these; they are drawn once.
QList<QImage> builtInIcons() {
    // The copies handed out share their data until a caller changes its own, so adding entries to
    // one leaves this list as it was.
    static const QList<QImage> icons = [] {
        QList<QImage> drawn;
        for (int index = 0; index < model::BuiltInImageCount; ++index)
            drawn.append(builtInIcon(index));
        return drawn;
    }();
    return icons;
}

void paintToolPicture(QPainter& painter, ToolPicture picture, const QRectF& target) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving before scaling keeps the offset in the target's own units. For a 64 x 64 target at
    // (10, 10), the grid's centre (16, 16) lands at 10 + 16 * 2 = 42.
    painter.translate(target.topLeft());
    painter.scale(target.width() / ToolPictureSize, target.height() / ToolPictureSize);
    paintTool(painter, picture);
    painter.restore();
}

// Drawing the emblem's curves at 128 pixels costs more than all the rest of the window's
// pictures; each picture is drawn once per size and shared from then on.
QImage toolImage(ToolPicture picture, int size, qreal devicePixelRatio) {
    // A size of 25 at a ratio of 1.25 gives 31.25, hence 31 pixels. At least one pixel is kept, as
    // an image without any would be null and count as not yet drawn.
    const int pixels = std::max(1, static_cast<int>(std::lround(size * devicePixelRatio)));
    static std::map<std::tuple<ToolPicture, int, qreal>, QImage> drawn;
    // A new key starts with a null image, which marks it as still to be drawn. The ratio belongs
    // in the key beside the pixels: 32 at 2.0 and 64 at 1.0 both have 64 pixels, but differ in the
    // size they are shown at.
    QImage& image = drawn[{picture, pixels, devicePixelRatio}];
    if (image.isNull()) {
        image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintToolPicture(painter, picture, QRectF(0, 0, pixels, pixels));
        painter.end();
        // Set only after the painting, which works in pixels; a painter opened on an image with a
        // ratio of 2 would double every coordinate and draw past the edge.
        image.setDevicePixelRatio(devicePixelRatio);
    }
    return image;
}

QIcon toolIcon(ToolPicture picture) {
    // The icon owns its engine.
    return QIcon(new ToolIconEngine(picture));
}

QIcon emblemIcon() {
    // Holds finished pixmaps instead of an engine, so later requests are met from these sizes
    // without drawing the picture again.
    QIcon icon;
    // The sizes panels and title bars ask for; larger ones cost more to hand to every
    // window than they give.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(toolImage(ToolPicture::Emblem, size)));
    return icon;
}

} // namespace tarvik::widgets
