// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/window/geometry.h"

#include <algorithm>

namespace tarvik::model {

// Works out the launcher window's size from its content, then its place from that size and the
// work area. ResizeFormGeometry calls FormWidth and FormHeight, and FormWidth gets an open column
// from CategoryColumnWidth; no state is kept.
int TaskbarHeightAfterQuery(int previous, std::optional<int> queried) {
    return queried.value_or(previous);
}

std::int64_t CategoryColumnWidth(int buttonWidth, bool verticalCaptions, bool collapsed) {
    if (collapsed)
        return CategoryStripWidth;
    return std::int64_t{buttonWidth} +
           (verticalCaptions ? CategoryStripWidth : 2 * ButtonColumnPadding);
}

int FormHeight(const PanelContent& content) {
    // One row more than the fullest category: 4 buttons of height 40 give 5 * 40 + 45 + 17 = 262.
    const int height = (content.maxButtonsPerCategory + 1) * content.buttonHeight +
                       TitlePanelHeight + FormHeightAllowance;
    return std::max(height, FormMinHeight);
}

int FormWidth(const PanelContent& content) {
    const int c = content.categoryCount, e = content.expandedCount;
    if (c == 0)
        return FormMinWidth;
    const auto column =
        static_cast<int>(CategoryColumnWidth(content.buttonWidth, content.verticalCaptions, false));
    const int base = (c - e) * CategoryStripWidth + e * column;
    // Three categories, one open, button width 180: side captions give base 246 and width 290, top
    // captions 234 and 234.
    const int width = content.verticalCaptions ? base + FormWidthAllowance + CategoryStripWidth
                                               : base + FormWidthAllowance - CategoryStripWidth;
    return std::max(width, FormMinWidth);
}

WindowGeometry ResizeFormGeometry(const PanelContent& content, const Rect& workArea) {
    WindowGeometry g;
    g.width = FormWidth(content);
    g.height = FormHeight(content);
    // A width of 290 in a work area from 0 to 1920 gives left 1629, so the right edge is 1919.
    g.left = workArea.left + workArea.width - g.width - ScreenEdgeMargin;
    g.top = workArea.top + workArea.height - g.height - ScreenEdgeMargin;
    return g;
}

} // namespace tarvik::model
