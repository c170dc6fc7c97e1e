#pragma once
// Icons of programs from desktop entries, the icon theme and the file type.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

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

// True for an executable file, a program name on the search path, or a .desktop file.
bool isProgramFile(const QString& path);

// True for what programIcon looks for an icon of: a program file, a folder or a web address.
bool hasProgramIcon(const QString& target);

// The icon an Icon= value names: a file, or a theme icon; null when there is none.
QIcon iconOfName(const QString& name);

// The program's icon (a folder's or web address's from the icon theme) at its own size, at most 32
// x 32, on a white 32 x 32 image; a null image when none is found.
QImage programIcon(const QString& path);

} // namespace tarvik::platform
