// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session bus of the test's own, for a fake desktop service that writes each call it
// gets to a log as a line of JSON: the user's own desktop is never reached.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <initializer_list>
#include <vector>

namespace tarvik::test {

class PrivateSessionBus {
public:
    // What this machine lacks for the bus and the fake services, or nothing.
    static QString missing() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() ||
            QProcess::execute(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral("-c"), QStringLiteral("import dbus, gi")}) != 0)
            return QStringLiteral("needs dbus-daemon and Python's dbus and gi modules");
        return {};
    }

    // False when the bus did not come up.
    bool start() {
        if (!dir.isValid())
            return false;
        bus.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"),
                   QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        if (!bus.waitForStarted() || !QTest::qWaitFor([&] { return bus.canReadLine(); }, 10000))
            return false;
        address = QString::fromLatin1(bus.readLine().trimmed());
        return true;
    }

    ~PrivateSessionBus() { stop({&service, &bus}); }

    // This environment, with the private bus as the session bus.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        return env;
    }

    QString logPath() const { return dir.filePath(QStringLiteral("calls")); }

    // The calls the fake service got, in order.
    std::vector<QJsonObject> calls() const {
        std::vector<QJsonObject> result;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return result;
        while (!file.atEnd())
            result.push_back(QJsonDocument::fromJson(file.readLine()).object());
        return result;
    }

    static void stop(std::initializer_list<QProcess*> processes) {
        for (QProcess* process : processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
        }
    }

    QTemporaryDir dir;
    QProcess bus;
    QProcess service; // the fake service the test starts on the bus
    QString address;
};

} // namespace tarvik::test
