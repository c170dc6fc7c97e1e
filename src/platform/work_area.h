#pragma once
// The taskbar as the gap between a screen and its work area.

#include "platform/platform.h"

namespace tarvik::platform {

// The panel that takes the gap between the screen and its available geometry; nothing
// when there is no gap. With panels on several edges the one the launcher rests against
// wins: bottom, then right, then top, then left.
std::optional<Panel> panelFromWorkArea(const QRect& screen, const QRect& available);

} // namespace tarvik::platform
