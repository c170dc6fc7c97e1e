// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/autostart.h"

#include "platform/linux/desktop_entry.h"
#include "platform/linux/xdg_places.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tarvik::platform {
namespace {

// Switches the start at log-in on and off through a desktop entry in the autostart folder.
// setStartAtLogIn writes or removes that file, and startsAtLogIn looks at the file itself on each
// call, so no separate flag can disagree with it. An empty returned text means success; otherwise
// it tells the error.
QString autostartFolder() {
    return xdgConfigHome() + QStringLiteral("autostart");
}

QByteArray entryText(const QString& program) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tarvik\n"
                          "Comment=Launch buttons in a small window docked above the taskbar\n"
                          "Exec=%1\n"
                          "Icon=tarvik\n"
                          "Terminal=false\n")
        .arg(execWord(program))
        .toUtf8();
}

QString writeEntry(const QString& program) {
    if (!QDir().mkpath(autostartFolder()))
        return QCoreApplication::translate("Platform", "the folder %1 could not be made")
            .arg(autostartFolder());
    QSaveFile file(autostartEntryPath());
    const QByteArray text = entryText(program);
    // QSaveFile writes to a temporary file and puts it in place only on commit, so an earlier
    // entry survives a failed or short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return file.errorString();
    return {};
}

QString removeEntry() {
    QFile file(autostartEntryPath());
    // exists() follows links and is false for a dangling one; the link test lets that be removed
    // too. No entry at all counts as success.
    if (!QFileInfo::exists(file.fileName()) && !QFileInfo(file.fileName()).isSymLink())
        return {};
    return file.remove() ? QString() : file.errorString();
}

} // namespace

QString autostartEntryPath() {
    return autostartFolder() + QStringLiteral("/tarvik.desktop");
}

bool startsAtLogIn() {
    const QString path = autostartEntryPath();
    // A present entry that is marked hidden counts as off.
    return QFileInfo(path).isFile() && !readDesktopEntry(path).hidden;
}

QString setStartAtLogIn(bool on, const QString& program) {
    return on ? writeEntry(program) : removeEntry();
}

QString execWord(const QString& program) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString word;
    bool quote = false;
    for (const QChar c : program) {
        quote = quote || reserved.contains(c);
        // Escaped for the quotes, and that backslash escaped again for the string value.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            word += QLatin1String("\\\\");
        else if (c == QLatin1Char('\\'))
            word += QLatin1String("\\\\\\");
        // A single % begins a field code in Exec, so it is doubled. It asks for no quotes itself:
        // /opt/a 5% becomes "/opt/a 5%%", quoted for its blank.
        if (c == QLatin1Char('%'))
            word += QLatin1Char('%');
        word += c;
    }
    return quote ? QLatin1Char('"') + word + QLatin1Char('"') : word;
}

} // namespace tarvik::platform
