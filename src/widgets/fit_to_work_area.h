// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps a fixed-size window inside the work area of its screen at any scale factor. The
// window keeps its designed size where that fits; where it does not, the window is capped,
// its content scrolls, and the strip along its bottom (with OK and Cancel) stays in view.

class QDialog;
class QWidget;

namespace tarvik::widgets {

// Call once the window's children exist. Children that start `bottomStrip` pixels or less
// above the bottom edge form the strip: they stay at the bottom, those in the right half
// stay at the right end, and those as wide as the window follow its width. A child that
// lays itself out at any size (`fitsAnySize`, with its own layouts and scrolling views)
// takes the room there is, keeping its margins, so that what it holds stays in view.
void fitToWorkArea(QDialog& dialog, int bottomStrip, QWidget* fitsAnySize = nullptr);

} // namespace tarvik::widgets
