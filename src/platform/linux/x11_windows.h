// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows of an X11 desktop (XWayland's too): the stacking order, the taskbar entry of
// the program's windows and the taskbar on the primary screen.

#include "platform/platform.h"

#include <QObject>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tarvik::platform {

// The visible top-level windows stacked above the window, as Platform::windowsAbove;
// empty without an X11 display.
std::vector<QRect> x11WindowsAbove(const QWidget& window);

// Shows or keeps off the taskbar and the task switcher, now and after every later show.
void setTaskbarEntry(QWidget& window, bool shown);

// The taskbar from the primary screen's work area; nothing when there is none.
std::optional<Panel> primaryTaskbar();
// Calls onChange after the panels of several monitors may have changed, while owner lives.
void watchX11Taskbar(QObject& owner, std::function<void()> onChange);

} // namespace tarvik::platform
