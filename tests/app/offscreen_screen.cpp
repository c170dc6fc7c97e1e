// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests dock the launcher on a 1920 x 1080 primary screen: the offscreen
// platform is given one before the application object is made in main().

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <unistd.h>

namespace {

struct FullHdScreen {
    FullHdScreen() {
        const QString path = QDir::temp().filePath(
            QStringLiteral("tarvik-app-tests-screen-%1.json").arg(::getpid()));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(R"({"screens": [{"name": "primary", "x": 0, "y": 0, "width": 1920,)"
                   R"( "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
        path_ = path;
    }
    ~FullHdScreen() {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    QString path_;
};

const FullHdScreen screen;

} // namespace
