// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/xdg_places.h"

#include "model/user/start_rules.h"
#include "platform/bytes.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik::platform {
namespace {

const QString SettingsFileName = QString::fromLatin1(model::TarvikIniFileName);
const QString ProgramFolderName = QStringLiteral("Tarvik/");

QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The base-directory rules treat an empty or relative value as unset.
QString baseDir(const char* variable, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return withSlash(value);
    // The fallback has to bring its own closing slash: with home /home/u and XDG_CONFIG_HOME set
    // to "conf", the result is /home/u/.config/.
    return withSlash(QDir::homePath()) + fallbackUnderHome;
}

QString created(const QString& folder) {
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString xdgConfigHome() {
    return baseDir("XDG_CONFIG_HOME", QStringLiteral(".config/"));
}

QString xdgDataHome() {
    return baseDir("XDG_DATA_HOME", QStringLiteral(".local/share/"));
}

QString xdgCacheHome() {
    return baseDir("XDG_CACHE_HOME", QStringLiteral(".cache/"));
}

QStringList xdgConfigDirs() {
    QStringList dirs{xdgConfigHome()};
    QStringList system = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'));
    // Splitting an unset variable gives one empty string, so this filter is what empties the list
    // and lets the default apply; ":/opt/xdg:rel" leaves only /opt/xdg.
    system.removeIf([](const QString& dir) { return dir.isEmpty() || !QDir::isAbsolutePath(dir); });
    if (system.isEmpty())
        system = {QStringLiteral("/etc/xdg")};
    for (const QString& dir : system)
        dirs.append(withSlash(dir));
    return dirs;
}

QStringList xdgDataDirs() {
    QStringList dirs{xdgDataHome()};
    QStringList system = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'));
    system.removeIf([](const QString& dir) { return dir.isEmpty() || !QDir::isAbsolutePath(dir); });
    if (system.isEmpty())
        system = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    for (const QString& dir : system)
        dirs.append(withSlash(dir));
    return dirs;
}

std::string settingsFileToRead(const std::string& programFolder) {
    const QString beside = withSlash(fromBytes(programFolder)) + SettingsFileName;
    if (QFileInfo(beside).isFile())
        return toBytes(beside);
    return toBytes(xdgConfigHome() + ProgramFolderName + SettingsFileName);
}

std::string settingsFileToWrite() {
    // Does not look beside the program, so a file there still wins in settingsFileToRead.
    return toBytes(created(xdgConfigHome() + ProgramFolderName) + SettingsFileName);
}

// Only proposed: the dialog creates it once the user accepts it.
std::string dataRootProposal() {
    return toBytes(xdgDataHome() + ProgramFolderName);
}

} // namespace tarvik::platform
