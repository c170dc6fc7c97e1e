// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windows/windows_start_menu.h"

#include "platform/windows/windows_shortcuts.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPixmap>
#include <QSet>
#include <algorithm>

#include "platform/windows/win32.h"

#include <knownfolders.h>
#include <shlobj.h>

namespace tarvik::platform {
namespace {

QString knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = QString::fromWCharArray(path);
    CoTaskMemFree(path);
    return folder;
}

} // namespace

QStringList startMenuFolders() {
    QStringList folders;
    for (const QString& folder :
         {knownFolder(FOLDERID_Programs), knownFolder(FOLDERID_CommonPrograms)})
        if (!folder.isEmpty())
            folders.append(folder);
    return folders;
}

std::vector<InstalledApplication> startMenuApplications(const QStringList& folders) {
    std::vector<InstalledApplication> applications;
    QSet<QString> places; // below its Programs folder, in one letter case
    for (const QString& folder : folders) {
        const QDir root(folder);
        QStringList inFolder;
        // Qt takes a shortcut for what it points at: a folder's, or a missing target's.
        QDirIterator it(folder, {QStringLiteral("*.lnk")},
                        QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString file = it.next(); it.fileInfo().isShortcut())
                inFolder.append(file);
        inFolder.sort(Qt::CaseInsensitive);
        for (const QString& file : inFolder) {
            const QString place = root.relativeFilePath(file).toCaseFolded();
            if (places.contains(place))
                continue;
            places.insert(place);
            const auto link = readShellLinkFile(file);
            if (!link || link->program.isEmpty() || !QFileInfo::exists(link->program))
                continue;
            const QImage picture = shellLinkPicture(file);
            applications.push_back({QFileInfo(file).completeBaseName(),
                                    link->description,
                                    {},
                                    picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)),
                                    QDir::toNativeSeparators(file)});
        }
    }
    std::stable_sort(applications.begin(), applications.end(), [](const auto& a, const auto& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return applications;
}

} // namespace tarvik::platform
