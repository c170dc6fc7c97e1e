// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program keeps its settings and offers its data on desktops that follow the
// freedesktop base-directory rules. Every folder ends with "/".

#include <QString>
#include <QStringList>
#include <string>

namespace tarvik::platform {

// $XDG_CONFIG_HOME, or ~/.config when unset or not absolute.
QString xdgConfigHome();
// $XDG_DATA_HOME, or ~/.local/share when unset or not absolute.
QString xdgDataHome();
// $XDG_CACHE_HOME, or ~/.cache when unset or not absolute.
QString xdgCacheHome();
// The config home first, then $XDG_CONFIG_DIRS (default /etc/xdg).
QStringList xdgConfigDirs();
// The data home first, then $XDG_DATA_DIRS (default /usr/local/share and /usr/share).
QStringList xdgDataDirs();

// Tarvik.ini in the program folder when one is there, else the user's own.
std::string settingsFileToRead(const std::string& programFolder);
// The user's own Tarvik.ini; its folder is created when missing.
std::string settingsFileToWrite();
// The user's Tarvik data folder; created when missing.
std::string dataRootProposal();

} // namespace tarvik::platform
