// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which of Qt's display platforms the launcher runs on. On a Wayland session an ordinary
// Wayland window cannot dock: the compositor places it, lists it and stacks it. A
// compositor with a layer shell docks it natively; elsewhere, through XWayland, the
// launcher places itself and stays off the taskbar as on X11.

#include <optional>
#include <string>

namespace tarvik::platform {

// What the start can see of the session before the application object exists.
struct DisplaySession {
    bool chosenByUser = false; // QT_QPA_PLATFORM or -platform names one
    bool wayland = false;      // a Wayland compositor is named (WAYLAND_DISPLAY)
    bool x11 = false;          // an X server is named (DISPLAY), XWayland on a Wayland session
    bool layerShell = false;   // the compositor docks surfaces and this build can ask it to
};

DisplaySession currentDisplaySession(int argc, const char* const* argv);

// The platform to ask Qt for; nothing leaves Qt's own choice.
std::optional<std::string> displayPlatformFor(const DisplaySession& session);

} // namespace tarvik::platform
