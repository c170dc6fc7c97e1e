// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A first button that opens on every desktop, written as a launch target (the program, and
// its other arguments in brackets): the desktop's default graphical application for plain
// text, found through its MIME associations (mimeapps.list, then mimeinfo.cache); else a
// terminal editor in the desktop's terminal; else the file manager on the home folder.

#include <string>

namespace tarvik::platform {

// Empty when none of them is installed with a command a launch target can carry.
std::string defaultTextEditorTarget();

} // namespace tarvik::platform
