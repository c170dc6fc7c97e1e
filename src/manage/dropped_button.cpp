// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/dropped_button.h"

#include "model/files/line_file.h"
#include "model/launcher/dropped_item.h"
#include "platform/bytes.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <optional>

namespace tarvik {
namespace {

using platform::fromBytes;
using platform::toBytes;

// The default-icon entries of the button editor.
enum DefaultIcon { Application = 1, Folder = 2, Document = 3, WebPage = 4 };

// Looks the text up at run time. QT_TRANSLATE_NOOP only marks a literal for extraction, so the
// context given there must be the same as the one here or no translation is found.
QString translated(const char* text) {
    return QCoreApplication::translate("tarvik::DroppedButton", text);
}

// An empty optional means the text cannot be stored as a target; the name and icon are kept and
// only the problem is added.
DroppedButton withTarget(DroppedButton button, const std::optional<std::string>& target) {
    if (target)
        button.target = fromBytes(*target);
    else
        button.problem = translated(QT_TRANSLATE_NOOP(
            "tarvik::DroppedButton", "a button's target cannot hold a comma, a line "
                                     "break, or square brackets around part of it"));
    return button;
}

// A shortcut to a folder makes a folder's button, as the folder itself would.
DroppedButton fromShortcut(const platform::Shortcut& shortcut, const QString& path) {
    // Starts as an application whose icon comes from the shortcut file itself; the folder case
    // below takes both back.
    DroppedButton button{fromBytes(shortcut.name), {}, Application, path, {}};
    if (shortcut.target.empty()) {
        button.problem = translated(QT_TRANSLATE_NOOP(
            "tarvik::DroppedButton", "it starts nothing Tarvik can start as a button"));
        return button;
    }
    button.target = fromBytes(shortcut.target);
    if (QFileInfo(button.target).isDir()) {
        button.defaultIcon = Folder;
        button.iconFile.clear();
    }
    return button;
}

DroppedButton fromInternetShortcut(const QString& path) {
    const auto lines = model::ReadLineFile(std::filesystem::path(path.toStdU16String()));
    // A file that cannot be read and one without an address both end as an empty string, and so
    // give the same problem.
    const std::string address = lines ? model::InternetShortcutAddress(*lines) : std::string();
    DroppedButton button{fromBytes(model::NameOfPath(toBytes(path), false)), {}, WebPage, {}, {}};
    if (address.empty()) {
        button.problem =
            translated(QT_TRANSLATE_NOOP("tarvik::DroppedButton", "it holds no web address"));
        return button;
    }
    return withTarget(button, model::TargetOfPlainText(address));
}

DroppedButton fromLocalFile(const QString& path) {
    const QFileInfo info(path);
    const std::string bytes = toBytes(path);
    // First: Qt answers for a shell link as for what it points at (a folder, or nothing).
    if (const auto shortcut = platform::platform().readShortcut(bytes))
        return fromShortcut(*shortcut, path);
    // No name is set here; droppedButton still passes the empty one through ProposedButtonName.
    if (!info.exists())
        return {{},
                {},
                0,
                {},
                translated(QT_TRANSLATE_NOOP("tarvik::DroppedButton", "it cannot be found"))};
    // Tested before the suffix, so that a folder named "links.url" is a folder and is not read as
    // an Internet shortcut.
    if (info.isDir())
        return withTarget({fromBytes(model::NameOfPath(bytes, true)), {}, Folder, {}, {}},
                          model::TargetOfPlainText(bytes));
    if (info.suffix().compare(QLatin1String("url"), Qt::CaseInsensitive) == 0)
        return fromInternetShortcut(path);
    // Both kinds offer the file's own icon; only the default entry differs.
    const int icon = platform::platform().isProgramFile(bytes) ? Application : Document;
    return withTarget({fromBytes(model::NameOfPath(bytes, false)), {}, icon, path, {}},
                      model::TargetOfPlainText(bytes));
}

DroppedButton fromAddress(const QUrl& item) {
    const std::string address = toBytes(item.toString());
    return withTarget({fromBytes(model::NameOfAddress(address)), {}, WebPage, {}, {}},
                      model::TargetOfPlainText(address));
}

} // namespace

DroppedButton droppedButton(const QUrl& item, const std::vector<std::string>& existingNames) {
    DroppedButton button;
    // An address without a scheme, such as "docs/page", cannot be told to be a file or a web
    // address, so it is refused before isLocalFile is asked.
    if (!item.isValid() || item.isEmpty() || item.scheme().isEmpty())
        button.problem = translated(QT_TRANSLATE_NOOP(
            "tarvik::DroppedButton", "it is not a file, a folder or a web address"));
    else if (item.isLocalFile())
        button = fromLocalFile(QDir::toNativeSeparators(item.toLocalFile()));
    else
        button = fromAddress(item);
    // Done once for every kind of item, after its own name is known, so no branch has to check for
    // duplicates itself.
    button.name = fromBytes(model::ProposedButtonName(toBytes(button.name), existingNames));
    return button;
}

// The default icon is stored as decimal text, so a folder gives "2". The icon file and the problem
// have no place in the record and are dropped.
model::ButtonRecord droppedRecord(const DroppedButton& button, const std::string& category) {
    return {category, toBytes(button.name), toBytes(button.target),
            std::to_string(button.defaultIcon)};
}

QString droppedItemMessage(const QUrl& item, const QString& problem) {
    const QString shown =
        item.isLocalFile() ? QDir::toNativeSeparators(item.toLocalFile()) : item.toString();
    // An empty address has no text to quote, so the message does without it.
    if (shown.isEmpty())
        return translated(QT_TRANSLATE_NOOP("tarvik::DroppedButton",
                                            "The dropped item cannot become a button: %1."))
            .arg(problem);
    // Both values go in with one arg call. Chained calls would search the inserted name again, and
    // a file called "50%2.txt" would have its "%2" replaced by the problem.
    return translated(
               QT_TRANSLATE_NOOP("tarvik::DroppedButton", "\"%1\" cannot become a button: %2."))
        .arg(shown, problem);
}

} // namespace tarvik
