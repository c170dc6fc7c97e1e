// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The applications installed for the user, as the desktop's menus know them: the desktop
// entries of the applications folders of the XDG data folders.

#include "platform/linux/desktop_entry.h"

#include <QString>
#include <vector>

namespace tarvik::platform {

struct InstalledEntry {
    QString file; // the desktop entry file
    DesktopEntry entry;
};

// Every desktop entry file, one for each desktop file ID: the first data folder that has
// the ID wins, as the user's own entries hide the system's.
QStringList installedDesktopEntryFiles();

// True when the entry is an application the desktop would show and could start: not
// hidden, not NoDisplay, with a command whose program (and TryExec program) is installed.
bool isShownApplication(const DesktopEntry& entry);

// The shown applications, sorted by name without regard to letter case.
std::vector<InstalledEntry> installedEntries();

} // namespace tarvik::platform
