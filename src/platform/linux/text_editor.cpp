// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/text_editor.h"

#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "model/launcher/dropped_item.h"
#include "platform/bytes.h"
#include "platform/linux/desktop_entry.h"
#include "platform/linux/desktop_terminal.h"
#include "platform/linux/xdg_places.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace tarvik::platform {
namespace {

const QString PlainText = QStringLiteral("text/plain");
const QString Folder = QStringLiteral("inode/directory");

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

using Command = std::vector<std::string>;

// The installed applications associated with a type, the defaults first.
std::vector<DesktopEntry> handlers(const QString& mimeType) {
    QStringList ids;
    for (const QString& file : mimeappsFiles())
        ids += keyFileList(file, QStringLiteral("Default Applications"), mimeType);
    for (const QString& data : xdgDataDirs())
        ids += keyFileList(data + QStringLiteral("applications/mimeinfo.cache"),
                           QStringLiteral("MIME Cache"), mimeType);
    std::vector<DesktopEntry> entries;
    for (const QString& id : ids)
        if (const QString path = desktopFile(id); !path.isEmpty()) // else not installed
            if (DesktopEntry entry = readDesktopEntry(path); !entry.hidden)
                entries.push_back(std::move(entry));
    return entries;
}

std::string targetOf(const Command& command) {
    return model::TargetOfCommand(command).value_or(std::string());
}

// The first command of the handlers, of terminal programs or of the others, that makes a
// launch target once `finish` has completed it.
std::string firstTarget(const QString& mimeType, bool terminal,
                        const std::function<std::optional<Command>(Command)>& finish) {
    for (const DesktopEntry& entry : handlers(mimeType)) {
        if (entry.terminal != terminal)
            continue;
        if (auto command = installedCommand(entry))
            if (auto finished = finish(std::move(*command)))
                if (std::string target = targetOf(*finished); !target.empty())
                    return target;
    }
    return {};
}

} // namespace

// A terminal program started on its own shows nothing, so it goes through the terminal;
// where no editor can start, the home folder in the file manager still opens.
std::string defaultTextEditorTarget() {
    const auto asIs = [](Command command) { return std::optional<Command>(std::move(command)); };
    if (std::string target = firstTarget(PlainText, false, asIs); !target.empty())
        return target;
    if (const auto terminal = terminalCommand()) {
        const auto inTerminal = [&](const Command& editor) {
            Command command = *terminal;
            command.insert(command.end(), editor.begin(), editor.end());
            return std::optional<Command>(std::move(command));
        };
        if (std::string target = firstTarget(PlainText, true, inTerminal); !target.empty())
            return target;
    }
    const auto onHome = [](Command command) {
        command.push_back(toBytes(QDir::homePath()));
        return std::optional<Command>(std::move(command));
    };
    return firstTarget(Folder, false, onHome);
}

} // namespace tarvik::platform
