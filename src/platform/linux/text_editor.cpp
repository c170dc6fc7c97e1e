#include "platform/linux/text_editor.h"

#include "model/dropped_item.h"
#include "model/file_read.h"
#include "model/line_file.h"
#include "platform/bytes.h"
#include "platform/linux/program_icon.h"
#include "platform/linux/xdg_places.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace tarvik::platform {
namespace {

const QString PlainText = QStringLiteral("text/plain");

// The value of one key in one section of a desktop-style key file; empty when missing.
QString keyFileValue(const QString& path, const QString& section, const QString& key) {
    const auto bytes = model::ReadFileBytes(std::filesystem::path(path.toStdU16String()));
    if (!bytes)
        return {};
    QString current;
    for (const std::string& text : model::SplitLines(*bytes)) {
        const QString line = QString::fromUtf8(text).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (current == section && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QStringList keyFileList(const QString& path, const QString& section, const QString& key) {
    return keyFileValue(path, section, key).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// mimeapps.list files in the order the association rules give: desktop-specific before
// generic, config folders before the applications folders of the data folders.
QStringList mimeappsFiles() {
    QStringList desktops;
    for (const QString& name :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops.append(name.toLower() + QStringLiteral("-mimeapps.list"));
    desktops.append(QStringLiteral("mimeapps.list"));
    QStringList folders = xdgConfigDirs();
    for (const QString& data : xdgDataDirs())
        folders.append(data + QStringLiteral("applications/"));
    QStringList files;
    for (const QString& folder : folders)
        for (const QString& name : desktops)
            files.append(folder + name);
    return files;
}

QString desktopFile(const QString& id) {
    for (const QString& data : xdgDataDirs()) {
        const QString path = data + QStringLiteral("applications/") + id;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QStringList candidates() {
    QStringList ids;
    for (const QString& file : mimeappsFiles())
        ids += keyFileList(file, QStringLiteral("Default Applications"), PlainText);
    for (const QString& data : xdgDataDirs())
        ids += keyFileList(data + QStringLiteral("applications/mimeinfo.cache"),
                           QStringLiteral("MIME Cache"), PlainText);
    return ids;
}

// The entry's command as a launch target; empty when it cannot be one or its program is
// not installed.
QString launchTarget(const DesktopEntry& entry) {
    const auto command = model::ExecArguments(toBytes(entry.commandLine));
    if (!command || command->empty() ||
        QStandardPaths::findExecutable(fromBytes(command->front())).isEmpty())
        return {};
    return fromBytes(model::TargetOfCommand(*command).value_or(std::string()));
}

} // namespace

std::string defaultTextEditorTarget() {
    for (const QString& id : candidates()) {
        const QString path = desktopFile(id);
        if (path.isEmpty())
            continue; // not installed: the next one named
        const DesktopEntry entry = readDesktopEntry(path);
        // A terminal program started on its own shows nothing.
        if (entry.terminal || entry.hidden)
            continue;
        const QString target = launchTarget(entry);
        if (!target.isEmpty())
            return toBytes(target);
    }
    return {};
}

} // namespace tarvik::platform
