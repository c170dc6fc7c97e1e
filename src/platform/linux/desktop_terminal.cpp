// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/desktop_terminal.h"

#include "platform/linux/desktop_entry.h"
#include "platform/linux/installed_applications.h"

#include <QStandardPaths>

namespace tarvik::platform {

std::optional<std::vector<std::string>> terminalCommand() {
    // Asked first because it is a single lookup, while the search below reads entry files until
    // one fits.
    if (!QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator")).isEmpty())
        return std::vector<std::string>{"x-terminal-emulator", "-e"};
    for (const QString& file : installedDesktopEntryFiles()) {
        const DesktopEntry entry = readDesktopEntry(file);
        // NoDisplay does not rule a terminal out, only Hidden does. An entry whose program is not
        // installed is passed over and the search goes on.
        if (!entry.hidden && entry.categories.contains(QStringLiteral("TerminalEmulator")))
            if (auto command = installedCommand(entry)) {
                command->push_back("-e");
                return command;
            }
    }
    return std::nullopt;
}

} // namespace tarvik::platform
