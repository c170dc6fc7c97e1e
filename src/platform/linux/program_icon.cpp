// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/program_icon.h"

#include "model/files/text.h"
#include "model/launcher/launch_target.h"
#include "platform/bytes.h"
#include "platform/linux/desktop_entry.h"
#include "platform/linux/desktop_open.h"
#include "platform/linux/installed_applications.h"

#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>

namespace tarvik::platform {
namespace {

// Turns a path, program name or web address into a 32 x 32 image. findIcon sorts the target by
// kind, trying web address, folder, .desktop file and program in that order, and uses the file
// type's icon when an entry or program yields none. programIcon then paints the result on white.
// Pixmaps and theme icons need the GUI application object to exist.
constexpr int IconSize = 32;

bool isDesktopFile(const QString& path) {
    return path.endsWith(QLatin1String(".desktop")) && QFileInfo(path).isFile();
}

QString canonicalProgram(const QString& program) {
    const QString path = programPath(program);
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

// Both sides are compared with links resolved, so an entry that names a symbolic link matches the
// program behind it.
bool startsProgram(const QString& program, const QString& canonicalPath) {
    return !program.isEmpty() && canonicalProgram(program) == canonicalPath;
}

// The icon of the first installed desktop entry whose Exec= or TryExec= names this program.
QIcon iconOfInstalledEntry(const QString& canonicalPath) {
    for (const QString& file : installedDesktopEntryFiles()) {
        const DesktopEntry entry = readDesktopEntry(file);
        // The first match ends the search even if its icon turns out null; iconOfProgram then
        // tries the theme.
        if (!entry.hidden && (startsProgram(entry.exec, canonicalPath) ||
                              startsProgram(entry.tryExec, canonicalPath)))
            return iconOfName(entry.icon);
    }
    return {};
}

QIcon iconOfFileType(const QString& path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
}

QPixmap pixmapOf(const QIcon& icon) {
    // The ratio 1.0 keeps the size in real pixels on scaled screens too. The pixmap may be smaller
    // than asked for, but not larger.
    return icon.isNull() ? QPixmap() : icon.pixmap(QSize(IconSize, IconSize), 1.0);
}

QPixmap iconOfProgram(const QString& program) {
    const QFileInfo file(program);
    const QPixmap fromEntry = pixmapOf(iconOfInstalledEntry(file.canonicalFilePath()));
    // Without a usable entry, the theme is asked for an icon named like the executable itself.
    return fromEntry.isNull() ? pixmapOf(QIcon::fromTheme(file.fileName())) : fromEntry;
}

// An address the desktop's browser opens, which has the browser's icon.
bool isWebAddress(const QString& target) {
    const std::string text = toBytes(target);
    const std::string_view scheme = model::AddressScheme(text);
    const bool web = model::EqualsIgnoreCase(scheme, "http") ||
                     model::EqualsIgnoreCase(scheme, "https") ||
                     model::EqualsIgnoreCase(scheme, "ftp");
    static const QRegularExpression blank(QStringLiteral("\\s"));
    return web && text.size() > scheme.size() + 3 &&
           std::string_view(text).substr(scheme.size(), 3) == "://" && !target.contains(blank);
}

QPixmap findIcon(const QString& path) {
    QString file = path;
    QPixmap found;
    if (isWebAddress(path))
        return pixmapOf(QIcon::fromTheme(QStringLiteral("web-browser"),
                                         QIcon::fromTheme(QStringLiteral("text-html"))));
    if (QFileInfo(path).isDir())
        return pixmapOf(QIcon::fromTheme(QStringLiteral("folder")));
    if (isDesktopFile(path))
        found = pixmapOf(iconOfName(readDesktopEntry(path).icon));
    else if (file = programPath(path); !file.isEmpty())
        found = iconOfProgram(file);
    else
        return {};
    // For a program, file now holds the path programPath found, so a bare name still gets a file
    // type; for a .desktop file it is the path given.
    return found.isNull() ? pixmapOf(iconOfFileType(file)) : found;
}

} // namespace

bool isProgramFile(const QString& path) {
    return isDesktopFile(path) || !programPath(path).isEmpty();
}

QIcon iconOfName(const QString& name) {
    if (name.isEmpty())
        return {};
    // An absolute name is never looked up in the theme: a missing file gives a null icon.
    if (QFileInfo(name).isAbsolute())
        return QFileInfo(name).isFile() ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

bool hasProgramIcon(const QString& target) {
    return isProgramFile(target) || isWebAddress(target) ||
           (!target.isEmpty() && QFileInfo(target).isDir());
}

QImage programIcon(const QString& path) {
    const QPixmap icon = findIcon(path);
    if (icon.isNull())
        return {};
    QImage image(IconSize, IconSize, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before the icon's transparent parts are
    // painted over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The icon is neither scaled nor centred: one of 24 x 24 fills the top-left corner and leaves
    // white to its right and below.
    painter.drawPixmap(0, 0, icon);
    return image;
}

} // namespace tarvik::platform
