// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that can wait until a window is on the screen: it runs once the window has drawn
// its first frame, so that the window appears without waiting for it.

#include <functional>

class QWidget;

namespace tarvik::widgets {

// Runs the task once, right after the shown (or showing) top-level window has put its first
// frame on the screen. Nothing runs if the window is never exposed or goes first.
void afterFirstFrame(QWidget& window, std::function<void()> task);

} // namespace tarvik::widgets
