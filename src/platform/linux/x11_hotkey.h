// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole desktop's key combination on X11: a passive grab of the key on the root
// window, once for each state of the lock keys.

#include "platform/global_hotkey.h"

#include <QtGlobal>
#include <memory>

namespace tarvik::platform {

// Unsupported without an X connection (another display server, or none).
std::unique_ptr<GlobalHotkey> x11Hotkey();

// The X keysym of a key, which also names it for other desktop interfaces; 0 for none.
unsigned long keySymOf(Qt::Key key);

} // namespace tarvik::platform
