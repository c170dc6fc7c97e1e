/*
 * Infers a panel's edge and rectangle from two rectangles alone; it keeps no state and asks the
 * desktop nothing.
 */
#include "platform/work_area.h"

namespace tarvik::platform {

std::optional<Panel> panelFromWorkArea(const QRect& screen, const QRect& available) {
    if (screen.isEmpty() || available.isEmpty() || !screen.contains(available))
        return std::nullopt;
    // QRect's bottom() and right() name the last pixel inside. A 1080-high screen with 1040 rows
    // available gives 1079 - 1039 = 40, and the panel starts at row 1040.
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

} // namespace tarvik::platform
