// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the windows have a display to go to, asked before the application object, which
// ends the program with an abort when it finds none.

#include "platform/linux/qt_option.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <X11/Xlib.h>
#include <algorithm>
#include <utility>

namespace tarvik::platform {
namespace {

// Every plugin named is xcb: a list separated by ";", each with its options after ":".
bool onlyXcb(const QString& platforms) {
    const QStringList names = platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return std::all_of(names.begin(), names.end(), [](const QString& name) {
        return name.section(QLatin1Char(':'), 0, 0) == QLatin1String("xcb");
    });
}

} // namespace

bool displayCanBeOpened(int argc, const char* const* argv) {
    const char* platformOption = qtOption(argc, argv, "platform").value;
    const QString platforms = platformOption ? QString::fromLocal8Bit(platformOption)
                                             : qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!onlyXcb(platforms))
        return true;
    // An X server whose last client leaves starts over, refusing connections meanwhile:
    // the trial connection stays until the application object has made its own.
    static Display* trial = nullptr;
    trial = XOpenDisplay(qtOption(argc, argv, "display").value);
    if (!trial)
        return false;
    qAddPreRoutine([] {
        if (trial)
            XCloseDisplay(std::exchange(trial, nullptr));
    });
    return true;
}

} // namespace tarvik::platform
