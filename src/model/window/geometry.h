// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Size and place of the launcher window: as large as its content, docked one
// pixel in from the bottom-right corner of the free desktop area.

#include "model/user/user_setting_rows.h"

#include <cstdint>
#include <optional>

namespace tarvik::model {

inline constexpr int DefaultTaskbarHeight = 40;
inline constexpr int ScreenEdgeMargin = 1;
// Width of a collapsed category, and of the side caption of an open one.
inline constexpr int CategoryStripWidth = 22;
// Space left and right of the buttons when the caption is a bar on top.
inline constexpr int ButtonColumnPadding = 5;
inline constexpr int FormWidthAllowance = 22;
inline constexpr int FormHeightAllowance = 17;
inline constexpr int TitlePanelHeight = 45;
inline constexpr int FormMinWidth = 215;
inline constexpr int FormMinHeight = 210;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

// What the size depends on.
struct PanelContent {
    int categoryCount = 0;         // C: categories built by the last load
    int expandedCount = 0;         // E: categories not collapsed now
    int maxButtonsPerCategory = 0; // of the last load, collapsed categories included
    int buttonHeight = ButtonHeightSetting.byDefault;
    int buttonWidth = ButtonWidthSetting.byDefault;
    bool verticalCaptions = false; // V: category captions on the side
};

struct WindowGeometry {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// The taskbar height to use: the queried one when the query succeeded, else
// the previous value (DefaultTaskbarHeight before any success).
int TaskbarHeightAfterQuery(int previous, std::optional<int> queried);

// A category's column: the strip alone when collapsed, else the buttons with the side
// caption or with the padding on both sides. Wide enough for any stored button width.
std::int64_t CategoryColumnWidth(int buttonWidth, bool verticalCaptions, bool collapsed);

// Width and height, both raised to the minimum 215 x 210.
int FormHeight(const PanelContent& content);
int FormWidth(const PanelContent& content);

// Docked one pixel in from the bottom-right corner of a work area (the screen
// without its panels), wherever the panels stand.
WindowGeometry ResizeFormGeometry(const PanelContent& content, const Rect& workArea);

} // namespace tarvik::model
