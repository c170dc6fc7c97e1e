// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop_shortcut.h"

#include "model/launcher/dropped_item.h"
#include "platform/bytes.h"
#include "platform/linux/desktop_entry.h"
#include "platform/linux/desktop_terminal.h"

#include <QFileInfo>

namespace tarvik::platform {
namespace {

std::optional<std::string> commandTarget(const DesktopEntry& entry) {
    auto command = model::ExecArguments(toBytes(entry.commandLine));
    if (!command || command->empty())
        return std::nullopt;
    // The terminal's words go in front, so the program and its arguments follow the "-e" that ends
    // them: "htop -d 5" becomes "x-terminal-emulator -e htop -d 5".
    if (entry.terminal) {
        const auto terminal = terminalCommand();
        if (!terminal)
            return std::nullopt;
        command->insert(command->begin(), terminal->begin(), terminal->end());
    }
    return model::TargetOfCommand(*command);
}

} // namespace

std::optional<Shortcut> readDesktopShortcut(const QString& path) {
    const QFileInfo file(path);
    // The suffix is compared with regard to letter case, and a folder whose name ends in .desktop
    // is turned away.
    if (file.suffix() != QLatin1String("desktop") || !file.isFile())
        return std::nullopt;
    const DesktopEntry entry = readDesktopEntry(path);
    Shortcut shortcut;
    shortcut.name =
        entry.name.isEmpty() ? model::NameOfPath(toBytes(path), false) : toBytes(entry.name);
    std::optional<std::string> target;
    if (entry.type == QLatin1String("Link"))
        target = model::TargetOfPlainText(toBytes(entry.url));
    else if (entry.type.isEmpty() || entry.type == QLatin1String("Application"))
        target = commandTarget(entry);
    // From here on a shortcut is returned even without a target: a Directory entry, or a command
    // that cannot be read, gives a name with an empty target. An entry without a Type is treated
    // as an application.
    shortcut.target = target.value_or(std::string());
    return shortcut;
}

} // namespace tarvik::platform
