// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The applications of the Start menu: the shortcuts in the user's and all users' Programs
// folders and theirs below.

#include "platform/platform.h"

#include <QStringList>
#include <vector>

namespace tarvik::platform {

// The user's Programs folder first, then all users'; a folder the system does not name
// is left out.
QStringList startMenuFolders();

// The shortcuts (.lnk) in the folders and below, sorted by name without regard to letter
// case. A shortcut at the same place under an earlier folder hides a later one, as the
// user's own shortcuts hide all users'. Left out: those that name no file (a settings
// page) and those whose file is not there. Needs COM on the calling thread.
std::vector<InstalledApplication> startMenuApplications(const QStringList& folders);

} // namespace tarvik::platform
