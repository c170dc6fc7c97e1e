// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/installed_applications.h"

#include "platform/linux/desktop_open.h"
#include "platform/linux/xdg_places.h"

#include <QDirIterator>
#include <QSet>
#include <algorithm>

namespace tarvik::platform {

QStringList installedDesktopEntryFiles() {
    QStringList files;
    QSet<QString> ids;
    for (const QString& dir : xdgDataDirs()) {
        // The folder must end in "/" for this join, and root keeps its own final slash so that
        // cutting off its length below leaves a relative path.
        const QString root = dir + QStringLiteral("applications/");
        QStringList inDir;
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            inDir.append(it.next());
        // The iterator promises no order. Sorting settles which file wins when two in one folder
        // share an ID: kde-foo.desktop and kde/foo.desktop both become kde-foo.desktop, and the
        // first is kept as "-" sorts before "/".
        inDir.sort();
        for (const QString& file : inDir) {
            const QString id = file.mid(root.size()).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (!ids.contains(id)) {
                ids.insert(id);
                files.append(file);
            }
        }
    }
    return files;
}

bool isShownApplication(const DesktopEntry& entry) {
    // The flags are tested before programPath, which has to look at the disk.
    return entry.type == QLatin1String("Application") && !entry.hidden && !entry.noDisplay &&
           !entry.name.isEmpty() && !programPath(entry.exec).isEmpty() &&
           (entry.tryExec.isEmpty() || !programPath(entry.tryExec).isEmpty());
}

std::vector<InstalledEntry> installedEntries() {
    std::vector<InstalledEntry> applications;
    // Duplicates are gone before the filter runs, so a user's entry with Hidden=true also removes
    // the system's entry of the same ID.
    for (const QString& file : installedDesktopEntryFiles()) {
        DesktopEntry entry = readDesktopEntry(file);
        if (isShownApplication(entry))
            applications.push_back({file, std::move(entry)});
    }
    // Stable, so entries whose names differ at most in case keep the order of the data folders.
    std::stable_sort(applications.begin(), applications.end(), [](const auto& a, const auto& b) {
        return a.entry.name.compare(b.entry.name, Qt::CaseInsensitive) < 0;
    });
    return applications;
}

} // namespace tarvik::platform
