// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's terminal, for programs whose desktop entry asks for one: started on their
// own they would show nothing.

#include <optional>
#include <string>
#include <vector>

namespace tarvik::platform {

// The terminal's command, ready to be given a program and its arguments after "-e":
// Debian's chosen terminal (x-terminal-emulator), else the first installed desktop entry
// of the terminal category; nothing when there is neither.
std::optional<std::vector<std::string>> terminalCommand();

} // namespace tarvik::platform
