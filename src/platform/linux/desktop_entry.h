// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Desktop entry files as the desktop reads them: the [Desktop Entry] group, its values
// unescaped and its names in the user's language.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::platform {

struct DesktopEntry {
    QString name;           // Name=, in the user's language where the entry has it
    QString genericName;    // GenericName=, likewise
    QStringList keywords;   // Keywords=, likewise
    QStringList categories; // Categories=
    QString type;           // the Type= value: Application, Link or Directory
    QString url;            // the URL= value of a Link entry
    QString icon;           // the Icon= value
    QString exec;           // the program of the Exec= line, without its arguments
    QString commandLine;    // the whole Exec= line, unescaped
    QString tryExec;        // TryExec=: the program that must be installed for the entry to count
    bool hidden = false;    // Hidden=true: the entry counts as deleted
    bool terminal = false;  // Terminal=true: the program runs in a terminal
    bool noDisplay = false; // NoDisplay=true: not for menus
};

// The [Desktop Entry] group of a desktop entry file; empty fields when absent or unreadable.
DesktopEntry readDesktopEntry(const QString& path);

// The words of the entry's Exec= line (field codes dropped); nothing when the line cannot
// be read or its program is not installed.
std::optional<std::vector<std::string>> installedCommand(const DesktopEntry& entry);

} // namespace tarvik::platform
