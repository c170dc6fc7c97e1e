// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the launcher window is hidden entirely behind the windows stacked above it.

#include "model/window/geometry.h"

#include <vector>

namespace tarvik::model {

// The parts of `from` that `cut` does not cover: at most four disjoint rectangles.
std::vector<Rect> SubtractRect(const Rect& from, const Rect& cut);

// True when the windows above (topmost first) leave no pixel of the window
// uncovered. Each counts with its whole rectangle; the walk stops as soon as
// nothing of the window is left.
bool FormIsCovered(const Rect& window, const std::vector<Rect>& windowsAbove);

} // namespace tarvik::model
