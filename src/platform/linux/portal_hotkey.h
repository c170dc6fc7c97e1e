// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole desktop's key combination on Wayland, through the desktop portal's global
// shortcuts: the program asks for the user's combination, and the desktop grants it,
// perhaps after the user confirmed or changed it.

#include "platform/global_hotkey.h"

#include <QDBusConnection>
#include <QString>
#include <memory>

namespace tarvik::platform {

// Nothing when the bus has no portal with global shortcuts.
std::unique_ptr<GlobalHotkey> portalHotkey(const QDBusConnection& bus);

// The combination in the portal's words ("CTRL+ALT+space"); empty for none it can name.
QString portalTrigger(const QKeySequence& key);

} // namespace tarvik::platform
