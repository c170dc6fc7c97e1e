// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole desktop's key combination on Windows: a hot key of the program's thread.

#include "platform/global_hotkey.h"

#include <memory>

namespace tarvik::platform {

std::unique_ptr<GlobalHotkey> windowsHotkey();

} // namespace tarvik::platform
