// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panels of an X11 desktop with several monitors. Qt's available geometry is then no
// guide: it is either the whole screen or the screen cut by the one work area of the
// whole desktop, which a panel on another monitor shapes. What the desktop publishes
// tells each monitor's own part: a per-monitor work area where the window manager gives
// one, otherwise the struts of the panels on that monitor.

#include <QRect>
#include <functional>
#include <optional>

class QObject;
struct _XDisplay;

namespace tarvik::platform {

// The part of `monitor` (in the display's own pixels) that the panels leave free.
// Nothing when the desktop publishes neither (no window manager that lists its
// windows); empty when the panels cover the monitor.
std::optional<QRect> x11MonitorWorkArea(_XDisplay* display, const QRect& monitor);

// Calls `onChange` soon after the desktop's panels may have changed: a panel that came,
// went or changed its strut, a new work area, a screen added or removed. Lives as a
// child of `owner`.
void watchX11Panels(_XDisplay* display, QObject& owner, std::function<void()> onChange);

} // namespace tarvik::platform
