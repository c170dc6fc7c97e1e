// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A dropped desktop entry as a button: its name and the command it starts.

#include "platform/platform.h"

#include <QString>
#include <optional>

namespace tarvik::platform {

// Nothing for a path that is no desktop entry file. A terminal program starts through the
// desktop's terminal (x-terminal-emulator -e), and without one it has no target.
std::optional<Shortcut> readDesktopShortcut(const QString& path);

} // namespace tarvik::platform
