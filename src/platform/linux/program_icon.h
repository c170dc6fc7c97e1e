// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons of programs from desktop entries, the icon theme and the file type.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace tarvik::platform {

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
