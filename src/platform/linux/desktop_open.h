// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a launch target with the desktop's own means.

#include "platform/platform.h"

#include <QString>

namespace tarvik::platform {

// The absolute path of the program a target names: an executable file, or a bare name
// found on the program search path; empty when it names no program.
QString programPath(const QString& target);

// Starts a program detached with the parameter string split into arguments, or hands any
// other target to the desktop's opener.
OpenResult desktopOpen(const std::string& target, const std::string& parameters);

} // namespace tarvik::platform
