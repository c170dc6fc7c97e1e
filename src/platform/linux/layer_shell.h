// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compositors with a layer shell let a client dock a surface at a screen edge; the
// launcher then runs natively on Wayland instead of through XWayland, where it could
// place itself. Builds without LayerShellQt have none of it.

class QWidget;

namespace tarvik::platform {

// Whether this build can dock on a layer shell and the compositor the session names
// offers one. A short round trip of its own; asked before the application object exists.
bool layerShellOffered();

// Makes the window a layer surface docked at the bottom-right corner of the primary
// screen, `margin` pixels from the right edge and above the panels, with the keyboard when
// it is asked for and no taskbar entry; when outputs go or the primary changes, a shown
// window is docked anew on the primary screen. The window keeps its size; its position is
// the compositor's. Called before the window is first shown. False where the application
// does not run on Wayland or the compositor has no layer shell: the window is unchanged.
bool dockOnLayerShell(QWidget& window, int margin);

// For a window docked by dockOnLayerShell: above everything (full-screen windows too), or
// only above ordinary windows.
void setLayerShellAboveAll(QWidget& window, bool above);

} // namespace tarvik::platform
