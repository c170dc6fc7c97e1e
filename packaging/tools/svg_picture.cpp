// SPDX-License-Identifier: GPL-3.0-or-later
#include "svg_picture.h"

#include <QBrush>
#include <QColor>
#include <QGradient>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <climits>

namespace {

// Six significant digits, and a point as the decimal separator whatever the user's locale, as
// QString::number always formats in the C locale. 12.3456789 becomes 12.3457.
QString number(qreal value) {
    return QString::number(value, 'g', 6);
}

// Walks the path's elements and writes each as an absolute SVG command. QPainterPath stores a
// cubic curve as three elements in a row, a CurveTo holding the first control point and two data
// elements holding the second control point and the end.
QString pathData(const QPainterPath& path) {
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.type == QPainterPath::MoveToElement) {
            parts << QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.type == QPainterPath::LineToElement) {
            parts << QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            parts << QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(end.x),
                              number(end.y));
            // The two data elements went into the C command, so the loop steps over them.
            i += 2;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// "rgb(...)" and, when not opaque, an opacity attribute for the given property.
QString paint(const QColor& colour, const char* property) {
    // The quotes belong to the result: callers put it straight after fill=, stroke= or
    // stop-color=, and more attributes can follow. Red with alpha 128 and the property "fill"
    // gives "#ff0000" fill-opacity="0.501961".
    QString text = QStringLiteral("\"%1\"").arg(colour.name(QColor::HexRgb));
    if (colour.alpha() < 255)
        text += QStringLiteral(" %1-opacity=\"%2\"")
                    .arg(QLatin1String(property), number(colour.alphaF()));
    return text;
}

// Records painting as text. QPainter reports changed state through updateState, and each draw call
// then ends in addPath, which writes one path element from the pen, brush and transform held at
// that moment. Nothing is rasterised.
class SvgEngine final : public QPaintEngine {
public:
    // With every feature claimed, QPainter hands over gradients and transforms as they are instead
    // of emulating them.
    SvgEngine() : QPaintEngine(AllFeatures) {}

    // The recorded text is not cleared here, so a second painter on the same picture adds to what
    // the first one drew.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the parts flagged dirty are copied. The others keep the value of an earlier call, which
    // is still the current one.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }

    void drawPath(const QPainterPath& path) override { addPath(path, true); }

    // Needs at least one point, as points[0] starts the path.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        // Winding and convex polygons both get the winding rule, which is SVG's default, so fill()
        // writes no attribute for them.
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode != PolylineMode)
            path.closeSubpath();
        // A polyline is an open line: it stays unfilled even when a brush is set.
        addPath(path, mode != PolylineMode);
    }

    // addEllipse builds the outline from cubic curves, so an ellipse needs no SVG element of its
    // own.
    void drawEllipse(const QRectF& rect) override {
        QPainterPath path;
        path.addEllipse(rect);
        addPath(path, true);
    }

    // Pure virtual in QPaintEngine, so it has to be defined even though pixmaps leave no trace in
    // the SVG.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    QByteArray body() const {
        return (defs_.isEmpty() ? QString() : "<defs>\n" + defs_ + "</defs>\n").toUtf8() +
               body_.toUtf8();
    }

private:
    // Adds a definition to defs_ and returns the quoted reference to it. Every filled shape gets
    // its own definition, even when the brush has not changed. The coordinates are in user space,
    // the same space as the path's points, so the path's matrix moves the gradient along with the
    // shape.
    QString gradientFill(const QGradient& gradient) {
        const QString id = QStringLiteral("g%1").arg(++gradients_);
        QString stops;
        for (const QGradientStop& stop : gradient.stops())
            stops += QStringLiteral("  <stop offset=\"%1\" stop-color=%2/>\n")
                         .arg(number(stop.first), paint(stop.second, "stop"));
        if (gradient.type() == QGradient::LinearGradient) {
            const auto& linear = static_cast<const QLinearGradient&>(gradient);
            defs_ +=
                QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                               "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">\n%6</linearGradient>\n")
                    .arg(id, number(linear.start().x()), number(linear.start().y()),
                         number(linear.finalStop().x()), number(linear.finalStop().y()), stops);
        } else {
            // The cast relies on fill() letting only linear and radial gradients through. Another
            // gradient type admitted there needs its own branch here.
            const auto& radial = static_cast<const QRadialGradient&>(gradient);
            defs_ += QStringLiteral("<radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                    "cx=\"%2\" cy=\"%3\" r=\"%4\" fx=\"%5\" fy=\"%6\">\n%7"
                                    "</radialGradient>\n")
                         .arg(id, number(radial.center().x()), number(radial.center().y()),
                              number(radial.radius()), number(radial.focalPoint().x()),
                              number(radial.focalPoint().y()), stops);
        }
        return QStringLiteral("\"url(#%1)\"").arg(id);
    }

    // Returns the quoted value for fill= with any attributes that go with it. Brushes other than
    // linear and radial gradients, hatch patterns for one, come out as their plain colour.
    QString fill(bool filled, Qt::FillRule rule) {
        const Qt::BrushStyle style = brush_.style();
        QString text;
        if (!filled || style == Qt::NoBrush)
            text = QStringLiteral("\"none\"");
        else if ((style == Qt::LinearGradientPattern || style == Qt::RadialGradientPattern) &&
                 brush_.gradient())
            text = gradientFill(*brush_.gradient());
        else
            text = paint(brush_.color(), "fill");
        // SVG assumes the nonzero rule, so only odd-even has to be spelled out. A new QPainterPath
        // starts as odd-even, so ellipses carry the attribute too.
        if (rule == Qt::OddEvenFill)
            text += QStringLiteral(" fill-rule=\"evenodd\"");
        return text;
    }

    // Cap and join are written every time because the defaults differ: a QPen starts with square
    // caps and bevel joins, SVG with butt and miter.
    QString stroke() const {
        if (pen_.style() == Qt::NoPen)
            return QStringLiteral("\"none\"");
        const char* cap = pen_.capStyle() == Qt::RoundCap    ? "round"
                          : pen_.capStyle() == Qt::SquareCap ? "square"
                                                             : "butt";
        const char* join = pen_.joinStyle() == Qt::RoundJoin   ? "round"
                           : pen_.joinStyle() == Qt::BevelJoin ? "bevel"
                                                               : "miter";
        // Width 0 is Qt's thinnest pen, which still draws, while a stroke-width of 0 in SVG draws
        // nothing. It is therefore written as 1.
        return paint(pen_.color(), "stroke") +
               QStringLiteral(" stroke-width=\"%1\" stroke-linecap=\"%2\" stroke-linejoin=\"%3\"")
                   .arg(number(pen_.widthF() > 0 ? pen_.widthF() : 1), QLatin1String(cap),
                        QLatin1String(join));
    }

    // The points stay untransformed and the matrix goes beside them, so stroke widths scale as
    // well. Qt's m11, m12, m21, m22, dx, dy are in the order SVG's matrix() takes: translate(10,
    // 5) followed by scale(2, 2) gives matrix(2 0 0 2 10 5), which takes the point 3,4 to 16,13.
    void addPath(const QPainterPath& path, bool filled) {
        const QTransform& t = transform_;
        body_ += QStringLiteral("<path transform=\"matrix(%1 %2 %3 %4 %5 %6)\" d=\"%7\" fill=%8 "
                                "stroke=%9/>\n")
                     .arg(number(t.m11()), number(t.m12()), number(t.m21()), number(t.m22()),
                          number(t.dx()), number(t.dy()), pathData(path),
                          fill(filled, path.fillRule()), stroke());
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QString defs_;
    QString body_;
    // Raised before use, so the ids run g1, g2 and on, unique within one picture.
    int gradients_ = 0;
};

} // namespace

SvgPicture::SvgPicture(int size) : size_(size), engine_(std::make_unique<SvgEngine>()) {}

// Defined here because deleting the engine needs the complete QPaintEngine type, which the header
// does not include.
SvgPicture::~SvgPicture() = default;

QPaintEngine* SvgPicture::paintEngine() const {
    return engine_.get();
}

// The size fills all four places marked %1. The body is joined on afterwards, so its text is never
// searched for placeholders. The cast holds because the constructor makes no other engine.
// Painting may go on after this call.
QByteArray SvgPicture::document() const {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n")
               .arg(size_)
               .toUtf8() +
           static_cast<SvgEngine*>(engine_.get())->body() + "</svg>\n";
}

int SvgPicture::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
    case PdmHeight:
        return size_;
    case PdmWidthMM:
    case PdmHeightMM:
        // 25.4 mm to the inch in whole numbers: a size of 96 gives 24384 / 960, cut to 25.
        return size_ * 254 / 960; // at 96 dots per inch
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // These two ask for the halves of a floating-point ratio. The enumerators exist only from Qt
    // 6.8 on, hence the version check.
    case PdmDevicePixelRatioF_EncodedA:
    case PdmDevicePixelRatioF_EncodedB:
        return encodeMetricF(metric, 1.0);
#endif
    case PdmDevicePixelRatioScaled:
        // The ratio as a fixed-point number: the scale factor itself stands for 1.0.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    case PdmNumColors:
        // The colour count of 32-bit pixels does not fit in an int.
        return INT_MAX;
    case PdmDepth:
        return 32;
    }
    return 0;
}
