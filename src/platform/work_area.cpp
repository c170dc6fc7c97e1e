// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/work_area.h"

#include <algorithm>
#include <utility>

namespace tarvik::platform {

// Works between panels and the free area of a screen, in both directions. panelFromWorkArea reads
// a panel out of the gap between the two rectangles. For struts, bandsOfStrut turns the raw list
// into bands measured on the whole desktop, and monitorWorkArea places each band through bandRect,
// cuts it to one monitor and moves that monitor's sides inward. No state is kept between calls.
// QRect's right() and bottom() name the last pixel inside, which is why ones are added and
// subtracted.
std::optional<Panel> panelFromWorkArea(const QRect& screen, const QRect& available) {
    if (screen.isEmpty() || available.isEmpty() || !screen.contains(available))
        return std::nullopt;
    // On a 1920x1080 screen with 1920x1040 available at the top left, this is 1079 - 1039 = 40,
    // and the panel's rectangle starts at row 1040.
    const int bottom = screen.bottom() - available.bottom();
    const int right = screen.right() - available.right();
    const int top = available.top() - screen.top();
    const int left = available.left() - screen.left();
    if (bottom > 0)
        return Panel{PanelEdge::Bottom,
                     QRect(screen.left(), available.bottom() + 1, screen.width(), bottom)};
    if (right > 0)
        return Panel{PanelEdge::Right,
                     QRect(available.right() + 1, screen.top(), right, screen.height())};
    if (top > 0)
        return Panel{PanelEdge::Top, QRect(screen.left(), screen.top(), screen.width(), top)};
    if (left > 0)
        return Panel{PanelEdge::Left, QRect(screen.left(), screen.top(), left, screen.height())};
    return std::nullopt;
}

std::vector<ReservedBand> bandsOfStrut(const std::vector<long>& values, const QSize& desktop) {
    if (values.size() != 12 && values.size() != 4)
        return {};
    // The two accepted lengths differ only in where the range along the edge comes from; the first
    // four values are the thicknesses in both.
    const bool partial = values.size() == 12;
    // A plain strut runs along the whole edge.
    const auto range = [&](std::size_t index, int whole) {
        return partial ? std::pair<long, long>(values[index], values[index + 1])
                       : std::pair<long, long>(0, whole - 1);
    };
    // Each row holds the index of an edge's thickness and of its start, with the end right after
    // it. The range indices 4 to 10 lie outside a four-value list, so they may be read only
    // through the lambda above.
    const struct {
        PanelEdge edge;
        std::size_t thickness;
        std::size_t range;
        int length;
    } edges[] = {
        {PanelEdge::Left, 0, 4, desktop.height()},
        {PanelEdge::Right, 1, 6, desktop.height()},
        {PanelEdge::Top, 2, 8, desktop.width()},
        {PanelEdge::Bottom, 3, 10, desktop.width()},
    };
    std::vector<ReservedBand> bands;
    for (const auto& e : edges) {
        const long thickness = values[e.thickness];
        const auto [start, end] = range(e.range, e.length);
        // Values from another program: nothing that overflows or runs backwards counts.
        if (thickness <= 0 || thickness > 65535 || start < 0 || end < start || end > 65535)
            continue;
        bands.push_back(
            {e.edge, static_cast<int>(thickness), static_cast<int>(start), static_cast<int>(end)});
    }
    return bands;
}

namespace {

QRect bandRect(const ReservedBand& band, const QSize& desktop) {
    // Both ends belong to the band: 0 to 1919 is 1920 pixels long.
    const int length = band.end - band.start + 1;
    switch (band.edge) {
    case PanelEdge::Left:
        return {0, band.start, band.thickness, length};
    case PanelEdge::Right:
        return {desktop.width() - band.thickness, band.start, band.thickness, length};
    case PanelEdge::Top:
        return {band.start, 0, length, band.thickness};
    case PanelEdge::Bottom:
        return {band.start, desktop.height() - band.thickness, length, band.thickness};
    }
    return {};
}

} // namespace

QRect monitorWorkArea(const QRect& monitor, const QSize& desktop,
                      const std::vector<ReservedBand>& bands) {
    int left = monitor.left(), right = monitor.right();
    int top = monitor.top(), bottom = monitor.bottom();
    for (const ReservedBand& band : bands) {
        // The band is placed on the desktop and only then cut to the monitor, so a band at the
        // desktop's right edge is empty on a monitor further left.
        const QRect reserved = bandRect(band, desktop) & monitor;
        if (reserved.isEmpty())
            continue;
        switch (band.edge) {
        case PanelEdge::Left:
            // Bands on the same side do not add up: depths of 30 and 50 from the same edge leave
            // the side at 50.
            left = std::max(left, reserved.right() + 1);
            break;
        case PanelEdge::Right:
            right = std::min(right, reserved.left() - 1);
            break;
        case PanelEdge::Top:
            top = std::max(top, reserved.bottom() + 1);
            break;
        case PanelEdge::Bottom:
            bottom = std::min(bottom, reserved.top() - 1);
            break;
        }
    }
    // A band as wide as the monitor pushes left to one past right, so crossed sides mean that no
    // pixel is left.
    if (left > right || top > bottom)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace tarvik::platform
