#include "platform/linux/text_editor.h"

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

// An Exec line's arguments: double quotes group, a backslash in quotes escapes the next
// character; a field code alone is dropped, "%%" is "%". Nothing for any other use of "%".
std::optional<QStringList> execArguments(const QString& exec) {
    QStringList arguments;
    QString current;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += (c == QLatin1Char('\\') && i + 1 < exec.size()) ? exec[++i] : c;
        } else if (c == QLatin1Char('"')) {
            quoted = inWord = true;
        } else if (c == QLatin1Char(' ')) {
            if (inWord)
                arguments.append(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        arguments.append(current);
    QStringList kept;
    for (const QString& argument : arguments) {
        if (argument.size() == 2 && argument[0] == QLatin1Char('%') &&
            QStringLiteral("fFuUdDnNickvm").contains(argument[1]))
            continue;
        QString plain = argument;
        plain.replace(QStringLiteral("%%"), QStringLiteral("\x01"));
        if (plain.contains(QLatin1Char('%')))
            return std::nullopt;
        kept.append(plain.replace(QChar(1), QLatin1Char('%')));
    }
    return kept;
}

// "program [arguments]", each argument with a blank in double quotes; empty when the
// program is not there or an argument cannot be written so.
QString launchTarget(const QStringList& arguments) {
    if (arguments.isEmpty())
        return {};
    const QString& program = arguments.first();
    if (program.contains(QLatin1Char('[')) || QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QStringList parameters;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.contains(QLatin1Char('"')) || argument.isEmpty())
            return {};
        parameters.append(argument.contains(QLatin1Char(' '))
                              ? QLatin1Char('"') + argument + QLatin1Char('"')
                              : argument);
    }
    if (parameters.isEmpty())
        return program;
    return program + QStringLiteral(" [") + parameters.join(QLatin1Char(' ')) + QLatin1Char(']');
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
        const std::optional<QStringList> arguments = execArguments(entry.commandLine);
        const QString target = arguments ? launchTarget(*arguments) : QString();
        if (!target.isEmpty())
            return toBytes(target);
    }
    return {};
}

} // namespace tarvik::platform
