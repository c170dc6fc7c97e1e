// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/private_folder.h"

#include "platform/linux/xdg_places.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::platform {
namespace {

// Finds a folder that only the current user can write by trying candidates in turn. The runtime
// folder, one in the temporary folder and one in the cache each have to pass isPrivateFolder, and
// a failure leads to the next.
QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A folder that exists already is taken only if it passes the same test as a new one.
QString madePrivate(const QString& folder) {
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    // mkdir's result is ignored: whether it made the folder, found one or failed, this test
    // decides.
    return isPrivateFolder(folder) ? withSlash(folder) : QString();
}

} // namespace

bool isPrivateFolder(const QString& folder) {
    struct stat info {};
    // lstat examines a link itself, so a symbolic link fails S_ISDIR whatever it points to.
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString privateRuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return withSlash(runtime);
    const auto user = static_cast<qulonglong>(::geteuid());
    const QString temp =
        madePrivate(QDir(QDir::tempPath()).filePath(QStringLiteral("Tarvik-%1").arg(user)));
    if (!temp.isEmpty())
        return temp;
    const QString cache = xdgCacheHome();
    // mkdir creates one level only, so the parent must exist first.
    QDir().mkpath(cache);
    return madePrivate(cache + QStringLiteral("Tarvik"));
}

} // namespace tarvik::platform
